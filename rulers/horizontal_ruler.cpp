#include "rulers/horizontal_ruler.h"

#include <initializer_list>
#include <string>

#include "designer/main_window.h"
#include "rulers/ruler_keys.h"
#include "rulers/ruler_regions.h"
#include "rulers/ruler_scale.h"
#include "toolkit/application.h"
#include "toolkit/bind.h"
#include "toolkit/drawing/region.h"

namespace huewick {

THorizontalni* Horizontalni = nullptr;

namespace {

constexpr int kPostsWidth = 30;          // the readout is the span between the posts' inner edges
constexpr int kMinimumWidth = 30;        // the window is never narrower
constexpr int kLabelMinimumWidth = 100;  // narrower rulers show the readout in the resize hint
constexpr int kRefreshPoint = 1;         // where a key press replays a resize step on Panel1
constexpr const char* kResizeHint = "Resize window";

// Module state of the horizontal ruler.
bool Resizing = false;
int ResizeStartX = 0;
bool Moving = false;
int MoveStartX = 0;
int MoveStartY = 0;
RulerScale Scale{HorizontalRulerCaptions()};

}  // namespace

THorizontalni::THorizontalni() {
    Resizing = false;
    ResizeStartX = 0;
    Moving = false;
    MoveStartX = 0;
    MoveStartY = 0;
    Scale = RulerScale(HorizontalRulerCaptions());
    BuildLayout();
    BindEvents();
}

void THorizontalni::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnResize = [this] { FormResize(); };
    OnMove = [this] { ShowReadout(); };
    OnKeyDown = [this](int key, tk::ShiftState shift) { FormKeyDown(key, shift); };
    OnHitTest = [this](int answer) { return FormHitTest(answer); };
    for (tk::Control* post : std::initializer_list<tk::Control*>{&Panel1, &Image2}) {
        post->OnMouseDown = tk::Bind(this, &THorizontalni::Panel1MouseDown);
        post->OnMouseMove = tk::Bind(this, &THorizontalni::Panel1MouseMove);
        post->OnMouseUp = tk::Bind(this, &THorizontalni::Panel1MouseUp);
    }
    for (tk::Control* post : std::initializer_list<tk::Control*>{&Panel2, &Image1}) {
        post->OnMouseDown = tk::Bind(this, &THorizontalni::Panel2MouseDown);
        post->OnMouseMove = tk::Bind(this, &THorizontalni::Panel2MouseMove);
        post->OnMouseUp = tk::Bind(this, &THorizontalni::Panel2MouseUp);
    }
    for (tk::MenuItem* item : {&Pixel1, &Centimeter1, &Milimeter1, &Inch1})
        item->OnClick = [this, item] { Inch1Click(*item); };
    Exit1.OnClick = [this] { Exit1Click(); };
}

void THorizontalni::FormCreate() {
    SetRegion(tk::Region::Polygon(HorizontalRulerPolygon(Width(), Height())));
    Image1.SetCursor(Form1->SpeedButton6.Cursor());
    Image2.SetCursor(Form1->SpeedButton6.Cursor());
}

void THorizontalni::FormActivate() {
    Scale.ResolveUnit(PixelsPerInch());
    ShowReadout();
    FormResize();
}

void THorizontalni::FormResize() {
    // Centred for the text the label shows now, before it takes the stored readout.
    Label1.SetLeft(Width() / 2 - Label1.Width() / 2);
    Label1.SetCaption(Scale.ReadoutText());
    FormCreate();
    if (Width() <= kMinimumWidth) {
        Resizing = false;
        SetWidth(kMinimumWidth);
    }
}

void THorizontalni::ShowReadout() {
    const int span = Width() - kPostsWidth;
    Scale.Measure(span);
    const std::string deviceLength = DeviceLengthText(span, tk::App().GetScreen().PixelRatioOf(BoundsRect()));
    if (Width() >= kLabelMinimumWidth) {
        Label1.SetCaption(Scale.ReadoutText());
        Panel1.SetHint(kResizeHint + deviceLength);
    } else {
        Label1.SetCaption("");
        Panel1.SetHint(Scale.ResizeHintText() + deviceLength);
    }
}

void THorizontalni::FormKeyDown(int key, tk::ShiftState shift) {
    const KeyStep step = HorizontalRulerKeyStep(key, shift);
    switch (step.bound) {
        case RulerBound::Left:
            SetLeft(Left() + step.delta);
            break;
        case RulerBound::Top:
            SetTop(Top() + step.delta);
            break;
        case RulerBound::Width:
            SetWidth(Width() + step.delta);
            break;
        case RulerBound::None:
            break;
    }
    // A resize step of no distance refreshes the readout and ends any resize drag.
    Panel1MouseDown(tk::MouseButton::Left, {}, kRefreshPoint, kRefreshPoint);
    Panel1MouseMove({}, kRefreshPoint, kRefreshPoint);
    Panel1MouseUp(tk::MouseButton::Left, {}, kRefreshPoint, kRefreshPoint);
}

int THorizontalni::FormHitTest(int defaultAnswer) {
    return defaultAnswer == tk::HTCLIENT ? tk::HTCAPTION : defaultAnswer;
}

void THorizontalni::Panel1MouseDown(tk::MouseButton button, tk::ShiftState, int x, int) {
    if (button != tk::MouseButton::Left) return;
    Resizing = true;
    ResizeStartX = x;
}

void THorizontalni::Panel1MouseMove(tk::ShiftState, int x, int) {
    if (!Resizing) return;
    SetWidth(Width() + (x - ResizeStartX));
    ShowReadout();
}

void THorizontalni::Panel1MouseUp(tk::MouseButton button, tk::ShiftState, int, int) {
    if (button == tk::MouseButton::Left && Resizing) Resizing = false;
}

void THorizontalni::Panel2MouseDown(tk::MouseButton button, tk::ShiftState, int x, int y) {
    if (button != tk::MouseButton::Left) return;
    Moving = true;
    MoveStartX = x;
    MoveStartY = y;
}

void THorizontalni::Panel2MouseMove(tk::ShiftState, int x, int y) {
    if (!Moving) return;
    SetLeft(Left() + (x - MoveStartX));
    SetTop(Top() + (y - MoveStartY));
}

void THorizontalni::Panel2MouseUp(tk::MouseButton button, tk::ShiftState, int, int) {
    if (button == tk::MouseButton::Left) Moving = false;
}

void THorizontalni::Inch1Click(tk::MenuItem& sender) {
    sender.SetChecked(true);
    Scale.ChooseUnit(sender.Caption());
    FormActivate();
}

void THorizontalni::Exit1Click() { Close(); }

}  // namespace huewick
