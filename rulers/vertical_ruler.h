#pragma once

// The vertical ruler: a bracket-shaped window, always 40 wide. It is moved by its top bar,
// stretched by the picture at the left end of its bottom bar, and reads the distance between
// the two bars' inner edges in that picture's hint, in the unit chosen from either picture's
// menu.

#include "toolkit/controls/form.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/menu.h"
#include "toolkit/controls/panel.h"
#include "toolkit/controls/shape.h"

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

    tk::Panel Panel2;  // the top bar, which drags the window
    tk::Image Image1;  // the move arrows at the left end of the top bar
    tk::Shape Shape1;  // the white inner edge of the top bar, where the span starts
    tk::Panel Panel1;  // the bottom bar, under its two children
    tk::Image Image2;  // the resize arrow, which stretches the ruler and tells the span in its hint
    tk::Panel Panel3;  // the rest of the bottom bar, which answers no press
    tk::Shape Shape2;  // the white inner edge of the bottom bar, where the span ends

    tk::PopupMenu PopupMenu1;  // the pictures' menu: units and Exit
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
    // What every unit item does: checks it, chooses its unit and refreshes the resize hint.
    void ChooseUnitItem(tk::MenuItem& item);
};

// The program-wide vertical ruler.
extern Tvertikalni* vertikalni;

}  // namespace huewick
