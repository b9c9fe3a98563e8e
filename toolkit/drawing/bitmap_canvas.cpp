#include "toolkit/drawing/bitmap_canvas.h"

#include <cstdint>
#include <cstdlib>

#include "toolkit/drawing/fixed_text_metrics.h"
#include "toolkit/drawing/region.h"

namespace tk {

namespace {

[[nodiscard]] bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// One run of pixels of a row, right end exclusive; empty when left >= right.
struct Run {
    int left = 0;
    int right = 0;
    [[nodiscard]] bool Covers(int x) const { return x >= left && x < right; }
};

}  // namespace

void BitmapCanvas::SetViewport(Point origin, Rect clip) {
    origin_ = origin;
    clip_ = clip.Offset(origin.x, origin.y);
}

Rect BitmapCanvas::Clip() const { return clip_ ? clip_->Intersect(target_.Bounds()) : target_.Bounds(); }

void BitmapCanvas::Plot(int x, int y, ColourValue colour) {
    const Point p{x + origin_.x, y + origin_.y};
    if (Clip().Contains(p)) target_.Row(p.y)[p.x] = colour;
}

void BitmapCanvas::FillSurface(const Rect& r, ColourValue colour) {
    for (int y = r.top; y < r.bottom; ++y) {
        ColourValue* row = target_.Row(y);
        for (int x = r.left; x < r.right; ++x) row[x] = colour;
    }
}

void BitmapCanvas::FillRect(const Rect& r, ColourValue colour) {
    FillSurface(r.Offset(origin_.x, origin_.y).Intersect(Clip()), colour);
}

void BitmapCanvas::FrameRect(const Rect& r, ColourValue colour) {
    if (r.Empty()) return;
    FillRect({r.left, r.top, r.right, r.top + 1}, colour);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void BitmapCanvas::Line(Point from, Point to, ColourValue colour) {
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point p = from;
    while (p != to) {
        Plot(p.x, p.y, colour);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            p.y += stepY;
        }
    }
}

void BitmapCanvas::FillPolygon(const std::vector<Point>& points, ColourValue colour) {
    std::vector<Point> onSurface;
    onSurface.reserve(points.size());
    for (Point p : points) onSurface.push_back({p.x + origin_.x, p.y + origin_.y});
    for (const Rect& span : PolygonSpans(onSurface, Clip())) FillSurface(span, colour);
}

void BitmapCanvas::RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) {
    if (r.Empty()) return;
    // The region rule leaves out the last column and row, so grow by one to cover r itself.
    std::vector<Run> rows(static_cast<std::size_t>(r.Height()));
    for (const Rect& span : RoundRectSpans({r.left, r.top, r.right + 1, r.bottom + 1}, ellipse, r)) {
        rows[static_cast<std::size_t>(span.top - r.top)] = {span.left, span.right};
    }
    const auto covered = [&](int x, int y) {
        return y >= r.top && y < r.bottom && rows[static_cast<std::size_t>(y - r.top)].Covers(x);
    };
    // A pixel of the shape with a side neighbour outside it belongs to the outline.
    for (int y = r.top; y < r.bottom; ++y) {
        const Run run = rows[static_cast<std::size_t>(y - r.top)];
        for (int x = run.left; x < run.right; ++x) {
            const bool edge = x == run.left || x == run.right - 1 || !covered(x, y - 1) || !covered(x, y + 1);
            Plot(x, y, edge ? outline : fill);
        }
    }
}

void BitmapCanvas::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                              std::optional<ColourValue> transparent) {
    if (dest.Empty() || source.Empty()) return;
    if (&bitmap == &target_) {
        // Reading pixels already overwritten would smear the copy: read from a snapshot.
        Bitmap snapshot(source.Width(), source.Height());
        for (int y = 0; y < source.Height(); ++y) {
            for (int x = 0; x < source.Width(); ++x)
                snapshot.SetPixel(x, y, bitmap.Pixel(source.left + x, source.top + y));
        }
        DrawBitmap(dest, snapshot, snapshot.Bounds(), transparent);
        return;
    }
    const Rect onSurface = dest.Offset(origin_.x, origin_.y);
    const Rect area = onSurface.Intersect(Clip());
    if (area.Empty()) return;
    std::vector<int> columns(static_cast<std::size_t>(area.Width()));
    for (int x = area.left; x < area.right; ++x) {
        columns[static_cast<std::size_t>(x - area.left)] =
            StretchedSource(x - onSurface.left, source.left, source.Width(), dest.Width());
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const int sourceY = StretchedSource(y - onSurface.top, source.top, source.Height(), dest.Height());
        ColourValue* row = target_.Row(y);
        for (int x = area.left; x < area.right; ++x) {
            const ColourValue c = bitmap.Pixel(columns[static_cast<std::size_t>(x - area.left)], sourceY);
            if (transparent && c == *transparent) continue;
            row[x] = c;
        }
    }
}

void BitmapCanvas::Text(Point at, std::string_view text, const Font& font) {
    const int advance = FixedCharAdvance(font);
    const Size extent = FixedTextExtent(font, text);
    const int boxHeight = extent.height - 2;
    int index = -1;
    for (char c : text) {
        if (!StartsChar(c)) continue;
        ++index;
        if (IsBlank(c)) continue;
        FillRect(Rect::FromBounds(at.x + index * advance, at.y + 1, advance - 1, boxHeight), font.colour);
    }
    if (font.underline) {
        FillRect(Rect::FromBounds(at.x, at.y + extent.height - 1, extent.width, 1), font.colour);
    }
}

}  // namespace tk
