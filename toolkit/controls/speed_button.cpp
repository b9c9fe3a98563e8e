#include "toolkit/controls/speed_button.h"

#include "toolkit/application.h"
#include "toolkit/drawing/canvas.h"

namespace tk {

namespace {
constexpr ColourValue kHighlight = kWhite;
constexpr ColourValue kShadow = Rgb(128, 128, 128);
constexpr ColourValue kDownGround = Rgb(250, 250, 250);
}  // namespace

void SpeedButton::SetGlyph(Bitmap glyph) {
    glyph_ = std::move(glyph);
    Invalidate();
}

void SpeedButton::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Invalidate();
}

void SpeedButton::SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    if (down_ && group_ != 0 && Parent()) {
        for (Control* c : Parent()->Children()) {
            auto* other = dynamic_cast<SpeedButton*>(c);
            if (other && other != this && other->group_ == group_) other->SetDown(false);
        }
    }
    Invalidate();
}

void SpeedButton::MouseDown(MouseButton button, ShiftState shift, Point p) {
    if (button == MouseButton::Left) {
        tracking_ = true;
        pressed_ = true;
        Invalidate();
    }
    GraphicControl::MouseDown(button, shift, p);
}

void SpeedButton::MouseMove(ShiftState shift, Point p) {
    if (tracking_) {
        const bool over = ClientRect().Contains(p);
        if (over != pressed_) {
            pressed_ = over;
            Invalidate();
        }
    }
    GraphicControl::MouseMove(shift, p);
}

void SpeedButton::MouseUp(MouseButton button, ShiftState shift, Point p) {
    if (button == MouseButton::Left && tracking_) {
        tracking_ = false;
        pressed_ = false;
        Invalidate();
    }
    GraphicControl::MouseUp(button, shift, p);
}

void SpeedButton::MouseEnter() {
    hot_ = true;
    Invalidate();
}

void SpeedButton::MouseLeave() {
    hot_ = false;
    Invalidate();
}

void SpeedButton::Click() {
    if (group_ != 0) SetDown(true);
    GraphicControl::Click();
}

void SpeedButton::Paint(Canvas& canvas) {
    const Rect r = ClientRect();
    const bool sunken = pressed_ || down_;
    if (down_ && !pressed_) canvas.FillRect(r, kDownGround);
    if (sunken || hot_) {
        const ColourValue topLeft = sunken ? kShadow : kHighlight;
        const ColourValue bottomRight = sunken ? kHighlight : kShadow;
        canvas.Line({r.left, r.bottom - 1}, {r.left, r.top}, topLeft);
        canvas.Line({r.left, r.top}, {r.right - 1, r.top}, topLeft);
        canvas.Line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, bottomRight);
        canvas.Line({r.right - 1, r.bottom - 1}, {r.left - 1, r.bottom - 1}, bottomRight);
    }
    const int shift = sunken ? 1 : 0;
    if (!glyph_.Empty()) {
        const int x = (r.Width() - glyph_.Width() + 1) / 2 + shift;
        const int y = (r.Height() - glyph_.Height() + 1) / 2 + shift;
        canvas.DrawBitmap(glyph_.Bounds().Offset(x, y), glyph_, glyph_.Bounds(),
                          glyph_.Pixel(0, glyph_.Height() - 1));
    }
    if (!caption_.empty()) {
        const Size extent = TextExtent(GetFont(), caption_);
        canvas.Text({(r.Width() - extent.width) / 2 + shift, (r.Height() - extent.height) / 2 + shift},
                    caption_, GetFont());
    }
}

}  // namespace tk
