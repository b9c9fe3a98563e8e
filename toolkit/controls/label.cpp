#include "toolkit/controls/label.h"

#include "toolkit/application.h"
#include "toolkit/drawing/canvas.h"

namespace tk {

void Label::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    AdjustSize();
    Invalidate();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void Label::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void Label::SetFont(const Font& font) {
    GraphicControl::SetFont(font);
    AdjustSize();
}

void Label::AdjustSize() {
    if (!autoSize_) return;
    const Size extent = TextExtent(GetFont(), caption_);
    SetBounds(Left(), Top(), extent.width, extent.height);
}

void Label::Paint(Canvas& canvas) {
    if (!transparent_) canvas.FillRect(ClientRect(), Colour());
    canvas.Text({0, 0}, caption_, GetFont());
}

}  // namespace tk
