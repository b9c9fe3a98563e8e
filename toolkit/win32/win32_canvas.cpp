#include "toolkit/win32/win32_canvas.h"

#include <algorithm>

#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/extent.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

// Marks the pixels the reference canvas leaves untouched; no colour value has its top byte set.
constexpr ColourValue kUndrawn = 0xFF000000u;

}  // namespace

Win32Canvas::Win32Canvas(Dib& target, Win32Fonts& fonts)
    : target_(target), fonts_(fonts), clip_(target.Bounds()) {}

void Win32Canvas::SetViewport(Point origin, Rect clip) {
    origin_ = origin;
    clip_ = clip.Offset(origin.x, origin.y).Intersect(target_.Bounds());
}

Rect Win32Canvas::Touched(const Rect& extent) const {
    return extent.Offset(origin_.x, origin_.y).Intersect(clip_);
}

void Win32Canvas::FillRect(const Rect& r, ColourValue colour) {
    const Rect box = Touched(r);
    if (box.Empty()) return;
    GdiFlush();
    const std::uint32_t pixel = ToDibPixel(colour);
    for (int y = box.top; y < box.bottom; ++y)
        std::fill(target_.Row(y) + box.left, target_.Row(y) + box.right, pixel);
}

void Win32Canvas::FrameRect(const Rect& r, ColourValue colour) {
    if (r.Empty()) return;
    FillRect({r.left, r.top, r.right, r.top + 1}, colour);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void Win32Canvas::Line(Point from, Point to, ColourValue colour) {
    DrawExact(LineExtent(from, to), [&](Canvas& c) { c.Line(from, to, colour); });
}

void Win32Canvas::FillPolygon(const std::vector<Point>& points, ColourValue colour) {
    DrawExact(PolygonExtent(points), [&](Canvas& c) { c.FillPolygon(points, colour); });
}

void Win32Canvas::RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) {
    DrawExact(r, [&](Canvas& c) { c.RoundRect(r, ellipse, fill, outline); });
}

void Win32Canvas::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                             std::optional<ColourValue> transparent) {
    DrawExact(dest, [&](Canvas& c) { c.DrawBitmap(dest, bitmap, source, transparent); });
}

void Win32Canvas::Text(Point at, std::string_view text, const Font& font) {
    if (text.empty() || clip_.Empty()) return;
    const HDC dc = target_.Dc();
    const HRGN clip = CreateRectRgn(clip_.left, clip_.top, clip_.right, clip_.bottom);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    const HGDIOBJ previous = SelectObject(dc, fonts_.Get(font));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, font.colour);  // a model colour is a COLORREF
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const std::wstring wide = Widen(text);
    TextOutW(dc, at.x + origin_.x, at.y + origin_.y, wide.c_str(), static_cast<int>(wide.size()));
    SelectObject(dc, previous);
    SelectClipRgn(dc, nullptr);
    GdiFlush();
}

template <class Draw>
void Win32Canvas::DrawExact(const Rect& extent, Draw draw) {
    const Rect box = Touched(extent);
    if (box.Empty()) return;
    Bitmap scratch(box.Width(), box.Height(), kUndrawn);
    BitmapCanvas reference(scratch);
    reference.SetViewport({origin_.x - box.left, origin_.y - box.top}, box.Offset(-origin_.x, -origin_.y));
    draw(reference);
    GdiFlush();
    for (int y = 0; y < scratch.Height(); ++y) {
        const ColourValue* from = scratch.Row(y);
        std::uint32_t* to = target_.Row(box.top + y) + box.left;
        for (int x = 0; x < scratch.Width(); ++x)
            if (from[x] != kUndrawn) to[x] = ToDibPixel(from[x]);
    }
}

}  // namespace tk::win32
