#pragma once

#include "toolkit/controls/control.h"

namespace tk {

enum class ShapeKind { Rectangle, RoundRect };

// A filled figure with a one-pixel outline.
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
