#include "toolkit/form.h"

#include "toolkit/application.h"
#include "toolkit/canvas.h"
#include "toolkit/dispatch.h"

namespace tk {

Form::Form() {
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

void Form::Show() {
    if (!Visible() && position_ == FormPosition::ScreenCenter) {
        const Size screen = App().GetScreen().ScreenSize();
        SetBounds((screen.width - Width()) / 2, (screen.height - Height()) / 2, Width(), Height());
    }
    SetVisible(true);
    BringToFront();
}

void Form::Hide() { SetVisible(false); }

void Form::Close() {
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == CloseAction::None) return;
    if (App().MainForm() == this) {
        App().Terminate();
        return;
    }
    Hide();
}

void Form::ShowModal() {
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
    mask_ = region.Rasterise({Width(), Height()});
    NotifyPeer(Aspect::Region);
}

Canvas* Form::DirectCanvas() const { return GetPeer() ? GetPeer()->DirectCanvas() : nullptr; }

void Form::Paint(Canvas& canvas) { canvas.FillRect(ClientRect(), Colour()); }

void Form::BoundsChanged(const Rect& old) {
    WinControl::BoundsChanged(old);
    if ((old.Width() != Width() || old.Height() != Height()) && OnResize) OnResize();
}

void Form::VisibilityChanged() {
    WinControl::VisibilityChanged();
    if (Visible()) return;
    FormHidden(*this);
    if (App().ActiveForm() == this) App().SetActiveForm(nullptr);
}

}  // namespace tk
