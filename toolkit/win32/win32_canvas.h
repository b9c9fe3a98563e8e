#pragma once

#include <optional>

#include "toolkit/drawing/canvas.h"
#include "toolkit/screen/win32/win32_dib.h"

namespace tk::win32 {

class Win32Fonts;

// The model's canvas over a DIB section, drawing logical pixels at `ratio` screen pixels each
// (window_scale.h): pixel primitives are drawn by the reference renderer (so they match the model's
// rasterisation exactly), each logical pixel then made the screen pixels it covers; pictures are
// stretched by the same renderer straight onto the screen pixels, so a picture of the screen's own
// pixels lands on them one for one; text goes through GDI with the real fonts at the larger size.
class Win32Canvas final : public Canvas {
public:
    Win32Canvas(Dib& target, Win32Fonts& fonts, double ratio);

    void SetViewport(Point origin, Rect clip) override;
    void FillRect(const Rect& r, ColourValue colour) override;
    void FrameRect(const Rect& r, ColourValue colour) override;
    void Line(Point from, Point to, ColourValue colour) override;
    void FillPolygon(const std::vector<Point>& points, ColourValue colour) override;
    void RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                    std::optional<ColourValue> transparent = std::nullopt) override;
    void Text(Point at, std::string_view text, const Font& font) override;

    // The surface pixels that `extent` (logical, origin coordinates) covers within the clip.
    [[nodiscard]] Rect Touched(const Rect& extent) const;
    [[nodiscard]] double Ratio() const { return ratio_; }

private:
    template <class Draw>
    void DrawExact(const Rect& extent, Draw draw);
    // Writes what was drawn into `scratch` to the surface pixels of `box`: pixel x, y of the surface
    // takes the scratch's pixel column(x), row(y).
    template <class Column, class Row>
    void CopyDrawn(const Bitmap& scratch, const Rect& box, Column column, Row row);

    Dib& target_;
    Win32Fonts& fonts_;
    double ratio_;
    Point origin_;  // logical
    Rect clip_;     // in surface pixels
};

}  // namespace tk::win32
