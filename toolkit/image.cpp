#include "toolkit/image.h"

#include "toolkit/canvas.h"

namespace tk {

void Image::SetPicture(Bitmap picture) {
    picture_ = std::move(picture);
    Invalidate();
}

Bitmap& Image::Surface() {
    if (picture_.Empty()) picture_ = Bitmap(Width(), Height(), kWhite);
    return picture_;
}

void Image::SetStretch(bool stretch) {
    stretch_ = stretch;
    Invalidate();
}

void Image::SetCenter(bool center) {
    center_ = center;
    Invalidate();
}

void Image::SetTransparentColour(std::optional<ColourValue> colour) {
    transparent_ = colour;
    Invalidate();
}

void Image::Paint(Canvas& canvas) {
    if (picture_.Empty()) return;
    const Size natural = picture_.LogicalSize();
    Rect dest = Rect::FromBounds(0, 0, natural.width, natural.height);
    if (stretch_) {
        dest = ClientRect();
    } else if (center_) {
        dest = dest.Offset((Width() - natural.width) / 2, (Height() - natural.height) / 2);
    }
    canvas.DrawBitmap(dest, picture_, picture_.Bounds(), transparent_);
}

}  // namespace tk
