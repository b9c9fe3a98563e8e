#include "toolkit/qt/qt_cursors.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/qt_screen.h"

namespace tk::qt {

namespace {

constexpr ColourValue kInvert = Rgb(255, 0, 255);
constexpr int kDarkBelow = 128;  // colours other than black and white count as black below this grey
constexpr QRgb kClear = 0;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// X cursors cannot invert the screen, and Qt leaves inverting pixels out. They are drawn white
// instead, and the see-through pixels around them black, so the part they draw (the pipette's word)
// reads on any ground.
[[nodiscard]] bool Inverting(const XpmPicture& picture, int x, int y) {
    return x >= 0 && y >= 0 && x < picture.pixels.Width() && y < picture.pixels.Height() &&
           picture.IsOpaque(x, y) && picture.pixels.Pixel(x, y) == kInvert;
}

[[nodiscard]] bool BesideInverting(const XpmPicture& picture, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Inverting(picture, x + dx, y + dy)) return true;
    return false;
}

[[nodiscard]] QRgb ShownPixel(const XpmPicture& picture, int x, int y) {
    if (!picture.IsOpaque(x, y)) return BesideInverting(picture, x, y) ? kBlack : kClear;
    const ColourValue c = picture.pixels.Pixel(x, y);
    if (c == kInvert) return kWhite;
    const int grey = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
    return grey < kDarkBelow ? kBlack : kWhite;
}

}  // namespace

QCursor MakeCursor(const CursorShape& shape, int scale) {
    const XpmPicture& picture = shape.picture;
    const int w = picture.pixels.Width();
    const int h = picture.pixels.Height();
    QImage image(w * scale, h * scale, QImage::Format_ARGB32);
    for (int y = 0; y < h * scale; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w * scale; ++x) line[x] = ShownPixel(picture, x / scale, y / scale);
    }
    const Point hot = picture.hotSpot.value_or(Point{});
    return QCursor(QPixmap::fromImage(image), hot.x * scale, hot.y * scale);
}

QCursor QtCursors::CursorFor(int number, const QCursor& standard) {
    if (number == cursor::HandPoint) return Qt::PointingHandCursor;
    if (number == cursor::Arrow) return Qt::ArrowCursor;
    if (number <= 0) return standard;
    if (const auto it = program_.find(number); it != program_.end()) return it->second;
    const CursorShape* shape = App().GetScreen().Cursor(number);
    if (!shape) return standard;
    // The window system draws cursors in the screen's own pixels, so on a dense screen they are
    // scaled with the windows.
    const int scale = std::max(1, static_cast<int>(std::lround(PrimaryScreenPixelRatio())));
    return program_.emplace(number, MakeCursor(*shape, scale)).first->second;
}

void QtCursors::Show(QWidget& widget, int number, const QCursor& standard) {
    const auto [it, added] = shown_.try_emplace(&widget);
    if (added) {
        QObject::connect(&widget, &QObject::destroyed, &guard_, [this, key = &widget] { shown_.erase(key); });
    } else if (it->second.number == number) {
        return;
    }
    it->second = {number, standard};
    widget.setCursor(CursorFor(number, standard));
}

void QtCursors::Rebuild(int number) {
    program_.erase(number);
    for (auto& [widget, shown] : shown_)
        if (shown.number == number) widget->setCursor(CursorFor(number, shown.standard));
}

}  // namespace tk::qt
