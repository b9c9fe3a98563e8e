#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/colour.h"
#include "toolkit/drawing/bitmap.h"
#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"

namespace tk {

// A drawing surface. Coordinates are relative to the current origin and every
// primitive is clipped to the current clip rectangle (given in origin coordinates).
class Canvas {
public:
    virtual ~Canvas() = default;

    // Moves the origin to `origin` (in surface coordinates) and clips to `clip` (origin coordinates).
    virtual void SetViewport(Point origin, Rect clip) = 0;

    virtual void FillRect(const Rect& r, ColourValue colour) = 0;
    // A one-pixel outline just inside r.
    virtual void FrameRect(const Rect& r, ColourValue colour) = 0;
    // A one-pixel line covering `from` and stopping one pixel before `to`.
    virtual void Line(Point from, Point to, ColourValue colour) = 0;
    // A polygon filled by the winding rule.
    virtual void FillPolygon(const std::vector<Point>& points, ColourValue colour) = 0;
    // A rectangle with corners rounded by an ellipse of the given size, filled and outlined.
    virtual void RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) = 0;
    // Copies `source` of `bitmap` onto `dest`, stretched by repeating pixels (no smoothing).
    // Pixels of the colour `transparent`, when given, are left undrawn.
    virtual void DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                            std::optional<ColourValue> transparent = std::nullopt) = 0;
    // Text with its top-left corner at `at`, on a transparent ground.
    virtual void Text(Point at, std::string_view text, const Font& font) = 0;
    // Copies the live screen pixels `source` (the screen's own pixels) onto `dest`, stretched as
    // DrawBitmap stretches; pixels no monitor shows are black. By default they are read and drawn;
    // a canvas whose window system can copy them itself does so.
    virtual void DrawScreen(const Rect& dest, const Rect& source);
};

}  // namespace tk
