/*
 * Runs the vertical ruler: the mouse moves or stretches the window, and the span between its two
 * bars goes into the resize picture's hint. The constructor lays the window out, then binds the
 * handlers. Resizing, moving and choosing a unit all lead to FormActivate, which measures the span
 * again through Scale. A press sets Resizing or Moving, later moves add the pointer's offset from
 * the press point, and the release clears the flag. These flags and Scale belong to the module,
 * not to a window.
 */
#include "rulers/vertical_ruler.h"

#include <initializer_list>

#include "designer/main_window.h"
#include "rulers/ruler_regions.h"
#include "rulers/ruler_scale.h"
#include "toolkit/application.h"
#include "toolkit/bind.h"
#include "toolkit/drawing/region.h"

namespace huewick {

Tvertikalni* vertikalni = nullptr;

namespace {

constexpr int kWidth = 40;          // the only width the window has
// Two bars of 17: at the designed height of 188 the inner edges lie at 17 and 171, so the span is
// 154.
constexpr int kArmsHeight = 34;     // the readout is the span between the arms' inner edges
constexpr int kMinimumHeight = 34;  // the window is never lower

// Module state of the vertical ruler.
bool Resizing = false;
int ResizeStartY = 0;
bool Moving = false;
int MoveStartX = 0;
int MoveStartY = 0;
RulerScale Scale{VerticalRulerCaptions()};

}  // namespace

Tvertikalni::Tvertikalni() {
    // The module state outlives a window, so a new ruler has to clear a drag left over from an
    // earlier one and start with a fresh Scale.
    Resizing = false;
    ResizeStartY = 0;
    Moving = false;
    MoveStartX = 0;
    MoveStartY = 0;
    Scale = RulerScale(VerticalRulerCaptions());
    // Laid out before the handlers are bound, so that setting the design bounds runs none of them.
    BuildLayout();
    BindEvents();
}

void Tvertikalni::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnResize = [this] { FormResize(); };
    // A move can take the window to a screen of another pixel ratio, on which the hint's length
    // depends.
    OnMove = [this] { FormActivate(); };
    OnHitTest = [this](int answer) { return FormHitTest(answer); };
    for (tk::Control* handle : std::initializer_list<tk::Control*>{&Panel1, &Image2}) {
        handle->OnMouseDown = tk::Bind(this, &Tvertikalni::Panel1MouseDown);
        handle->OnMouseMove = tk::Bind(this, &Tvertikalni::Panel1MouseMove);
        handle->OnMouseUp = tk::Bind(this, &Tvertikalni::Panel1MouseUp);
    }
    for (tk::Control* bar : std::initializer_list<tk::Control*>{&Panel2, &Image1}) {
        bar->OnMouseDown = tk::Bind(this, &Tvertikalni::Panel2MouseDown);
        bar->OnMouseMove = tk::Bind(this, &Tvertikalni::Panel2MouseMove);
        bar->OnMouseUp = tk::Bind(this, &Tvertikalni::Panel2MouseUp);
    }
    Pixel1.OnClick = [this] { Pixel1Click(); };
    Centimeter1.OnClick = [this] { Centimeter1Click(); };
    Milimeter1.OnClick = [this] { Milimeter1Click(); };
    Inch1.OnClick = [this] { Inch1Click(); };
    Exit1.OnClick = [this] { Exit1Click(); };
}

void Tvertikalni::FormCreate() {
    SetWidth(kWidth);
    // The outline depends on the height, so each resize runs this again; the width is set first
    // because it is read here.
    SetRegion(tk::Region::Polygon(VerticalRulerPolygon(Width(), Height())));
    Image1.SetCursor(Form1->SpeedButton6.Cursor());
    Image2.SetCursor(Form1->SpeedButton6.Cursor());
}

void Tvertikalni::FormActivate() {
    Scale.ResolveUnit(PixelsPerInch());
    const int span = Height() - kArmsHeight;
    Scale.Measure(span);
    Image2.SetHint(Scale.ResizeHintText() +
                   DeviceLengthText(span, tk::App().GetScreen().PixelRatioOf(BoundsRect())));
}

void Tvertikalni::FormResize() {
    FormCreate();
    FormActivate();
    // At the minimum the span is 0 and the drag ends: stretching again takes a new press on the
    // handle.
    if (Height() <= kMinimumHeight) {
        Resizing = false;
        SetHeight(kMinimumHeight);
    }
}

int Tvertikalni::FormHitTest(int defaultAnswer) {
    return defaultAnswer == tk::HTCLIENT ? tk::HTCAPTION : defaultAnswer;
}

void Tvertikalni::Panel1MouseDown(tk::MouseButton, tk::ShiftState, int, int y) {
    Resizing = true;
    ResizeStartY = y;
}

void Tvertikalni::Panel1MouseMove(tk::ShiftState shift, int, int y) {
    if (!Resizing) return;
    // Only the left button captures the pointer: the release of another one off the handle never
    // arrives here, and a move with no button held shows that it happened.
    if (!shift.Has(tk::Shift::Left) && !shift.Has(tk::Shift::Right) && !shift.Has(tk::Shift::Middle)) {
        Resizing = false;
        return;
    }
    // The bottom bar follows the window's edge, and y is measured from it: pressed at 5 and now at
    // 12, the height grows by 7 and the pointer is at 5 again. ResizeStartY therefore stays
    // unchanged during the drag.
    SetHeight(Height() + (y - ResizeStartY));
}

void Tvertikalni::Panel1MouseUp(tk::MouseButton, tk::ShiftState, int, int) { Resizing = false; }

void Tvertikalni::Panel2MouseDown(tk::MouseButton button, tk::ShiftState, int x, int y) {
    if (button != tk::MouseButton::Left) return;
    Moving = true;
    MoveStartX = x;
    MoveStartY = y;
}

void Tvertikalni::Panel2MouseMove(tk::ShiftState, int x, int y) {
    if (!Moving) return;
    SetLeft(Left() + (x - MoveStartX));
    SetTop(Top() + (y - MoveStartY));
}

void Tvertikalni::Panel2MouseUp(tk::MouseButton button, tk::ShiftState, int, int) {
    if (button == tk::MouseButton::Left) Moving = false;
}

void Tvertikalni::Pixel1Click() { ChooseUnitItem(Pixel1); }

void Tvertikalni::Centimeter1Click() { ChooseUnitItem(Centimeter1); }

void Tvertikalni::Milimeter1Click() { ChooseUnitItem(Milimeter1); }

void Tvertikalni::Inch1Click() { ChooseUnitItem(Inch1); }

void Tvertikalni::ChooseUnitItem(tk::MenuItem& item) {
    item.SetChecked(true);
    // The caption is the key to the unit: BuildLayout labels the items from the same
    // VerticalRulerCaptions that Scale is built with. The choice comes before FormActivate, which
    // writes the hint in the new unit.
    Scale.ChooseUnit(item.Caption());
    FormActivate();
}

void Tvertikalni::Exit1Click() { Close(); }

}  // namespace huewick
