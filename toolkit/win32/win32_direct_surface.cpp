#include "toolkit/win32/win32_direct_surface.h"

#include "toolkit/extent.h"
#include "toolkit/win32/win32_fonts.h"

namespace tk::win32 {

DirectSurface::DirectSurface(HWND window, Dib& back, Win32Fonts& fonts, double ratio)
    : window_(window), back_(back), fonts_(fonts), canvas_(back, fonts, ratio) {}

void DirectSurface::SetViewport(Point origin, Rect clip) { canvas_.SetViewport(origin, clip); }

void DirectSurface::Show(const Rect& extent) {
    const Rect box = canvas_.Touched(extent);
    if (box.Empty()) return;
    const HDC dc = GetDC(window_);
    BitBlt(dc, box.left, box.top, box.Width(), box.Height(), back_.Dc(), box.left, box.top, SRCCOPY);
    ReleaseDC(window_, dc);
}

void DirectSurface::FillRect(const Rect& r, ColourValue colour) {
    canvas_.FillRect(r, colour);
    Show(r);
}

void DirectSurface::FrameRect(const Rect& r, ColourValue colour) {
    canvas_.FrameRect(r, colour);
    Show(r);
}

void DirectSurface::Line(Point from, Point to, ColourValue colour) {
    canvas_.Line(from, to, colour);
    Show(LineExtent(from, to));
}

void DirectSurface::FillPolygon(const std::vector<Point>& points, ColourValue colour) {
    canvas_.FillPolygon(points, colour);
    Show(PolygonExtent(points));
}

void DirectSurface::RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) {
    canvas_.RoundRect(r, ellipse, fill, outline);
    Show(r);
}

void DirectSurface::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                               std::optional<ColourValue> transparent) {
    canvas_.DrawBitmap(dest, bitmap, source, transparent);
    Show(dest);
}

void DirectSurface::Text(Point at, std::string_view text, const Font& font) {
    canvas_.Text(at, text, font);
    const Size extent = fonts_.TextExtent(font, text, canvas_.Ratio());
    Show(Rect::FromBounds(at.x, at.y, extent.width, extent.height));
}

}  // namespace tk::win32
