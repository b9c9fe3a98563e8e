#pragma once

#include <QPainter>
#include <vector>

#include "toolkit/drawing/canvas.h"

namespace tk::qt {

class QtFonts;

// Shows pictures that the window system holds by the window system's means instead of painting them,
// and hears of what is painted after them (surface coordinates), which must then show above them.
class NativePictures {
public:
    virtual ~NativePictures() = default;
    // Whether `bitmap`, one for one at `area`, is now shown by the window system.
    [[nodiscard]] virtual bool Show(const Bitmap& bitmap, const Rect& area) = 0;
    // Whether the window system already shows `bitmap` at `area` from an earlier paint.
    [[nodiscard]] virtual bool Showing(const Bitmap& bitmap, const Rect& area) const = 0;
    virtual void Cover(const Rect& area) = 0;
};

// A canvas over a QPainter. Shapes come out pixel for pixel as on tk::BitmapCanvas, the
// reference the model's tests count against; text uses the mapped real fonts.
class QtCanvas final : public Canvas {
public:
    // Draws with `painter`, which must outlive the canvas; starts with no offset and no clip. With
    // `natives`, pictures the window system holds are left to it where it can show them.
    QtCanvas(QPainter& painter, const QtFonts& fonts, NativePictures* natives = nullptr);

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
    // With `covers`, the pixels count as painted over the native pictures.
    void DrawUnscaled(const Rect& dest, const Bitmap& bitmap, const Rect& source, double ratio, bool covers);

    // Tells the native pictures that `extent` (origin coordinates) is painted over.
    void Covered(const Rect& extent);

    QPainter& painter_;
    const QtFonts& fonts_;
    NativePictures* natives_;
    Point origin_;
    std::optional<Rect> clip_;  // in surface coordinates; none until a viewport is set
};

}  // namespace tk::qt
