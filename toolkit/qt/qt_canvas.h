#pragma once

#include <QPainter>
#include <vector>

#include "toolkit/canvas.h"

namespace tk::qt {

class QtFonts;

// A canvas over a QPainter. Shapes come out pixel for pixel as on tk::BitmapCanvas, the
// reference the model's tests count against; text uses the mapped real fonts.
class QtCanvas final : public Canvas {
public:
    // Draws with `painter`, which must outlive the canvas; starts with no offset and no clip.
    QtCanvas(QPainter& painter, const QtFonts& fonts);

    void SetViewport(Point origin, Rect clip) override;
    void FillRect(const Rect& r, ColourValue colour) override;
    void FrameRect(const Rect& r, ColourValue colour) override;
    void Line(Point from, Point to, ColourValue colour) override;
    void FillPolygon(const std::vector<Point>& points, ColourValue colour) override;
    void RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                    std::optional<ColourValue> transparent = std::nullopt) override;
    void Text(Point at, std::string_view text, const Font& font) override;

private:
    // Rasterises one primitive with the reference canvas over `extent` (origin coordinates)
    // and lays the pixels it drew onto the painter.
    template <class Draw>
    void DrawExact(const Rect& extent, Draw draw);
    void DrawUnscaled(const Rect& dest, const Bitmap& bitmap, const Rect& source, double ratio);

    QPainter& painter_;
    const QtFonts& fonts_;
    Point origin_;
    std::optional<Rect> clip_;  // in surface coordinates; none until a viewport is set
};

}  // namespace tk::qt
