#include "toolkit/qt/qt_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_quiet_image_reading.h"
#include "toolkit/screen/pixel_ratio.h"

namespace tk::qt {

namespace {

constexpr int kDefaultPixelsPerInch = 96;  // what the windows were laid out for

// The screens as Qt knows them, for platforms without an X server (Qt's offscreen platform):
// Qt's grabs of each screen, which show only our own windows there.
class QtScreenSource final : public ScreenSource {
public:
    std::vector<Monitor> Monitors() override {
        std::vector<Monitor> monitors;
        const QScreen* primary = QGuiApplication::primaryScreen();
        for (QScreen* screen : QGuiApplication::screens()) {
            const Monitor monitor{PixelsOfScreen(*screen), screen->devicePixelRatio()};
            if (screen == primary)
                monitors.insert(monitors.begin(), monitor);
            else
                monitors.push_back(monitor);
        }
        if (monitors.empty()) monitors.push_back({});
        return monitors;
    }

    Point PointerPixel() override {
        const QPoint at = QCursor::pos();
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return FromQPoint(at);
        const QPoint origin = screen->geometry().topLeft();
        const Point offset = FirstPixelOf(FromQPoint(at - origin), screen->devicePixelRatio());
        return {origin.x() + offset.x, origin.y() + offset.y};
    }

    Bitmap Snapshot(const Rect& pixels) override { return Read(pixels); }

    Bitmap Read(const Rect& pixels) override {
        Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
        if (copy.Empty()) return copy;
        for (QScreen* screen : QGuiApplication::screens()) Grab(*screen, pixels, copy);
        return copy;
    }

private:
    // Qt grabs logical rectangles in the screen's own pixels: the one that covers the pixels asked
    // for is grabbed and cut to them.
    static void Grab(QScreen& screen, const Rect& pixels, Bitmap& copy) {
        const double ratio = screen.devicePixelRatio();
        const QRect geometry = screen.geometry();
        // The screen's logical pixels start at its first pixel (toolkit/screen/logical_desktop.h).
        const Rect local = pixels.Intersect(PixelsOfScreen(screen)).Offset(-geometry.x(), -geometry.y());
        if (local.Empty()) return;
        const Rect logical = LogicalCover(local, ratio);
        const QImage image =
            screen.grabWindow(0, logical.left, logical.top, logical.Width(), logical.Height()).toImage();
        const Rect grabbed = PixelsOf(logical, ratio).Offset(geometry.x(), geometry.y());
        CopyFromQImage(image, copy, {grabbed.left - pixels.left, grabbed.top - pixels.top});
    }

    // The screen's own pixels: its logical rectangle's first pixel is its first pixel.
    static Rect PixelsOfScreen(const QScreen& screen) {
        const QRect g = screen.geometry();
        const Rect scaled =
            PixelsOf(Rect::FromBounds(0, 0, g.width(), g.height()), screen.devicePixelRatio());
        return scaled.Offset(g.x(), g.y());
    }
};

}  // namespace

Size PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? Size{screen->geometry().width(), screen->geometry().height()} : Size{};
}

int PrimaryScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : kDefaultPixelsPerInch;
}

double PrimaryScreenPixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

std::unique_ptr<ScreenSource> MakeQtScreenSource() { return std::make_unique<QtScreenSource>(); }

Bitmap ReadPictureWithQt(std::span<const std::uint8_t> file) {
    const QuietImageReading quiet;
    const QImage picture = QImage::fromData(file.data(), static_cast<int>(file.size()));
    return picture.isNull() ? Bitmap() : FromQImage(picture);
}

}  // namespace tk::qt
