#include "toolkit/qt/qt_screen_host.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "toolkit/qt/qt_bus.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_screen.h"
#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

// The connections to Qt's screen signals end with it.
class MonitorWatch final : public ScreenHost::Watch {
public:
    explicit MonitorWatch(std::function<void()> changed) {
        const auto watch = [this, changed](QScreen* screen) {
            QObject::connect(screen, &QScreen::geometryChanged, &watcher_, changed);
        };
        for (QScreen* screen : QGuiApplication::screens()) watch(screen);
        QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &watcher_,
                         [watch, changed](QScreen* screen) {
                             watch(screen);
                             changed();
                         });
        QObject::connect(qGuiApp, &QGuiApplication::screenRemoved, &watcher_, changed);
        QObject::connect(qGuiApp, &QGuiApplication::primaryScreenChanged, &watcher_, changed);
    }

private:
    QObject watcher_;
};

}  // namespace

QtScreenHost::QtScreenHost() = default;
QtScreenHost::~QtScreenHost() = default;

xcb_connection_t* QtScreenHost::X11Connection() { return qt::X11Connection(); }

double QtScreenHost::PixelRatioOf(const Rect& pixels) {
    // A screen's logical rectangle starts at its first pixel, which names it.
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().topLeft() == QPoint(pixels.left, pixels.top))
            return screen->devicePixelRatio();
    return PrimaryScreenPixelRatio();
}

portal::Bus* QtScreenHost::SessionBus() {
    if (!busAsked_) {
        busAsked_ = true;
        bus_ = ConnectSessionBus();
    }
    return bus_.get();
}

std::unique_ptr<ScreenHost::Watch> QtScreenHost::WatchMonitors(std::function<void()> changed) {
    return std::make_unique<MonitorWatch>(std::move(changed));
}

portal::PictureReader QtScreenHost::GeneralReader() { return ReadPictureWithQt; }

std::unique_ptr<ScreenSource> QtScreenHost::BackendScreens() { return MakeQtScreenSource(); }

}  // namespace tk::qt
