#pragma once

#include <QObject>
#include <memory>

#include "toolkit/qt/qt_event_loop.h"
#include "toolkit/screen/screen_host.h"

namespace tk::qt {

// What the screen sources need, from Qt: its X connection, its event loop, QtDBus, its screens'
// signals and its image readers.
class QtScreenHost final : public ScreenHost {
public:
    QtScreenHost();
    ~QtScreenHost() override;

    xcb_connection_t* X11Connection() override;
    double PixelRatioOf(const Rect& pixels) override;
    EventLoop& Loop() override { return loop_; }
    portal::Bus* SessionBus() override;
    std::unique_ptr<Watch> WatchMonitors(std::function<void()> changed) override;
    portal::PictureReader GeneralReader() override;
    std::unique_ptr<ScreenSource> BackendScreens() override;

private:
    QtEventLoop loop_;
    std::unique_ptr<portal::Bus> bus_;
    bool busAsked_ = false;
};

}  // namespace tk::qt
