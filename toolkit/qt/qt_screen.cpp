#include "toolkit/qt/qt_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "toolkit/desktop.h"
#include "toolkit/pixel_ratio.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_wayland_live.h"
#include "toolkit/qt/qt_wayland_source.h"
#include "toolkit/qt/qt_x11.h"
#include "toolkit/x11/x11_screen_source.h"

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

// The X server's own source, told by Qt when the monitors change so that it asks for them again.
class WatchedX11Source final : public ScreenSource {
public:
    explicit WatchedX11Source(xcb_connection_t* connection) : source_(connection, PrimaryScreenPixelRatio()) {
        const auto forget = [this] { source_.ForgetMonitors(); };
        const auto watch = [this, forget](QScreen* screen) {
            QObject::connect(screen, &QScreen::geometryChanged, &watcher_, forget);
        };
        for (QScreen* screen : QGuiApplication::screens()) watch(screen);
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &watcher_, [watch, forget](QScreen* screen) {
            watch(screen);
            forget();
        });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &watcher_, forget);
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &watcher_, forget);
    }

    std::vector<Monitor> Monitors() override { return source_.Monitors(); }
    Point PointerPixel() override { return source_.PointerPixel(); }
    Point FollowPointerPixel() override { return source_.FollowPointerPixel(); }
    Bitmap Snapshot(const Rect& pixels) override { return source_.Snapshot(pixels); }
    Bitmap Read(const Rect& pixels) override { return source_.Read(pixels); }

private:
    x11::X11ScreenSource source_;
    QObject watcher_;  // the connections end with it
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

std::unique_ptr<ScreenSource> MakeScreenSource() {
    if (xcb_connection_t* connection = X11Connection()) {
        auto x11 = std::make_unique<WatchedX11Source>(connection);
        // Xwayland's own screen reads are black: the compositor has the pixels.
        if (InWaylandSession())
            return std::make_unique<WaylandScreenSource>(
                std::move(x11), MakeWaylandLiveSource(std::make_unique<WatchedX11Source>(connection)));
        return x11;
    }
    return std::make_unique<QtScreenSource>();
}

}  // namespace tk::qt
