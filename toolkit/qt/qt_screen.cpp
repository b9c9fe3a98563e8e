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
            const Monitor monitor{PixelsOf(FromQRect(screen->geometry()), screen->devicePixelRatio()),
                                  screen->devicePixelRatio()};
            if (screen == primary)
                monitors.insert(monitors.begin(), monitor);
            else
                monitors.push_back(monitor);
        }
        if (monitors.empty()) monitors.push_back({});
        return monitors;
    }

    Point PointerPixel() override {
        return FirstPixelOf(FromQPoint(QCursor::pos()), PrimaryScreenPixelRatio());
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
        const Rect logical = LogicalCover(pixels, ratio).Intersect(FromQRect(geometry));
        if (logical.Empty()) return;
        const QImage image = screen
                                 .grabWindow(0, logical.left - geometry.x(), logical.top - geometry.y(),
                                             logical.Width(), logical.Height())
                                 .toImage();
        const Rect grabbed = PixelsOf(logical, ratio);
        CopyFromQImage(image, copy, {grabbed.left - pixels.left, grabbed.top - pixels.top});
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
