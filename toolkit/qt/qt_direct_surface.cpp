#include "toolkit/qt/qt_direct_surface.h"

#include <QFontMetrics>
#include <algorithm>

#include "toolkit/application.h"
#include "toolkit/drawing/bitmap_canvas.h"
#include "toolkit/extent.h"
#include "toolkit/qt/qt_canvas.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_fonts.h"
#include "toolkit/qt/qt_x11.h"
#include "toolkit/screen/desktop.h"
#include "toolkit/screen/screen_choice.h"

namespace tk::qt {

DirectSurface::DirectSurface(QWidget& widget, const QtFonts& fonts)
    : widget_(widget), fonts_(fonts), put_(widget) {
    // Only where the X server's root shows the screen: on Xwayland it shows nothing, and the screen
    // comes from the compositor, through the source.
    if (xcb_connection_t* connection = X11Connection();
        connection && ChosenScreenKind(true) == ScreenKind::X11)
        stretch_ = std::make_unique<x11::X11ScreenStretch>(connection);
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
    {
        QPainter painter(&Overlay());
        QtCanvas canvas(painter, fonts_);
        canvas.SetViewport(origin_, clip_);
        draw(canvas);
    }
    Touched(touched);
}

QImage& DirectSurface::Overlay() {
    if (overlay_.isNull()) {
        overlay_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
        overlay_.fill(Qt::transparent);
    }
    return overlay_;
}

void DirectSurface::Touched(const QRect& area) {
    drawn_ |= area;
    if (!put_.Put(overlay_, area, WindowPut::Opaque::Scan)) widget_.update(area);
}

// A plain fill (the magnifier's frame, three lines a tick) is written straight into the overlay and
// asked of the X server as a fill, not as pixels.
void DirectSurface::FillRect(const Rect& r, ColourValue colour) {
    const QRect touched = ToQRect(r.Intersect(clip_).Offset(origin_.x, origin_.y)) & QRect({}, size_);
    if (touched.isEmpty()) return;
    QImage& overlay = Overlay();
    const QRgb pixel = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    for (int y = touched.top(); y <= touched.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(overlay.scanLine(y));
        std::fill(line + touched.left(), line + touched.right() + 1, pixel);
    }
    drawn_ |= touched;
    if (!put_.Fill(touched, pixel)) widget_.update(touched);
}

void DirectSurface::FrameRect(const Rect& r, ColourValue colour) {
    DrawPrimitive(r, [&](Canvas& c) { c.FrameRect(r, colour); });
}

void DirectSurface::Line(Point from, Point to, ColourValue colour) {
    if (const std::optional<Rect> span = StraightSpan(from, to)) {
        FillRect(*span, colour);
        return;
    }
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
    if (transparent || dest.Empty() || source.Empty()) {
        DrawPrimitive(dest, [&](Canvas& c) { c.DrawBitmap(dest, bitmap, source, transparent); });
        return;
    }
    // An opaque stretch (the magnifier's picture, a hundred times a second) is written straight into
    // the overlay's pixels, by the reference canvas's arithmetic.
    const Rect onSurface = dest.Offset(origin_.x, origin_.y);
    const QRect touched = ToQRect(dest.Intersect(clip_).Offset(origin_.x, origin_.y)) & QRect({}, size_);
    const Rect from = source.Intersect(bitmap.Bounds());
    if (touched.isEmpty() || from != source) {
        DrawPrimitive(dest, [&](Canvas& c) { c.DrawBitmap(dest, bitmap, source); });
        return;
    }
    columns_.resize(static_cast<std::size_t>(touched.width()));
    for (int x = touched.left(); x <= touched.right(); ++x)
        columns_[static_cast<std::size_t>(x - touched.left())] =
            StretchedSource(x - onSurface.left, source.left, source.Width(), dest.Width());
    uchar* bits = Overlay().bits();
    for (int y = touched.top(); y <= touched.bottom(); ++y) {
        const ColourValue* row =
            bitmap.Row(StretchedSource(y - onSurface.top, source.top, source.Height(), dest.Height()));
        auto* line =
            reinterpret_cast<QRgb*>(bits + static_cast<std::ptrdiff_t>(y) * overlay_.bytesPerLine()) +
            touched.left();
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const ColourValue c = row[columns_[i]];
            line[i] = qRgb(RedOf(c), GreenOf(c), BlueOf(c));
        }
    }
    drawn_ |= touched;
    if (!put_.Put(overlay_, touched, WindowPut::Opaque::Known)) widget_.update(touched);
}

// The X server stretches the screen onto the window itself, a hundred times a second for the magnifier,
// where it can: on a plain screen, into the window's own pixels, and from pixels that monitors show.
void DirectSurface::DrawScreen(const Rect& dest, const Rect& source) {
    const Rect onSurface = dest.Offset(origin_.x, origin_.y);
    const bool whole =
        dest.Intersect(clip_) == dest && ToQRect(onSurface) == (ToQRect(onSurface) & QRect({}, size_));
    if (stretch_ && whole && widget_.isVisible() && widget_.devicePixelRatioF() == 1.0 &&
        Uncovered(source, App().GetScreen().Monitors()).empty() &&
        stretch_->Draw(static_cast<std::uint32_t>(widget_.internalWinId()), onSurface, source)) {
        // Nothing of the picture is kept: a repaint shows the ground there until the next one.
        const QRect kept = ToQRect(onSurface) & drawn_;
        for (int y = kept.top(); y <= kept.bottom() && !overlay_.isNull(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(overlay_.scanLine(y));
            std::fill(line + kept.left(), line + kept.right() + 1, QRgb{0});
        }
        return;
    }
    Canvas::DrawScreen(dest, source);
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
