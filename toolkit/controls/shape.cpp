#include "toolkit/controls/shape.h"

#include "toolkit/drawing/canvas.h"

namespace tk {

void Shape::SetBrushColour(ColourValue colour) {
    if (colour == brush_) return;
    brush_ = colour;
    Invalidate();
}

void Shape::SetPenColour(ColourValue colour) {
    if (colour == pen_) return;
    pen_ = colour;
    Invalidate();
}

void Shape::SetKind(ShapeKind kind, Size ellipse) {
    kind_ = kind;
    ellipse_ = ellipse;
    Invalidate();
}

void Shape::Paint(Canvas& canvas) {
    if (kind_ == ShapeKind::RoundRect) {
        canvas.RoundRect(ClientRect(), ellipse_, brush_, pen_);
        return;
    }
    if (kind_ == ShapeKind::Frame) {
        canvas.FrameRect(ClientRect(), pen_);
        return;
    }
    canvas.FillRect(ClientRect(), brush_);
    canvas.FrameRect(ClientRect(), pen_);
}

}  // namespace tk
