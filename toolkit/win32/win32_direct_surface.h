#pragma once

#include "toolkit/screen/win32/win32_api.h"
#include "toolkit/win32/win32_canvas.h"

namespace tk::win32 {

// Draws straight onto a window: into its back buffer, shown at once. The window's next repaint
// covers it again, as the model expects.
class DirectSurface final : public Canvas {
public:
    DirectSurface(HWND window, Dib& back, Win32Fonts& fonts, double ratio);
    [[nodiscard]] double Ratio() const { return canvas_.Ratio(); }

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
    // Copies the part of the back buffer that `extent` (logical, origin coordinates) covers to the
    // window.
    void Show(const Rect& extent);

    HWND window_;
    Dib& back_;
    Win32Fonts& fonts_;
    Win32Canvas canvas_;
};

}  // namespace tk::win32
