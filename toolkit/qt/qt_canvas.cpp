#include "toolkit/qt/qt_canvas.h"

#include <QFontMetrics>
#include <algorithm>

#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/extent.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/screen/pixel_ratio.h"

namespace tk::qt {

namespace {

// Marks the pixels the reference canvas leaves untouched; no colour value has its top byte set.
constexpr ColourValue kUndrawn = 0xFF000000u;

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, const QtFonts& fonts, NativePictures* natives)
    : painter_(painter), fonts_(fonts), natives_(natives) {}

void QtCanvas::Covered(const Rect& extent) {
    if (!natives_) return;
    Rect on = extent.Offset(origin_.x, origin_.y);
    if (clip_) on = on.Intersect(*clip_);
    if (!on.Empty()) natives_->Cover(on);
}

void QtCanvas::SetViewport(Point origin, Rect clip) {
    origin_ = origin;
    clip_ = clip.Offset(origin.x, origin.y);
    painter_.setClipRect(ToQRect(*clip_));
}

void QtCanvas::FillRect(const Rect& r, ColourValue colour) {
    if (r.Empty()) return;
    Covered(r);
    painter_.fillRect(ToQRect(r.Offset(origin_.x, origin_.y)), ToQColor(colour));
}

void QtCanvas::FrameRect(const Rect& r, ColourValue colour) {
    if (r.Empty()) return;
    FillRect({r.left, r.top, r.right, r.top + 1}, colour);
    FillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    FillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    FillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

void QtCanvas::Line(Point from, Point to, ColourValue colour) {
    if (from == to) return;
    // Straight lines are spans: fill them at once, leaving out the end point.
    if (const std::optional<Rect> span = StraightSpan(from, to)) {
        FillRect(*span, colour);
    } else {
        DrawExact(LineExtent(from, to), [&](Canvas& c) { c.Line(from, to, colour); });
    }
}

void QtCanvas::FillPolygon(const std::vector<Point>& points, ColourValue colour) {
    DrawExact(PolygonExtent(points), [&](Canvas& c) { c.FillPolygon(points, colour); });
}

void QtCanvas::RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) {
    DrawExact(r, [&](Canvas& c) { c.RoundRect(r, ellipse, fill, outline); });
}

void QtCanvas::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                          std::optional<ColourValue> transparent) {
    if (!transparent) {
        const Rect on = dest.Offset(origin_.x, origin_.y);
        const bool whole = !clip_ || on.Intersect(*clip_) == on;
        const bool native = natives_ && bitmap.NativePicture() && source == bitmap.Bounds() &&
                            dest.Width() == source.Width() && dest.Height() == source.Height();
        // A part repainted (the picker's swatch) stays the window system's where it shows the picture
        // already: painting it here would bring the whole picture over for a few pixels.
        if (native && !whole && natives_->Showing(bitmap, on) && natives_->Show(bitmap, on)) return;
        const bool shown = native && natives_->Show(bitmap, on);
        if (shown && whole) return;
        // A picture of the screen's own pixels lands on them one for one. Where the window system
        // shows it and only a part repaints, the pixels painted here are what the holes for things
        // painted over the picture show; they make no hole themselves.
        for (const double ratio : {1.0, painter_.device()->devicePixelRatio()}) {
            const Rect pixels = PixelsOf(dest.Offset(-dest.left, -dest.top), ratio);
            if (pixels.Width() == source.Width() && pixels.Height() == source.Height()) {
                DrawUnscaled(dest, bitmap, source, ratio, !shown);
                return;
            }
        }
    }
    DrawExact(dest, [&](Canvas& c) { c.DrawBitmap(dest, bitmap, source, transparent); });
}

// An opaque copy with one of its pixels to each logical or device pixel needs no reference
// rendering: only the visible part is converted (the picker's full-screen snapshot repaints a
// swatch at a time).
void QtCanvas::DrawUnscaled(const Rect& dest, const Bitmap& bitmap, const Rect& source, double ratio,
                            bool covers) {
    const QPaintDevice* device = painter_.device();
    Rect box = dest.Offset(origin_.x, origin_.y).Intersect({0, 0, device->width(), device->height()});
    if (clip_) box = box.Intersect(*clip_);
    const Rect at = box.Offset(-dest.left - origin_.x, -dest.top - origin_.y);  // in dest
    const Rect from = PixelsOf(at, ratio).Offset(source.left, source.top).Intersect(bitmap.Bounds());
    if (from.Empty()) return;
    if (covers) Covered(dest);
    QImage part = ViewAsQImage(bitmap, from);
    part.setDevicePixelRatio(ratio);
    painter_.drawImage(QPointF(dest.left + origin_.x + (from.left - source.left) / ratio,
                               dest.top + origin_.y + (from.top - source.top) / ratio),
                       part);
}

void QtCanvas::Text(Point at, std::string_view text, const Font& font) {
    if (text.empty()) return;
    const QFont qfont = fonts_.ToQFont(font);
    const QFontMetrics metrics(qfont);
    if (natives_)
        Covered(FromQRect(metrics.boundingRect(ToQString(text)).translated(at.x, at.y + metrics.ascent())));
    painter_.setFont(qfont);
    painter_.setPen(ToQColor(font.colour));
    painter_.drawText(QPoint(at.x + origin_.x, at.y + origin_.y + metrics.ascent()), ToQString(text));
}

template <class Draw>
void QtCanvas::DrawExact(const Rect& extent, Draw draw) {
    const QPaintDevice* device = painter_.device();
    Rect box = extent.Offset(origin_.x, origin_.y).Intersect({0, 0, device->width(), device->height()});
    if (clip_) box = box.Intersect(*clip_);
    if (box.Empty()) return;
    Covered(box.Offset(-origin_.x, -origin_.y));
    Bitmap scratch(box.Width(), box.Height(), kUndrawn);
    BitmapCanvas reference(scratch);
    reference.SetViewport({origin_.x - box.left, origin_.y - box.top}, box.Offset(-origin_.x, -origin_.y));
    draw(reference);
    painter_.drawImage(QPoint(box.left, box.top), ToQImageWithHoles(scratch, kUndrawn));
}

}  // namespace tk::qt
