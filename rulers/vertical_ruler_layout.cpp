// The vertical ruler's layout, in the order of its layout tables (pixels of a 96 dpi layout);
// the window is designed 154 wide, and its create handler narrows it.

#include "rulers/ruler_scale.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/application.h"

namespace huewick {

namespace {

constexpr int kUnitGroup = 1;

void Place(tk::Control& c, tk::WinControl& parent, int left, int top, int width, int height,
           tk::Align align = tk::Align::None) {
    c.SetParent(&parent);
    c.SetBounds(left, top, width, height);
    c.SetAlign(align);
}

void MakeWhiteLine(tk::Shape& line) {
    line.SetBrushColour(tk::kWhite);
    line.SetPenColour(tk::kWhite);
}

}  // namespace

void Tvertikalni::BuildLayout() {
    SetCaption("vertikalni");
    SetBorderless(true);
    SetStayOnTop(false);
    SetBorderIcons(false);
    SetColour(tk::kSilver);
    SetBounds(205, 111, 154, 188);

    Place(Panel2, *this, 0, 0, 154, 17, tk::Align::Top);
    Panel2.SetColour(tk::kSilver);
    Place(Image1, Panel2, 0, 0, 17, 17, tk::Align::Left);
    Image1.SetPicture(tk::App().LoadPicture("RULER_MOVE"));
    Image1.SetPopup(&PopupMenu1);
    Place(Shape1, Panel2, 16, 16, 154, 1);
    MakeWhiteLine(Shape1);

    Place(Panel1, *this, 0, 171, 154, 17, tk::Align::Bottom);
    Panel1.SetColour(tk::kBlack);
    Panel1.SetCursor(tk::cursor::HandPoint);
    Place(Image2, Panel1, 0, 0, 16, 17, tk::Align::Left);
    Image2.SetPicture(tk::App().LoadPicture("RULER_VRESIZE"));
    Image2.SetPopup(&PopupMenu1);
    Place(Panel3, Panel1, 16, 0, 138, 17, tk::Align::Client);
    Panel3.SetColour(tk::kButtonFace);
    // The arrow, so that the bar's hand-point never shows where a press does nothing.
    Panel3.SetCursor(tk::cursor::Arrow);
    Place(Shape2, Panel3, -16, 0, 154, 1);
    MakeWhiteLine(Shape2);

    const RulerCaptions captions = VerticalRulerCaptions();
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
