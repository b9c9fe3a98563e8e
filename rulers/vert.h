#pragma once

// The vertical ruler: a bracket-shaped window, always 40 wide. It is moved by its top bar,
// stretched by the picture at the left end of its bottom bar, and reads the distance between
// the two bars' inner edges in that picture's hint, in the unit chosen from either picture's
// menu.

#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/menu.h"
#include "toolkit/panel.h"
#include "toolkit/shape.h"

namespace huewick {

class Tvertikalni : public tk::Form {
public:
    Tvertikalni();

    // Handlers.
    void FormCreate();
    void FormActivate();
    void FormResize();
    // Turns the window's own surface, the spine, into a caption, so that it drags the window.
    [[nodiscard]] int FormHitTest(int defaultAnswer);
    void Panel1MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Panel1MouseMove(tk::ShiftState shift, int x, int y);
    void Panel1MouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Panel2MouseDown(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Panel2MouseMove(tk::ShiftState shift, int x, int y);
    void Panel2MouseUp(tk::MouseButton button, tk::ShiftState shift, int x, int y);
    void Pixel1Click();
    void Centimeter1Click();
    void Milimeter1Click();
    void Inch1Click();
    void Exit1Click();

    tk::Panel Panel2;
    tk::Image Image1;
    tk::Shape Shape1;
    tk::Panel Panel1;
    tk::Image Image2;
    tk::Panel Panel3;
    tk::Shape Shape2;

    tk::PopupMenu PopupMenu1;
    tk::MenuItem Units1, Pixel1, Centimeter1, Milimeter1, Inch1, N1, Exit1;

private:
    void BuildLayout();
    void BindEvents();
    // What every unit item does: checks it, chooses its unit and refreshes the resize hint.
    void ChooseUnitItem(tk::MenuItem& item);
};

// The program-wide vertical ruler.
extern Tvertikalni* vertikalni;

}  // namespace huewick
