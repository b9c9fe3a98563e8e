#pragma once

#include "toolkit/controls/control.h"

namespace tk {

// A filled rectangle or rounded rectangle, or an outline alone (Frame) that leaves what lies below it
// to show inside.
enum class ShapeKind { Rectangle, RoundRect, Frame };

// A figure with a one-pixel outline.
class Shape : public GraphicControl {
public:
    [[nodiscard]] ColourValue BrushColour() const { return brush_; }
    void SetBrushColour(ColourValue colour);
    [[nodiscard]] ColourValue PenColour() const { return pen_; }
    void SetPenColour(ColourValue colour);
    void SetKind(ShapeKind kind, Size ellipse = {});

    void Paint(Canvas& canvas) override;

private:
    ColourValue brush_ = kWhite;
    ColourValue pen_ = kBlack;
    ShapeKind kind_ = ShapeKind::Rectangle;
    Size ellipse_;
};

}  // namespace tk
