#include "toolkit/qt/qt_cursors.h"

#include <QBitmap>
#include <QImage>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/qt_screen.h"

namespace tk::qt {

namespace {

constexpr ColourValue kInvert = Rgb(255, 0, 255);
constexpr int kDarkBelow = 128;  // colours other than black and white count as black below this grey

// One pixel of a two-plane cursor.
struct CursorBits {
    bool bit;
    bool mask;
};

[[nodiscard]] CursorBits BitsOf(const XpmPicture& picture, int x, int y) {
    if (!picture.IsOpaque(x, y)) return {false, false};
    const ColourValue c = picture.pixels.Pixel(x, y);
    if (c == kInvert) return {true, false};
    const int grey = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
    return grey < kDarkBelow ? CursorBits{true, true} : CursorBits{false, true};
}

// A one-bit image whose set bits are Qt's color1.
[[nodiscard]] QImage MonoImage(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    image.fill(0);
    return image;
}

}  // namespace

QCursor MakeCursor(const CursorShape& shape, int scale) {
    const XpmPicture& picture = shape.picture;
    const int w = picture.pixels.Width();
    const int h = picture.pixels.Height();
    QImage bits = MonoImage(w * scale, h * scale);
    QImage mask = MonoImage(w * scale, h * scale);
    for (int y = 0; y < h * scale; ++y) {
        for (int x = 0; x < w * scale; ++x) {
            const CursorBits b = BitsOf(picture, x / scale, y / scale);
            if (b.bit) bits.setPixel(x, y, 1);
            if (b.mask) mask.setPixel(x, y, 1);
        }
    }
    const Point hot = picture.hotSpot.value_or(Point{});
    return {QBitmap::fromImage(bits), QBitmap::fromImage(mask), hot.x * scale, hot.y * scale};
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
