/*
 * Gives a windowed control the behaviour of a top-level window: showing, closing, modal runs, one
 * focused control and a tab order. Show and Hide go through SetVisible, whose VisibilityChanged
 * hook picks a first focus or withdraws the hidden form from input and from being active. Clicks,
 * Tab and program calls meet in FocusControl, which keeps activeControl_ and tells the peers.
 */
#include "toolkit/controls/form.h"

#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/dispatch.h"
#include "toolkit/drawing/canvas.h"

namespace tk {

namespace {

// The screen frozen for as long as it lives, when `frozen`.
class FrozenScreen {
public:
    explicit FrozenScreen(bool frozen) : frozen_(frozen) {
        if (frozen_) App().GetScreen().Freeze(App().GetScreen().DesktopPixels());
    }
    ~FrozenScreen() {
        // Tied to the scope, so the screen thaws on every way out of Show, an exception included.
        if (frozen_) App().GetScreen().Thaw();
    }
    // A copy would thaw the screen a second time.
    FrozenScreen(const FrozenScreen&) = delete;
    FrozenScreen& operator=(const FrozenScreen&) = delete;

private:
    bool frozen_;
};

}  // namespace

Form::Form() {
    // A control starts out visible, but a form waits for Show, which centres it only while it is
    // still hidden.
    SetVisible(false);
    SetColour(kButtonFace);
}

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    NotifyPeer(Aspect::Text);
}

void Form::SetBorderless(bool borderless) {
    borderless_ = borderless;
    NotifyPeer(Aspect::Style);
}

void Form::SetStayOnTop(bool stayOnTop) {
    stayOnTop_ = stayOnTop;
    NotifyPeer(Aspect::Style);
}

void Form::SetBorderIcons(bool shown) {
    borderIcons_ = shown;
    NotifyPeer(Aspect::Style);
}

void Form::SetScreenCover(bool cover) {
    screenCover_ = cover;
    NotifyPeer(Aspect::Style);
}

void Form::SetSoleWindow(bool sole) {
    soleWindow_ = sole;
    NotifyPeer(Aspect::Style);
}

void Form::Show() {
    // A form over the whole screen shows a picture of it taken as it opens: the screen stops changing
    // from the request until the window lies over it, and the picture holds it as it was at the request.
    const FrozenScreen frozen(screenCover_ && !Visible());
    if (!Visible() && position_ == FormPosition::ScreenCenter) {
        // On the main window's monitor, where the user is; the main window itself on the primary.
        const Form* main = App().MainForm();
        const Rect area = main && main != this && main->Visible()
                              ? App().GetScreen().MonitorOf(main->BoundsRect())
                              : App().GetScreen().Primary();
        // A form 400 wide on a monitor spanning 1920 to 3840 lands at 1920 + (1920 - 400) / 2 =
        // 2680.
        SetBounds(area.left + (area.Width() - Width()) / 2, area.top + (area.Height() - Height()) / 2,
                  Width(), Height());
    }
    // Has no effect on a form already visible, which then merely comes to the front.
    SetVisible(true);
    BringToFront();
}

void Form::Hide() { SetVisible(false); }

void Form::Close() {
    CloseAction action = CloseAction::Hide;
    // The handler may change the action, and None keeps the form open; without a handler the form
    // hides.
    if (OnClose) OnClose(action);
    if (action == CloseAction::None) return;
    // Closing the main form ends the application instead of hiding the form.
    if (App().MainForm() == this) {
        App().Terminate();
        return;
    }
    Hide();
}

void Form::ShowModal() {
    // Set before Show, so handlers that run while the form opens already find it modal.
    modal_ = true;
    Show();
    App().GetBackend().RunModal(*this);
    modal_ = false;
}

void Form::BringToFront() {
    if (auto* peer = GetPeer()) peer->BringToFront();
    App().SetActiveForm(this);
}

bool Form::Active() const { return App().ActiveForm() == this; }

int Form::PixelsPerInch() const { return App().GetScreen().PixelsPerInch(); }

void Form::SetRegion(const Region& region) {
    region_ = region;
    // The mask is made for the size the form has at this call.
    mask_ = region.Rasterise({Width(), Height()});
    NotifyPeer(Aspect::Region);
}

Canvas* Form::DirectCanvas() const { return GetPeer() ? GetPeer()->DirectCanvas() : nullptr; }

void Form::FocusControl(WinControl* control, bool byClick) {
    if (control == activeControl_) return;
    // Refuses the form itself, a control of another form and one that cannot take the focus; the
    // present focus then stays. Null passes and hands the focus back to the window.
    if (control && (control == this || control->OwnerForm() != this || !control->CanFocus())) return;
    // Recorded before the notices go out, so a repeated request for the same control from within
    // them ends at the first test.
    activeControl_ = control;
    if (control) {
        control->NotifyPeer(Aspect::Focus);
        control->Entered(byClick);
    } else {
        NotifyPeer(Aspect::Focus);
    }
}

namespace {

// Lists each control before its descendants. A hidden or disabled one drops out with everything on
// it, while one without a tab stop still contributes its children.
void CollectTabStops(WinControl& parent, std::vector<WinControl*>& list) {
    std::vector<WinControl*> windowed;
    for (Control* c : parent.Children())
        if (c->IsWindowed() && c->Visible() && c->Enabled()) windowed.push_back(static_cast<WinControl*>(c));
    // Stable, so siblings with equal tab order keep the order in which they were placed.
    std::ranges::stable_sort(windowed, {}, &WinControl::TabOrder);
    for (WinControl* c : windowed) {
        if (c->TabStop()) list.push_back(c);
        CollectTabStops(*c, list);
    }
}

}  // namespace

std::vector<WinControl*> Form::TabOrderList() {
    std::vector<WinControl*> list;
    if (Visible() && Enabled()) CollectTabStops(*this, list);
    return list;
}

void Form::SelectNext(bool forward) {
    const std::vector<WinControl*> list = TabOrderList();
    if (list.empty()) return;
    const auto n = static_cast<std::ptrdiff_t>(list.size());
    // Equals n when nothing has the focus or the focused control is not in the list; the search
    // then starts from either end.
    const auto at = std::ranges::find(list, activeControl_) - list.begin();
    std::ptrdiff_t next = 0;
    if (at == n) {
        next = forward ? 0 : n - 1;
    } else {
        // Stepping back adds n - 1 to keep the remainder from going negative: from 0 of 4, (0 + 3)
        // % 4 gives 3.
        next = (at + (forward ? 1 : n - 1)) % n;
    }
    FocusControl(list[static_cast<std::size_t>(next)], false);
}

void Form::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Colour()); }

void Form::BoundsChanged(const Rect& old) {
    // Runs first, so OnResize finds the aligned children already in their new places.
    WinControl::BoundsChanged(old);
    if ((old.Width() != Width() || old.Height() != Height()) && OnResize) OnResize();
    if ((old.left != Left() || old.top != Top()) && OnMove) OnMove();
}

void Form::VisibilityChanged() {
    WinControl::VisibilityChanged();
    if (Visible()) {
        // Only when no control is remembered; hiding the form does not drop the focus in the base
        // class, which skips the form itself.
        if (!activeControl_) SelectNext(true);
        return;
    }
    FormHidden(*this);
    // Another form may have become active meanwhile and must keep that state.
    if (App().ActiveForm() == this) App().SetActiveForm(nullptr);
}

}  // namespace tk
