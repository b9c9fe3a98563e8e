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

#include "app/colour_code.h"
#include "designer/palette_cells.h"
#include "toolkit/edit.h"
#include "toolkit/font_dialog.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"
#include "toolkit/panel.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/shape.h"
#include "toolkit/speed_button.h"
#include "toolkit/timer.h"

namespace huewick {

class TForm1 : public tk::Form {
public:
    TForm1();

    // Moves the active colour's red, green and blue scroll bars, in that order.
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
    void Timer1Timer();

    tk::Panel Panel4;
    tk::Image Image2;
    tk::Image Image1;
    tk::Memo Memo1;
    tk::Label Label1, Label2, Label3;
    tk::ScrollBar ScrollBar1, ScrollBar2, ScrollBar3, ScrollBar4, ScrollBar5, ScrollBar6;
    tk::Label Label7, Label8, Label9;
    tk::Label Label5, Label6;
    tk::Shape BG11, FG11;
    tk::Edit Edit1, Edit2;
    tk::Label Label11;
    tk::Label edit3;
    tk::Image Image4;
    tk::SpeedButton SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5;
    tk::SpeedButton SpeedButton6, SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10;
    tk::FontDialog FontDialog1;
    tk::Timer Timer1;

    std::int16_t PipetteCursor = 0;

private:
    void BuildLayout();
    void BindEvents();
    void SetTestTextColour(tk::ColourValue colour);
    // The test text's hint: how its colour on its ground fares against the contrast levels.
    void ShowTestTextContrast();
};

// The program-wide main window.
extern TForm1* Form1;

}  // namespace huewick
