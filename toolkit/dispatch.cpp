#include "toolkit/dispatch.h"

#include "toolkit/application.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/form.h"
#include "toolkit/controls/memo.h"
#include "toolkit/controls/menu.h"
#include "toolkit/controls/scroll_bar.h"
#include "toolkit/controls/timer.h"

namespace tk {

namespace {

// Mouse state shared by all windows: one pointer, one capture.
struct PointerState {
    Control* capture = nullptr;
    Control* hover = nullptr;
};

PointerState& State() {
    static PointerState state;
    return state;
}

Point Minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

// Translates a point of `from` into the coordinates of `to`.
Point Translate(const Control& from, Point p, const Control& to) {
    return Minus(from.ClientToScreen(p), to.ClientToScreen({0, 0}));
}

Control& ControlAt(WinControl& target, Point p) {
    Control* child = target.GraphicChildAt(p);
    return child ? *child : target;
}

bool BlockedByModal(const Form* form) {
    for (const auto& other : App().Forms())
        if (other->Modal() && other.get() != form && other->Visible()) return true;
    return false;
}

// Input to hidden windows, to windows other than an open modal one, and outside a window's
// region, is dropped.
bool Reaches(WinControl& target, Point p) {
    Form* form = target.OwnerForm();
    if (!form) return true;
    if (!target.Showing() || BlockedByModal(form)) return false;
    if (form->Mask()) return form->Mask()->Contains(Translate(target, p, *form));
    return true;
}

void SetHover(Control* control) {
    PointerState& s = State();
    if (control == s.hover) return;
    Control* old = s.hover;
    s.hover = control;
    if (old) old->MouseLeave();
    if (control) control->MouseEnter();
}

void OpenPopupFrom(Control& control, Point local) {
    for (Control* c = &control; c; c = c->Parent()) {
        if (PopupMenu* menu = c->Popup()) {
            App().GetBackend().Popup(*menu, control.ClientToScreen(local));
            return;
        }
    }
}

}  // namespace

int HitTest(Form& form, Point p) {
    (void)p;
    return form.OnHitTest ? form.OnHitTest(HTCLIENT) : HTCLIENT;
}

void MouseDown(WinControl& target, MouseButton button, ShiftState shift, Point p) {
    if (!Reaches(target, p)) return;
    PointerState& s = State();
    if (!s.capture) {
        if (auto* form = dynamic_cast<Form*>(&target); form && HitTest(*form, p) == HTCAPTION) {
            if (button == MouseButton::Left && form->GetPeer())
                form->GetPeer()->BeginCaptionDrag(form->ClientToScreen(p));
            return;
        }
    }
    Control& receiver = s.capture ? *s.capture : ControlAt(target, p);
    if (button == MouseButton::Left && !s.capture) s.capture = &receiver;
    receiver.MouseDown(button, shift, Translate(target, p, receiver));
}

void MouseMove(WinControl& target, ShiftState shift, Point p) {
    PointerState& s = State();
    if (!s.capture && !Reaches(target, p)) return;
    Control& receiver = s.capture ? *s.capture : ControlAt(target, p);
    if (!s.capture) SetHover(&receiver);
    receiver.MouseMove(shift, Translate(target, p, receiver));
}

void MouseUp(WinControl& target, MouseButton button, ShiftState shift, Point p) {
    PointerState& s = State();
    if (!s.capture && !Reaches(target, p)) return;
    Control& receiver = s.capture ? *s.capture : ControlAt(target, p);
    const Point local = Translate(target, p, receiver);
    const bool clicked = button == MouseButton::Left && s.capture == &receiver;
    if (button == MouseButton::Left) s.capture = nullptr;
    receiver.MouseUp(button, shift, local);
    if (clicked && receiver.ClientRect().Contains(local)) receiver.Click();
    if (button == MouseButton::Right) OpenPopupFrom(receiver, local);
}

void MouseLeave(WinControl& target) {
    PointerState& s = State();
    if (s.hover == &target || (s.hover && s.hover->Parent() == &target)) SetHover(nullptr);
}

int CursorAt(WinControl& target, Point p) {
    const Control* c = State().capture ? State().capture : &ControlAt(target, p);
    for (; c; c = c->Parent())
        if (c->Cursor() != cursor::Default) return c->Cursor();
    return cursor::Default;
}

std::string HintAt(WinControl& target, Point p) {
    for (const Control* c = &ControlAt(target, p); c; c = c->Parent())
        if (!c->Hint().empty()) return c->Hint();
    return {};
}

void KeyDown(Form& form, int virtualKey, ShiftState shift) {
    if (!form.Visible() || BlockedByModal(&form)) return;
    WinControl* focused = form.ActiveControl();
    if (!focused && form.OnKeyDown) form.OnKeyDown(virtualKey, shift);
    if (virtualKey == vk::Tab && !shift.Has(Shift::Ctrl) && !shift.Has(Shift::Alt)) {
        form.SelectNext(!shift.Has(Shift::Shift));
        return;
    }
    if (focused) focused->KeyDown(virtualKey, shift);
}

void FocusEntered(WinControl& control, bool byClick) {
    Form* form = control.OwnerForm();
    if (!form) return;
    form->FocusControl(&control == form ? nullptr : &control, byClick);
}

void Activated(Form& form) {
    if (form.Visible() && !BlockedByModal(&form)) App().SetActiveForm(&form);
}

void CloseRequested(Form& form) {
    if (form.Visible() && !BlockedByModal(&form)) form.Close();
}

void Moved(Form& form, Point topLeft) { form.SetBounds(topLeft.x, topLeft.y, form.Width(), form.Height()); }

void ScrollBarMoved(ScrollBar& bar, int position) { bar.SetPosition(position); }

void EditTyped(Edit& edit, std::string_view text) { edit.SetText(std::string(text)); }

void MemoTyped(Memo& memo, std::string_view text) { memo.SetText(std::string(text)); }

void MenuChosen(MenuItem& item) {
    if (item.OnClick) item.OnClick();
}

void TimerTick(Timer& timer) {
    if (timer.Enabled() && timer.OnTimer) timer.OnTimer();
}

Control* CaptureControl() { return State().capture; }

void FormHidden(Form& form) {
    PointerState& s = State();
    if (s.capture && s.capture->OwnerForm() == &form) s.capture = nullptr;
    if (s.hover && s.hover->OwnerForm() == &form) SetHover(nullptr);
}

void ForgetControl(const Control& control) {
    PointerState& s = State();
    if (s.capture == &control) s.capture = nullptr;
    if (s.hover == &control) s.hover = nullptr;
}

}  // namespace tk
