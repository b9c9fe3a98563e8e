/*
 * Keeps a background and a foreground colour, edited through six scroll bars, and shows them in
 * swatches, code boxes, value labels and a test text. The bars are the source: a colour from the
 * palette, a code box or a swap is written to them, and ApplyScrollBars reads them back and
 * refreshes the displays. SpeedButton6 being down makes the background the active colour;
 * otherwise it is the foreground. The constructor resets the shared state, builds the layout and
 * only then binds events; FormCreate later loads stored choices and applies the first colours. The
 * same window also drags itself, opens the other windows and runs a timed magnifier.
 */
#include "designer/main_window.h"

#include <algorithm>
#include <string>

#include "colour/colour_code.h"
#include "designer/magnifier_geometry.h"
#include "designer/opening_place.h"
#include "info/info_window.h"
#include "picker/picker_window.h"
#include "rulers/horizontal_ruler.h"
#include "rulers/vertical_ruler.h"
#include "toolkit/application.h"
#include "toolkit/bind.h"
#include "toolkit/drawing/canvas.h"

namespace huewick {

TForm1* Form1 = nullptr;

namespace {

// SpeedButton2Click compares the height with this value exactly, so a height other than 75 goes
// back to 75.
constexpr int kCompactHeight = 75;  // the window is 75 or 152 high
constexpr int kExpandedHeight = 152;
// Panel4 is also 456 wide, so widening to 550 uncovers a column of 94 pixels beside it for the
// magnifier.
constexpr int kNormalWidth = 456;  // and 456 or 550 wide
constexpr int kWidenedWidth = 550;
// Replaces the layout's 76. The memo starts at -1, so it ends at 153 and fills its column at both
// window heights.
constexpr int kMemoHeight = 154;

// Module state of the main window.
Channels BgColour;
// Both colours are copies of bar positions. Code that changes one without its bars loses the
// change at the next read, so go through the bars.
Channels FgColour;
// True from a left press on SpeedButton10 until a button is released there.
bool Moving = false;
// The press point in the button's own coordinates, not the screen's.
int MoveStartX = 0;
int MoveStartY = 0;
std::uint8_t HandCursor = 0;
PaletteTable PaletteCells;
constexpr int kSwapKey = 'X';  // swaps the two colours, outside the text boxes

}  // namespace

// The state above belongs to the module, not to the object, so it is reset here for each new
// window. Events are bound after BuildLayout so that setting the bars' first positions does not
// run ApplyScrollBars on a half-built window.
TForm1::TForm1() {
    BgColour = {};
    FgColour = {};
    Moving = false;
    PaletteCells = {};
    ForgetWorkflowState();
    BuildLayout();
    BindEvents();
}

void TForm1::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this](tk::CloseAction& action) { FormClose(action); };
    // All six bars share one handler, which finds the active colour from SpeedButton6 and not from
    // the bar that moved.
    for (tk::ScrollBar* bar :
         {&ScrollBar1, &ScrollBar2, &ScrollBar3, &ScrollBar4, &ScrollBar5, &ScrollBar6}) {
        bar->OnChange = [this] { ScrollBar1Change(); };
        bar->OnKeyDown = [this](int key, tk::ShiftState shift) { ScrollBarKeyDown(key, shift); };
    }
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    SpeedButton2.OnClick = [this] { SpeedButton2Click(); };
    SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
    SpeedButton4.OnClick = [this] { SpeedButton4Click(); };
    SpeedButton5.OnClick = [this] { SpeedButton5Click(); };
    SpeedButton6.OnClick = [this] { SpeedButton6Click(); };
    SpeedButton7.OnClick = [this] { SpeedButton7Click(); };
    SpeedButton8.OnClick = [this] { SpeedButton8Click(); };
    SpeedButton9.OnClick = [this] { SpeedButton9Click(); };
    SpeedButton10.OnMouseDown = tk::Bind(this, &TForm1::SpeedButton10MouseDown);
    SpeedButton10.OnMouseMove = tk::Bind(this, &TForm1::SpeedButton10MouseMove);
    SpeedButton10.OnMouseUp = tk::Bind(this, &TForm1::SpeedButton10MouseUp);
    BG11.OnMouseDown = tk::Bind(this, &TForm1::BG11MouseDown);
    FG11.OnMouseDown = tk::Bind(this, &TForm1::FG11MouseDown);
    BG11.OnMouseMove = tk::Bind(this, &TForm1::BG11MouseMove);
    FG11.OnMouseMove = tk::Bind(this, &TForm1::FG11MouseMove);
    Memo1.OnMouseDown = tk::Bind(this, &TForm1::Memo1MouseDown);
    Image4.OnMouseMove = tk::Bind(this, &TForm1::Image4MouseMove);
    Image4.OnMouseDown = tk::Bind(this, &TForm1::Image4MouseDown);
    Timer1.OnTimer = [this] { Timer1Timer(); };
    BindWorkflowEvents();
}

void TForm1::FormCreate() {
    Moving = false;
    LoadWorkflowState();

    // The cursor is registered under this number; BG11, FG11 and Image4 take it up at their first
    // mouse move.
    PipetteCursor = 1;
    tk::App().GetScreen().SetCursor(PipetteCursor, tk::App().LoadCursor("PIPE"));
    HandCursor = 2;
    tk::App().GetScreen().SetCursor(HandCursor, tk::App().LoadCursor("HAND"));

    for (tk::SpeedButton* button :
         {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6,
          &SpeedButton7, &SpeedButton8, &SpeedButton9, &SpeedButton10})
        button->SetCursor(HandCursor);
    for (tk::ScrollBar* bar : {&ScrollBar1, &ScrollBar2, &ScrollBar3, &ScrollBar4, &ScrollBar5, &ScrollBar6})
        bar->SetCursor(HandCursor);

    SetHeight(kCompactHeight);
    SetWidth(kNormalWidth);
    Memo1.SetHeight(kMemoHeight);

    ApplyScrollBars();
    // Must precede SpeedButton7Click, which writes this colour to ScrollBar4 to ScrollBar6. With
    // the constructor's zeros the bars would drop from 255 to 0.
    FgColour = {255, 255, 255};
    // The background's button is set last, so it is the active one during both handler calls.
    // SpeedButton6Click also runs last, which leaves the background's bars on show.
    SpeedButton7.SetDown(true);
    SpeedButton6.SetDown(true);
    SpeedButton7Click();
    SpeedButton6Click();
    // The foreground's displays were set by the layout, not through its bars.
    FgCodeMenu.ShowColour(FgColour);

    SetBorderIcons(false);
}

// Fills the table that Image4MouseMove searches, again at each activation.
void TForm1::FormActivate() { BuildPaletteCells(PaletteCells); }

// Cancels the close and hides the window instead, so the program keeps running with its colours
// intact.
void TForm1::FormClose(tk::CloseAction& action) {
    action = tk::CloseAction::None;
    Hide();
}

void TForm1::ApplyScrollBars() {
    const bool background = SpeedButton6.Down();
    if (background) {
        ApplyBackgroundBars();
    } else {
        ApplyForegroundBars();
    }
    // Bound after the bars were read, so the labels show the new values.
    const Channels& shown = background ? BgColour : FgColour;
    Label7.SetCaption(std::to_string(shown.red));
    Label8.SetCaption(std::to_string(shown.green));
    Label9.SetCaption(std::to_string(shown.blue));
    // Comes last because it measures the colours that the test text already has.
    ShowTestTextContrast();
}

void TForm1::ApplyBackgroundBars() {
    BgColour = {ScrollBar1.Position(), ScrollBar2.Position(), ScrollBar3.Position()};
    BG11.SetBrushColour(tk::Rgb(BgColour.red, BgColour.green, BgColour.blue));
    // Only the test text shows the simulated colour; the swatch, code box and menu keep the real
    // one. Positions 255, 128, 0 give the code #FF8000 whatever the simulation.
    Memo1.SetColour(SeenColour(BgColour));
    Edit1.SetText(ColourCode(BgColour.red, BgColour.green, BgColour.blue));
    // Removes a message that TakeTypedColour may have left for an earlier text.
    Edit1.SetHint("");
    BgCodeMenu.ShowColour(BgColour);
}

void TForm1::ApplyForegroundBars() {
    FgColour = {ScrollBar4.Position(), ScrollBar5.Position(), ScrollBar6.Position()};
    FG11.SetBrushColour(tk::Rgb(FgColour.red, FgColour.green, FgColour.blue));
    SetTestTextColour(SeenColour(FgColour));
    Edit2.SetText(ColourCode(FgColour.red, FgColour.green, FgColour.blue));
    Edit2.SetHint("");
    FgCodeMenu.ShowColour(FgColour);
}

void TForm1::ScrollBar1Change() { ApplyScrollBars(); }

// Changes a copy of the current font, so a name, size or style chosen in the font dialog survives
// a change of colour.
void TForm1::SetTestTextColour(tk::ColourValue colour) {
    tk::Font font = Memo1.GetFont();
    font.colour = colour;
    Memo1.SetFont(font);
}

void TForm1::SetActiveColour(int r, int g, int b) {
    NoteRecentColour({r, g, b});
    MoveActiveBars({r, g, b});
}

// Each bar that moves runs ApplyScrollBars before the next is set, so the displays pass through
// mixed colours: going from #000000 to #FF8000 shows #FF0000 first. The colour is taken by value,
// so those nested reads cannot alter the channels still to be set.
void TForm1::MoveActiveBars(Channels colour) {
    const auto [r, g, b] = colour;
    if (SpeedButton6.Down()) {
        ScrollBar1.SetPosition(r);
        ScrollBar2.SetPosition(g);
        ScrollBar3.SetPosition(b);
    } else {
        ScrollBar4.SetPosition(r);
        ScrollBar5.SetPosition(g);
        ScrollBar6.SetPosition(b);
    }
}

void TForm1::ChooseForEditing(bool background) {
    // Without a change of choice nothing is hidden, shown or refreshed.
    if (background == SpeedButton6.Down()) return;
    if (background) {
        // The button goes down before its handler is called, because ApplyScrollBars asks
        // SpeedButton6 which colour to read.
        SpeedButton6.SetDown(true);
        SpeedButton6Click();
    } else {
        SpeedButton7.SetDown(true);
        SpeedButton7Click();
    }
}

void TForm1::SwapColours() {
    // Both copies are needed before the first bar moves. With the background active at #000000 and
    // a white foreground, setting ScrollBar1 to 255 turns BgColour into #FF0000 at once.
    const Channels bg = BgColour;
    const Channels fg = FgColour;
    // The hidden bars move too, so the focus stays where it is; each colour is then read from its bars.
    ScrollBar1.SetPosition(fg.red);
    ScrollBar2.SetPosition(fg.green);
    ScrollBar3.SetPosition(fg.blue);
    ScrollBar4.SetPosition(bg.red);
    ScrollBar5.SetPosition(bg.green);
    ScrollBar6.SetPosition(bg.blue);
    // The change handler reads only the active colour's bars, so both sets are read here
    // explicitly.
    ApplyBackgroundBars();
    ApplyForegroundBars();
    // Brings the value labels and the contrast hint up to date once both colours are final.
    ApplyScrollBars();
}

void TForm1::ScrollBarKeyDown(int key, tk::ShiftState shift) {
    // Ctrl+X and Alt+X are left alone; Shift is not tested, so Shift+X swaps as well.
    if (key == kSwapKey && !shift.Has(tk::Shift::Ctrl) && !shift.Has(tk::Shift::Alt)) SwapColours();
}

void TForm1::SpeedButton6Click() {
    ScrollBar4.Hide();
    ScrollBar5.Hide();
    ScrollBar6.Hide();
    ScrollBar1.Show();
    ScrollBar2.Show();
    ScrollBar3.Show();
    // BgColour was last read from these same bars, so this normally moves nothing, and the
    // ApplyScrollBars call at the end does the refresh.
    ScrollBar1.SetPosition(BgColour.red);
    ScrollBar2.SetPosition(BgColour.green);
    ScrollBar3.SetPosition(BgColour.blue);
    Memo1.SetColour(SeenColour(BgColour));
    SetTestTextColour(SeenColour(FgColour));
    ApplyScrollBars();
}

void TForm1::SpeedButton7Click() {
    ScrollBar1.Hide();
    ScrollBar2.Hide();
    ScrollBar3.Hide();
    ScrollBar4.Show();
    ScrollBar5.Show();
    ScrollBar6.Show();
    ScrollBar4.SetPosition(FgColour.red);
    ScrollBar5.SetPosition(FgColour.green);
    ScrollBar6.SetPosition(FgColour.blue);
    // Both test text colours are set here, since ApplyScrollBars renews only the active one.
    Memo1.SetColour(SeenColour(BgColour));
    SetTestTextColour(SeenColour(FgColour));
    ScrollBar1Change();
}

// The button is not checked: a press with any of them copies.
void TForm1::BG11MouseDown(tk::MouseButton, tk::ShiftState, int, int) { CopySwatch(Edit1, BgColour); }

void TForm1::FG11MouseDown(tk::MouseButton, tk::ShiftState, int, int) { CopySwatch(Edit2, FgColour); }

void TForm1::BG11MouseMove(tk::ShiftState, int, int) {
    if (BG11.Cursor() != PipetteCursor) BG11.SetCursor(PipetteCursor);
}

void TForm1::FG11MouseMove(tk::ShiftState, int, int) {
    if (FG11.Cursor() != PipetteCursor) FG11.SetCursor(PipetteCursor);
}

void TForm1::Memo1MouseDown(tk::MouseButton button, tk::ShiftState shift, int, int) {
    if (button != tk::MouseButton::Left || !shift.Has(tk::Shift::Ctrl)) return;
    if (!FontDialog1.Execute()) return;
    const tk::Font& chosen = FontDialog1.GetFont();
    // Starts from the memo's font and copies the dialog's choices except the colour, which belongs
    // to the foreground's bars.
    tk::Font font = Memo1.GetFont();
    font.name = chosen.name;
    font.height = chosen.height;
    font.bold = chosen.bold;
    font.italic = chosen.italic;
    font.underline = chosen.underline;
    font.strikeOut = chosen.strikeOut;
    Memo1.SetFont(font);
    // The summary depends on the font's height and weight as well as on the colours.
    ShowTestTextContrast();
}

void TForm1::SpeedButton2Click() { SetHeight(Height() == kCompactHeight ? kExpandedHeight : kCompactHeight); }

// Width and timer change together, so the magnifier ticks only while its column is open.
void TForm1::SpeedButton1Click() {
    if (Width() == kNormalWidth) {
        SetWidth(kWidenedWidth);
        Timer1.SetEnabled(true);
    } else {
        SetWidth(kNormalWidth);
        Timer1.SetEnabled(false);
    }
}

void TForm1::SpeedButton3Click() { Form2->Show(); }

void TForm1::SpeedButton4Click() { OpenBeside(*vertikalni); }

void TForm1::SpeedButton5Click() { OpenBeside(*Horizontalni); }

void TForm1::OpenBeside(tk::Form& window) {
    // A window already on screen stays where the user put it; a hidden one is placed before it is
    // shown, so it does not jump.
    if (!window.Visible()) {
        const tk::Rect place =
            OpeningPlace(window.BoundsRect(), tk::App().GetScreen().MonitorOf(BoundsRect()), BoundsRect(),
                         ToolbarBounds());
        window.SetBounds(place.left, place.top, place.Width(), place.Height());
    }
    window.Show();
}

tk::Rect TForm1::ToolbarBounds() const {
    tk::Rect bar;
    for (const tk::SpeedButton* button :
         {&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4, &SpeedButton5, &SpeedButton6,
          &SpeedButton7, &SpeedButton8, &SpeedButton9, &SpeedButton10}) {
        // Button positions are relative to Panel4, so they are converted to screen coordinates
        // before being joined.
        const tk::Point at = button->ClientToScreen({0, 0});
        const tk::Rect r = tk::Rect::FromBounds(at.x, at.y, button->Width(), button->Height());
        // The first button replaces the empty box, which would otherwise stretch the result to the
        // screen's origin. In the window's own coordinates the layout gives 112 to 452 across and
        // 2 to 21 down.
        bar = bar.Empty() ? r
                          : tk::Rect{std::min(bar.left, r.left), std::min(bar.top, r.top),
                                     std::max(bar.right, r.right), std::max(bar.bottom, r.bottom)};
    }
    return bar;
}

void TForm1::SpeedButton8Click() { Form3->ShowModal(); }

// FormClose only hides the window, so ending the program takes this direct call.
void TForm1::SpeedButton9Click() { tk::App().EndProcess(1); }

void TForm1::SpeedButton10MouseDown(tk::MouseButton button, tk::ShiftState, int x, int y) {
    if (button != tk::MouseButton::Left) return;
    Moving = true;
    MoveStartX = x;
    MoveStartY = y;
}

void TForm1::SpeedButton10MouseMove(tk::ShiftState, int x, int y) {
    // Clears the code left by the last palette cell, which also keeps a later palette press from
    // using it until the pointer has crossed a cell again.
    edit3.SetCaption("");
    if (!Moving) return;
    // The button travels with the window, so x falls back to the press point after each step and
    // the difference is only the new movement. Pressed at 5 and moved to 8, the window shifts by
    // 3.
    SetLeft(Left() + (x - MoveStartX));
    SetTop(Top() + (y - MoveStartY));
}

void TForm1::SpeedButton10MouseUp(tk::MouseButton, tk::ShiftState, int, int) { Moving = false; }

void TForm1::Image4MouseMove(tk::ShiftState, int x, int y) {
    if (Image4.Cursor() != PipetteCursor) Image4.SetCursor(PipetteCursor);
    // Where no cell is found the previous code stays in the caption.
    if (const auto code = PaletteCodeAt(PaletteCells, x, y)) edit3.SetCaption(std::string(*code));
}

void TForm1::Image4MouseDown(tk::MouseButton button, tk::ShiftState, int, int) {
    if (button != tk::MouseButton::Left) return;
    // The press takes the code that the last move displayed and ignores its own coordinates. The
    // view points into the caption, so it must be read before the caption changes.
    std::string_view text = edit3.Caption();
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    // A code such as #FF8000 has seven characters; an empty caption stops here.
    if (text.size() != 7) return;
    const Channels c = ReadColourCode(text);
    SetActiveColour(c.red, c.green, c.blue);
}

void TForm1::Timer1Timer() { MagnifyAt(tk::App().GetScreen().FollowPointerPixel()); }

void TForm1::MagnifyAt(tk::Point screenPixel) {
    // The height is read at every tick, so the view follows a switch between compact and expanded.
    const MagnifierGeometry g = MagnifierFor(screenPixel, Height());
    tk::Canvas* canvas = DirectCanvas();
    // Without a canvas to draw on, the tick is skipped and the next one tries again.
    if (!canvas) return;
    for (const MagnifierLine& line : g.frame) canvas->Line(line.from, line.to, tk::kBlack);
    canvas->DrawScreen(g.destination, g.source);
}

}  // namespace huewick
