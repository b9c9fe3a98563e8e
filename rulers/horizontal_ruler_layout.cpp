// The horizontal ruler's layout, in the order of its layout tables (pixels of a 96 dpi layout).

#include "rulers/horizontal_ruler.h"
#include "rulers/ruler_scale.h"
#include "toolkit/application.h"

namespace huewick {

namespace {

constexpr int kUnitGroup = 1;

void Place(tk::Control& c, tk::WinControl& parent, int left, int top, int width, int height,
           tk::Align align) {
    c.SetParent(&parent);
    c.SetBounds(left, top, width, height);
    c.SetAlign(align);
}

void MakeWhiteLine(tk::Shape& line) {
    line.SetBrushColour(tk::kWhite);
    line.SetPenColour(tk::kWhite);
}

tk::Font ReadoutFont() {  // MS Sans Serif 8 pt
    tk::Font f;
    f.name = "MS Sans Serif";
    f.height = 11;
    f.colour = tk::kBlack;
    return f;
}

}  // namespace

void THorizontalni::BuildLayout() {
    SetCaption("Horizontal rule");
    SetBorderless(true);
    SetStayOnTop(true);
    SetBorderIcons(false);
    SetColour(tk::kSilver);
    SetBounds(332, 209, 399, 42);

    Place(Panel2, *this, 0, 0, 16, 42, tk::Align::Left);
    Panel2.SetColour(tk::kSilver);
    Panel2.SetCursor(tk::cursor::HandPoint);
    Panel2.SetHint("Move window");
    Panel2.SetPopup(&PopupMenu1);
    Place(Image1, Panel2, 0, 26, 16, 16, tk::Align::Bottom);
    Image1.SetPicture(tk::App().LoadPicture("RULER_MOVE"));
    Place(Shape1, Panel2, 14, 0, 2, 26, tk::Align::Right);
    MakeWhiteLine(Shape1);

    Place(Panel1, *this, 383, 0, 16, 42, tk::Align::Right);
    Panel1.SetColour(tk::kSilver);
    Panel1.SetCursor(tk::cursor::HandPoint);
    Panel1.SetHint("Resize window");
    Panel1.SetPopup(&PopupMenu1);
    Place(Image2, Panel1, 0, 26, 16, 16, tk::Align::Bottom);
    Image2.SetPicture(tk::App().LoadPicture("RULER_HRESIZE"));
    Image2.SetCenter(true);
    Image2.SetStretch(true);
    Place(Shape2, Panel1, 0, 0, 2, 26, tk::Align::Left);
    MakeWhiteLine(Shape2);

    Label1.SetParent(this);
    Label1.SetFont(ReadoutFont());
    Label1.SetTransparent(true);
    Label1.SetCaption("Label1");
    Label1.SetBounds(25, 29, Label1.Width(), Label1.Height());

    const RulerCaptions captions = HorizontalRulerCaptions();
    Units1.SetCaption("Units");
    Pixel1.SetCaption(captions.pixel);
    Centimeter1.SetCaption(captions.centimetre);
    Milimeter1.SetCaption(captions.millimetre);
    Inch1.SetCaption(captions.inch);
    N1.SetCaption("-");
    Exit1.SetCaption("Exit");
    PopupMenu1.Items.Add(Units1);
    for (tk::MenuItem* unit : {&Pixel1, &Centimeter1, &Milimeter1, &Inch1}) {
        unit->SetRadioItem(true, kUnitGroup);
        Units1.Add(*unit);
    }
    Pixel1.SetChecked(true);
    PopupMenu1.Items.Add(N1);
    PopupMenu1.Items.Add(Exit1);
}

}  // namespace huewick
