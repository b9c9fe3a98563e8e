#pragma once

// The horizontal ruler: a U-shaped window that stays on top. It is moved by its left post,
// stretched by its right post or the arrow keys, and reads the distance between the posts'
// inner edges in the label on its bar, in the unit chosen from either post's menu.

#include "toolkit/controls/form.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menu.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/shape.h"

namespace huewick {

class THorizontalni : public tk::Form {
public:
    THorizontalni();

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormResize();
    void FormKeyDown(int key, tk::ShiftState shift);
    // Turns the window's own surface into a caption, so that it drags the window.
    [[nodiscard]] int FormHitTest(int defaultAnswer);
    void Panel1MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Panel1MouseMove(tk::ShiftState shift, int x, int y);
    void Panel1MouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Panel2MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Panel2MouseMove(tk::ShiftState shift, int x, int y);
    void Panel2MouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    // Serves all four unit items; `sender` is the one chosen.
    void Inch1Click(tk::MenuItem& sender);
    void Exit1Click();

    tk::Panel Panel2;  // the left post, which drags the window
    tk::Image Image1;  // the move arrows at the foot of the left post
    tk::Shape Shape1;  // the white inner edge of the left post, where the span starts
    tk::Panel Panel1;  // the right post, which stretches the ruler
    tk::Image Image2;  // the resize arrows at the foot of the right post
    tk::Shape Shape2;  // the white inner edge of the right post, where the span ends
    tk::Label Label1;  // the readout on the bar, such as "369.00  pxl"

    tk::PopupMenu PopupMenu1;  // the posts' menu: units and Exit
    tk::MenuItem Units1;       // the submenu of units
    tk::MenuItem Pixel1;       // the unit pixels
    tk::MenuItem Centimeter1;  // the unit centimetres
    tk::MenuItem Milimeter1;   // the unit millimetres
    tk::MenuItem Inch1;        // the unit inches
    tk::MenuItem N1;           // the separator before Exit
    tk::MenuItem Exit1;        // hides the ruler

private:
    void BuildLayout();
    void BindEvents();
    // Measures the span between the posts and shows it in the label, or in the resize
    // post's hint while the ruler is too narrow for the label.
    void ShowReadout();
};

// The program-wide horizontal ruler.
extern THorizontalni* Horizontalni;

}  // namespace huewick
