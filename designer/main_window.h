#pragma once

// The main window, the colour designer, is the hub of Huewick. It is created first and
// registers the two program cursors; the picker, the two rulers and the Info window are
// shown from its toolbar and reach back into it only through SetActiveColour and the hand
// cursor of SpeedButton6.
//
// Every window is a tk::Form built from the toolkit model in toolkit/: controls are members
// named as in the layout, placed by BuildLayout() in one place, and handlers are member
// functions bound to the controls' events. The model runs events synchronously: setting a
// scroll bar's position runs its change handler before the setter returns, and setting a
// window's size runs its resize handler nested. A backend (Qt for the program, headless for
// tests) realises the model and feeds input back through toolkit/dispatch.h.

#include <cstdint>
#include <optional>

#include "colour/colour_code.h"
#include "colour/colour_formats.h"
#include "designer/code_box_menu.h"
#include "designer/palette_cells.h"
#include "designer/test_text_menu.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/font_dialog.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/speed_button.h"
#include "toolkit/controls/timer.h"

namespace huewick {

class TForm1 : public tk::Form {
public:
    TForm1();

    // Moves the active colour's red, green and blue scroll bars, in that order, and puts the colour
    // first among the recent colours: a colour taken from the picker, the palette or a code box.
    void SetActiveColour(int r, int g, int b);
    // Reads the active colour's scroll bars into that colour and refreshes its displays.
    void ApplyScrollBars();
    // Shows the screen's own pixels around `screenPixel`, enlarged, in the magnifier column.
    void MagnifyAt(tk::Point screenPixel);

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormClose(tk::CloseAction& action);
    void ScrollBar1Change();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void SpeedButton10MouseMove(tk::ShiftState shift, int x, int y);
    void SpeedButton10MouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void BG11MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void FG11MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void BG11MouseMove(tk::ShiftState shift, int x, int y);
    void FG11MouseMove(tk::ShiftState shift, int x, int y);
    void Memo1MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Image4MouseMove(tk::ShiftState shift, int x, int y);
    void Image4MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void ScrollBarKeyDown(int key, tk::ShiftState shift);
    void Edit1KeyDown(int key, tk::ShiftState shift);
    void Edit2KeyDown(int key, tk::ShiftState shift);
    void Timer1Timer();

    tk::Panel Panel4;               // the silver panel that holds every visible control but the magnifier
    tk::Image Image2;               // the artwork strip behind the palette's caption (expanded window only)
    tk::Image Image1;               // the artwork behind the colour controls and the toolbar
    tk::Memo Memo1;                 // the test text: the foreground colour on the background colour
    tk::Label Label1;               // "R" before the red bar
    tk::Label Label2;               // "G" before the green bar
    tk::Label Label3;               // "B" before the blue bar
    tk::ScrollBar ScrollBar1;       // the background's red
    tk::ScrollBar ScrollBar2;       // the background's green
    tk::ScrollBar ScrollBar3;       // the background's blue
    tk::ScrollBar ScrollBar4;       // the foreground's red, in place of ScrollBar1 while FG is chosen
    tk::ScrollBar ScrollBar5;       // the foreground's green
    tk::ScrollBar ScrollBar6;       // the foreground's blue
    tk::Label Label7;               // the active colour's red value
    tk::Label Label8;               // its green value
    tk::Label Label9;               // its blue value
    tk::Label Label5;               // "BG" before the background swatch
    tk::Label Label6;               // "FG" before the foreground swatch
    tk::Shape BG11;                 // the background swatch; a press copies Edit1's code
    tk::Shape FG11;                 // the foreground swatch; a press copies Edit2's code
    tk::Edit Edit1;                 // the background's code, such as #FF8000; Enter takes a typed colour
    tk::Edit Edit2;                 // the foreground's code; Enter takes a typed colour
    tk::Label Label11;              // the palette's caption
    tk::Label edit3;                // the code of the palette cell under the pointer
    tk::Image Image4;               // the web palette of 216 colours; a click takes a colour
    tk::SpeedButton SpeedButton1;   // widens the window for the magnifier and starts it
    tk::SpeedButton SpeedButton2;   // shows or hides the web palette
    tk::SpeedButton SpeedButton3;   // opens the screen colour picker
    tk::SpeedButton SpeedButton4;   // shows the vertical ruler
    tk::SpeedButton SpeedButton5;   // shows the horizontal ruler
    tk::SpeedButton SpeedButton6;   // chooses the background colour for editing
    tk::SpeedButton SpeedButton7;   // chooses the foreground colour for editing
    tk::SpeedButton SpeedButton8;   // opens the Info window
    tk::SpeedButton SpeedButton9;   // ends the program
    tk::SpeedButton SpeedButton10;  // the handle that drags the window
    tk::FontDialog FontDialog1;     // picks the test text's font (Ctrl and a click on it)
    CodeBoxMenu BgCodeMenu;         // Edit1's entries after its standard edit menu
    CodeBoxMenu FgCodeMenu;         // Edit2's
    TestTextMenu Memo1Menu;         // Memo1's entries after its standard edit menu: simulated vision
    tk::Timer Timer1;               // the magnifier's tick

    std::int16_t PipetteCursor = 0;

private:
    // Shows a window that the toolbar opens, placed on this window's monitor clear of it (opening_place.h).
    void OpenBeside(tk::Form& window);
    // The toolbar's buttons' bounding box, in logical screen pixels.
    [[nodiscard]] tk::Rect ToolbarBounds() const;
    void BuildLayout();
    void BindEvents();
    // The workflow's state (main_window_workflow.cpp): none at creation, read from the files at start.
    void ForgetWorkflowState();
    void LoadWorkflowState();
    void BindWorkflowEvents();
    void SetTestTextColour(tk::ColourValue colour);
    // Reads the background's (the foreground's) bars into that colour and shows it, but for the
    // value labels, which show the colour being edited.
    void ApplyBackgroundBars();
    void ApplyForegroundBars();
    // Moves the active colour's bars to `colour`.
    void MoveActiveBars(Channels colour);
    // Chooses the background (or the foreground) for editing, as its toolbar button does.
    void ChooseForEditing(bool background);
    // The background takes the foreground's colour and the foreground the background's.
    void SwapColours();
    // Makes `colour` the background's (or the foreground's), chosen for editing, through its bars.
    void SetCodeBoxColour(bool background, Channels colour);
    // Reads the colour typed in a code box and makes it that box's colour; the box's hint tells
    // what became of the text.
    void TakeTypedColour(tk::Edit& box);
    // Puts `colour` first among the recent colours and shows the list in the code boxes' menus.
    void NoteRecentColour(Channels colour);
    void ShowRecentColours();
    // What a press on a swatch copies: the colour in the chosen format, else the code box's text.
    void CopySwatch(tk::Edit& box, Channels colour);
    void SetSwatchFormat(std::optional<ColourFormat> format);
    // The test text's hint: how its colour on its ground fares against the contrast levels.
    void ShowTestTextContrast();
    // A colour of the test text as the chosen simulation shows it.
    [[nodiscard]] static tk::ColourValue SeenColour(Channels colour);
    void SetSimulation(std::optional<VisionDeficiency> deficiency);
};

// The program-wide main window.
extern TForm1* Form1;

}  // namespace huewick
