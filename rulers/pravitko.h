#pragma once

// The horizontal ruler: a U-shaped window that stays on top. It is moved by its left post,
// stretched by its right post or the arrow keys, and reads the distance between the posts'
// inner edges in the label on its bar, in the unit chosen from either post's menu.

#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/menu.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"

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

    tk::Panel Panel2;
    tk::Image Image1;
    tk::Shape Shape1;
    tk::Panel Panel1;
    tk::Image Image2;
    tk::Shape Shape2;
    tk::Label Label1;

    tk::PopupMenu PopupMenu1;
    tk::MenuItem Units1, Pixel1, Centimeter1, Milimeter1, Inch1, N1, Exit1;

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
