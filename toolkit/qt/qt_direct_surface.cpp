#include "toolkit/qt/qt_direct_surface.h"

#include <QFontMetrics>

#include "toolkit/extent.h"
#include "toolkit/qt/qt_canvas.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"

namespace tk::qt {

DirectSurface::DirectSurface(QWidget& widget, const QtFonts& fonts)
    : widget_(widget), fonts_(fonts), put_(widget) {
    Resize(widget.size());
}

void DirectSurface::Resize(QSize size) {
    size_ = size;
    overlay_ = QImage();
    drawn_ = QRect();
    SetViewport({0, 0}, Rect::FromBounds(0, 0, size.width(), size.height()));
}

void DirectSurface::PaintOver(QPainter& painter, const QRect& area) const {
    const QRect part = area & drawn_;
    if (!part.isEmpty()) painter.drawImage(part.topLeft(), overlay_, part);
}

void DirectSurface::SetViewport(Point origin, Rect clip) {
    origin_ = origin;
    clip_ = clip;
}

template <class Primitive>
void DirectSurface::DrawPrimitive(const Rect& extent, Primitive draw) {
    const QRect touched = ToQRect(extent.Intersect(clip_).Offset(origin_.x, origin_.y)) & QRect({}, size_);
    if (touched.isEmpty()) return;
    if (overlay_.isNull()) {
        overlay_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
        overlay_.fill(Qt::transparent);
    }
    {
        QPainter painter(&overlay_);
        QtCanvas canvas(painter, fonts_);
        canvas.SetViewport(origin_, clip_);
        draw(canvas);
    }
    drawn_ |= touched;
    if (!put_.Put(overlay_, touched)) widget_.update(touched);
}

void DirectSurface::FillRect(const Rect& r, ColourValue colour) {
    DrawPrimitive(r, [&](Canvas& c) { c.FillRect(r, colour); });
}

void DirectSurface::FrameRect(const Rect& r, ColourValue colour) {
    DrawPrimitive(r, [&](Canvas& c) { c.FrameRect(r, colour); });
}

void DirectSurface::Line(Point from, Point to, ColourValue colour) {
    DrawPrimitive(LineExtent(from, to), [&](Canvas& c) { c.Line(from, to, colour); });
}

void DirectSurface::FillPolygon(const std::vector<Point>& points, ColourValue colour) {
    DrawPrimitive(PolygonExtent(points), [&](Canvas& c) { c.FillPolygon(points, colour); });
}

void DirectSurface::RoundRect(const Rect& r, Size ellipse, ColourValue fill, ColourValue outline) {
    DrawPrimitive(r, [&](Canvas& c) { c.RoundRect(r, ellipse, fill, outline); });
}

void DirectSurface::DrawBitmap(const Rect& dest, const Bitmap& bitmap, const Rect& source,
                               std::optional<ColourValue> transparent) {
    DrawPrimitive(dest, [&](Canvas& c) { c.DrawBitmap(dest, bitmap, source, transparent); });
}

void DirectSurface::Text(Point at, std::string_view text, const Font& font) {
    const QFontMetrics metrics(fonts_.ToQFont(font));
    // The glyphs' ink may reach past the advance (italics), so repaint their bounding box as well.
    const QRect ink = metrics.boundingRect(ToQString(text)).translated(at.x, at.y + metrics.ascent());
    const Size advance = fonts_.TextExtent(font, text);
    const QRect box = ink | QRect(at.x, at.y, advance.width, advance.height);
    DrawPrimitive(FromQRect(box), [&](Canvas& c) { c.Text(at, text, font); });
}

}  // namespace tk::qt
