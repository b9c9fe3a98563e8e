#pragma once

#include <optional>

#include "toolkit/drawing/canvas.h"
#include "toolkit/screen/win32/win32_dib.h"

namespace tk::win32 {

class Win32Fonts;

// The model's canvas over a DIB section: pixel primitives are drawn by the reference renderer
// (so they match the model's rasterisation exactly) and written into the DIB; text goes
// through GDI with the real fonts.
class Win32Canvas final : public Canvas {
public:
    Win32Canvas(Dib& target, Win32Fonts& fonts);

    void SetViewport(Point origin, Rect clip) override;
    void FillRect(const Rect& r, ColourValue colour) override;
    void FrameRect(const Rect& r, ColourValue colour) override;
    void Line(Point from, Point to, ColourValue colour) override;
    void FillPolygon(const std::vector<Point>& points, ColourValue colour) override;
    void RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) override;
    void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                    std::optional<ColourValue> transparent = std::nullopt) override;
    void Text(Point at, std::string_view text, const Font& font) override;

    // The part of the surface that `extent` (origin coordinates) covers within the clip.
    [[nodiscard]] Rect Touched(const Rect& extent) const;

private:
    template <class Draw>
    void DrawExact(const Rect& extent, Draw draw);

    Dib& target_;
    Win32Fonts& fonts_;
    Point origin_;
    Rect clip_;  // in surface coordinates
};

}  // namespace tk::win32
