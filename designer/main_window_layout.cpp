// The main window's layout, in the order of its layout tables (pixels of a 96 dpi layout).
// Graphic controls are placed in stacking order: a control placed later lies on top.

#include "designer/main_window.h"
#include "designer/palette_picture.h"
#include "toolkit/application.h"

namespace huewick {

namespace {

// The fonts are built anew by each call, so a caller may change its copy freely.
tk::Font FontA() {  // value labels and their captions
    tk::Font f;
    f.name = "Tahoma";
    f.height = 12;
    f.bold = true;
    f.colour = tk::kWhite;
    f.charset = tk::Charset::EastEurope;
    return f;
}

tk::Font FontB() {  // the code boxes
    tk::Font f;
    f.name = "Arial";
    f.height = 11;
    f.bold = true;
    f.colour = tk::kWhite;
    f.charset = tk::Charset::EastEurope;
    return f;
}

tk::Font PaletteFont() {  // white Arial 9 pt
    tk::Font f;
    f.name = "Arial";
    // 9 pt at 96 dpi is 9 * 96 / 72 = 12 pixels.
    f.height = 12;
    f.colour = tk::kWhite;
    return f;
}

// The parent is set first because the bounds are relative to it. The order of the calls matters
// too, as it decides what overlaps what.
void Place(tk::Control& c, tk::WinControl& parent, int left, int top, int width, int height) {
    c.SetParent(&parent);
    c.SetBounds(left, top, width, height);
}

void PlaceLabel(tk::Label& label, tk::WinControl& parent, int left, int top, const char* caption,
                const tk::Font& font) {
    label.SetParent(&parent);
    label.SetFont(font);
    // Passes the label's own size back, so only its position is chosen here.
    label.SetBounds(left, top, label.Width(), label.Height());
    label.SetCaption(caption);
}

void PlaceBar(tk::ScrollBar& bar, tk::WinControl& parent, int left, int top, int position, int tabOrder) {
    Place(bar, parent, left, top, 126, 12);
    bar.SetTabOrder(tabOrder);
    // Set before the position, so that 255 is within range when it arrives. The range is that of
    // one colour channel, so positions are used as channel values without scaling.
    bar.SetRange(0, 255);
    bar.SetSteps(1, 5);
    bar.SetPosition(position);
}

void PlaceButton(tk::SpeedButton& button, tk::WinControl& parent, int left, int top, int width, int height,
                 const char* hint, const char* glyph) {
    Place(button, parent, left, top, width, height);
    button.SetHint(hint);
    button.SetGlyph(tk::App().LoadPicture(glyph));
}

}  // namespace

void TForm1::BuildLayout() {
    SetCaption("Huewick");
    SetBorderless(true);
    SetStayOnTop(true);
    SetPosition(tk::FormPosition::ScreenCenter);
    SetIconResource("MAINICON");
    SetColour(tk::kButtonFace);
    // The window opens compact. Panel4 below is already 152 high, and the window's edge cuts off
    // its lower part until the window is expanded.
    SetBounds(0, 0, 456, 75);

    Place(Panel4, *this, 0, 0, 456, 152);
    Panel4.SetColour(tk::kSilver);

    Place(Image2, Panel4, 95, 129, 362, 29);
    Image2.SetPicture(tk::App().LoadPicture("PALETTE_STRIP"));
    Place(Image1, Panel4, 1, 1, 454, 73);
    Image1.SetPicture(tk::App().LoadPicture("MAIN_ARTWORK"));

    // Starting at -1 puts the memo's top and left edge outside the panel. Its right edge falls at
    // -1 + 96 = 95, where Image2 and Image4 begin.
    Place(Memo1, Panel4, -1, -1, 96, 76);
    tk::Font memoFont;
    memoFont.name = "MS Sans Serif";
    memoFont.height = 13;
    memoFont.bold = true;
    Memo1.SetFont(memoFont);
    Memo1.SetText("Test text");
    Memo1.SetTabOrder(1);
    Memo1.SetExtraMenu(&Memo1Menu.Menu);

    const tk::Font a = FontA();
    PlaceLabel(Label1, Panel4, 114, 27, "R", a);
    PlaceLabel(Label2, Panel4, 114, 42, "G", a);
    PlaceLabel(Label3, Panel4, 114, 56, "B", a);
    // The two bars of a channel share one place, and only the active colour's is visible. The
    // background starts black and the foreground white. No handlers are bound yet, so these
    // positions reach BgColour and FgColour only later.
    PlaceBar(ScrollBar1, Panel4, 126, 28, 0, 2);
    PlaceBar(ScrollBar4, Panel4, 126, 28, 255, 5);
    PlaceBar(ScrollBar2, Panel4, 126, 42, 0, 3);
    PlaceBar(ScrollBar5, Panel4, 126, 42, 255, 6);
    PlaceBar(ScrollBar3, Panel4, 126, 56, 0, 4);
    PlaceBar(ScrollBar6, Panel4, 126, 56, 255, 7);
    // Agrees with SpeedButton6 being set down below; the visible bars and the pressed button must
    // name the same colour.
    ScrollBar4.Hide();
    ScrollBar5.Hide();
    ScrollBar6.Hide();
    PlaceLabel(Label7, Panel4, 257, 27, "0", a);
    PlaceLabel(Label8, Panel4, 257, 42, "0", a);
    PlaceLabel(Label9, Panel4, 257, 56, "0", a);
    PlaceLabel(Label5, Panel4, 308, 33, "BG", a);
    PlaceLabel(Label6, Panel4, 308, 53, "FG", a);

    Place(BG11, Panel4, 326, 30, 19, 19);
    BG11.SetHint("Copy RGB code of background");
    Place(FG11, Panel4, 326, 50, 19, 19);
    // White here and #FFFFFF in Edit2 match the foreground bars at 255. They are set by hand
    // because start-up reads only the background's bars.
    FG11.SetBrushColour(tk::kWhite);
    FG11.SetHint("Copy RGB code of foreground ");

    const tk::Font b = FontB();
    for (tk::Edit* edit : {&Edit1, &Edit2}) {
        edit->SetFont(b);
        edit->SetColour(tk::kBlack);
        edit->SetUpperCase(true);
    }
    Place(Edit1, Panel4, 347, 30, 62, 20);
    Edit1.SetExtraMenu(&BgCodeMenu.Menu);
    Edit1.SetTabOrder(8);
    Edit1.SetAutoSelect(true);
    Place(Edit2, Panel4, 347, 51, 62, 20);
    Edit2.SetExtraMenu(&FgCodeMenu.Menu);
    // Tab order runs from Edit2 (0) to Memo1 (1), the background's bars (2 to 4), the foreground's
    // (5 to 7) and Edit1 (8).
    Edit2.SetTabOrder(0);
    Edit2.SetAutoSelect(false);
    Edit2.SetText("#FFFFFF");

    PlaceLabel(Label11, Panel4, 101, 135, "Color palette : Web compatible 216 colors", PaletteFont());
    PlaceLabel(edit3, Panel4, 389, 135, "", PaletteFont());
    // The caption starts empty and changes with the pointer, so the size is fixed. The bounds are
    // then set again, because PlaceLabel kept the label's own size.
    edit3.SetAutoSize(false);
    edit3.SetBounds(389, 135, 73, 17);

    // Covers rows 74 to 134 and so lies over the top six rows of Image2, which starts at 129. It
    // must therefore be placed after it.
    Place(Image4, Panel4, 95, 74, 361, 61);
    Image4.SetPicture(PalettePicture());

    // The five buttons from 297 to 357 stand 15 pixels apart but are 18 wide, so neighbours
    // overlap by 3. SpeedButton2, placed later, reaches 360 and covers the left edge of
    // SpeedButton1. Reordering these calls changes which edge shows.
    PlaceButton(SpeedButton1, Panel4, 357, 2, 18, 18, "Take glasses :)", "GLYPH_MAGNIFIER");
    PlaceButton(SpeedButton2, Panel4, 342, 2, 18, 18, "Get web color", "GLYPH_WEBCOLOR");
    PlaceButton(SpeedButton3, Panel4, 327, 2, 18, 18, "Get color from screen", "GLYPH_PIPETTE");
    PlaceButton(SpeedButton4, Panel4, 297, 2, 18, 18, "Vertical ruler", "GLYPH_VRULER");
    PlaceButton(SpeedButton5, Panel4, 312, 2, 18, 18, "Horizontal ruler", "GLYPH_HRULER");
    PlaceButton(SpeedButton6, Panel4, 112, 3, 23, 18, "Chose background color", "GLYPH_BG");
    PlaceButton(SpeedButton7, Panel4, 135, 3, 24, 18, "Chose foreground color", "GLYPH_FG");
    PlaceButton(SpeedButton8, Panel4, 402, 2, 18, 18, "About", "GLYPH_ABOUT");
    PlaceButton(SpeedButton9, Panel4, 418, 2, 18, 18, "Exit", "GLYPH_EXIT");
    PlaceButton(SpeedButton10, Panel4, 434, 2, 18, 18, "Move window", "GLYPH_MOVE");
    // A shared group makes the two buttons exclusive: pressing one releases the other. The colour
    // code relies on this, since it asks only SpeedButton6 which colour is active.
    SpeedButton6.SetGroupIndex(1);
    SpeedButton7.SetGroupIndex(1);
    SpeedButton6.SetDown(true);

    tk::Font dialogFont;
    dialogFont.name = "MS Sans Serif";
    dialogFont.height = 11;
    FontDialog1.SetFont(dialogFont);

    Timer1.SetInterval(10);
    // Stays off until SpeedButton1Click opens the magnifier's column.
    Timer1.SetEnabled(false);
}

}  // namespace huewick
