#include "toolkit/win32/win32_canvas.h"

#include <algorithm>
#include <vector>

#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/extent.h"
#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

// Marks the pixels the reference canvas leaves untouched; no colour value has its top byte set.
constexpr ColourValue kUndrawn = 0xFF000000u;

}  // namespace

Win32Canvas::Win32Canvas(Dib& target, Win32Fonts& fonts, double ratio)
    : target_(target), fonts_(fonts), ratio_(ratio), clip_(target.Bounds()) {}

void Win32Canvas::SetViewport(Point origin, Rect clip) {
    origin_ = origin;
    clip_ = ScaledRect(clip.Offset(origin.x, origin.y), ratio_).Intersect(target_.Bounds());
}

Rect Win32Canvas::Touched(const Rect& extent) const {
    return ScaledRect(extent.Offset(origin_.x, origin_.y), ratio_).Intersect(clip_);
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
    const Rect box = Touched(dest);
    if (box.Empty()) return;
    const Rect pixels = ScaledRect(dest.Offset(origin_.x, origin_.y), ratio_);
    Bitmap scratch(box.Width(), box.Height(), kUndrawn);
    BitmapCanvas reference(scratch);
    reference.SetViewport({-box.left, -box.top}, box);
    reference.DrawBitmap(pixels, bitmap, source, transparent);
    CopyDrawn(
        scratch, box, [&](int x) { return x - box.left; }, [&](int y) { return y - box.top; });
}

void Win32Canvas::Text(Point at, std::string_view text, const Font& font) {
    if (text.empty() || clip_.Empty()) return;
    const HDC dc = target_.Dc();
    const HRGN clip = CreateRectRgn(clip_.left, clip_.top, clip_.right, clip_.bottom);
    SelectClipRgn(dc, clip);
    DeleteObject(clip);
    const HGDIOBJ previous = SelectObject(dc, fonts_.Get(font, ratio_));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, font.colour);  // a model colour is a COLORREF
    SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const std::wstring wide = Widen(text);
    TextOutW(dc, ScaledEdge(at.x + origin_.x, ratio_), ScaledEdge(at.y + origin_.y, ratio_), wide.c_str(),
             static_cast<int>(wide.size()));
    SelectObject(dc, previous);
    SelectClipRgn(dc, nullptr);
    GdiFlush();
}

template <class Draw>
void Win32Canvas::DrawExact(const Rect& extent, Draw draw) {
    const Rect box = Touched(extent);
    if (box.Empty()) return;
    // Drawn in logical pixels, each then copied to the surface pixels it covers.
    const Rect area = LogicalAreaOf(box, ratio_);
    Bitmap scratch(area.Width(), area.Height(), kUndrawn);
    BitmapCanvas reference(scratch);
    reference.SetViewport({origin_.x - area.left, origin_.y - area.top}, area.Offset(-origin_.x, -origin_.y));
    draw(reference);
    CopyDrawn(
        scratch, box, [&](int x) { return LogicalPixelOf(x, ratio_) - area.left; },
        [&](int y) { return LogicalPixelOf(y, ratio_) - area.top; });
}

template <class Column, class Row>
void Win32Canvas::CopyDrawn(const Bitmap& scratch, const Rect& box, Column column, Row row) {
    std::vector<int> columns(static_cast<std::size_t>(box.Width()));
    for (int x = 0; x < box.Width(); ++x) columns[static_cast<std::size_t>(x)] = column(box.left + x);
    GdiFlush();
    for (int y = box.top; y < box.bottom; ++y) {
        const ColourValue* from = scratch.Row(row(y));
        std::uint32_t* to = target_.Row(y) + box.left;
        for (int x = 0; x < box.Width(); ++x)
            if (const ColourValue c = from[columns[static_cast<std::size_t>(x)]]; c != kUndrawn)
                to[x] = ToDibPixel(c);
    }
}

}  // namespace tk::win32
