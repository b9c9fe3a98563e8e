#include "toolkit/controls/image.h"

#include "toolkit/drawing/canvas.h"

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

Rect Image::PictureArea() const {
    if (stretch_) return ClientRect();
    const Size natural = picture_.LogicalSize();
    const Rect dest = Rect::FromBounds(0, 0, natural.width, natural.height);
    if (center_) return dest.Offset((Width() - natural.width) / 2, (Height() - natural.height) / 2);
    return dest;
}

void Image::Paint(Canvas& canvas) {
    if (picture_.Empty()) return;
    canvas.DrawBitmap(PictureArea(), picture_, picture_.Bounds(), transparent_);
}

Rect Image::OpaqueArea() const {
    if (picture_.Empty() || transparent_) return {};
    return PictureArea().Intersect(ClientRect());
}

}  // namespace tk
