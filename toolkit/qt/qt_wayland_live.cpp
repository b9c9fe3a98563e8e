#include "toolkit/qt/qt_wayland_live.h"

#include <QTimer>
#include <chrono>

#include "toolkit/qt/qt_portal_cast.h"
#include "toolkit/wayland/live_reader.h"
#include "toolkit/wayland/wlr_screencopy.h"

namespace tk::qt {

namespace {

// The magnifier reads a hundred times a second while it is on; a second without a read means off.
constexpr int kIdleMs = 1000;
// A pause this long between reads is the magnifier switched off and on again: a stream that ended
// before it is opened anew, while one that ends under a running magnifier is not retried at every tick.
constexpr auto kSwitchedAgain = std::chrono::milliseconds(200);

class WaylandLiveSource final : public ScreenSource {
public:
    explicit WaylandLiveSource(std::unique_ptr<ScreenSource> xwayland) : xwayland_(std::move(xwayland)) {
        idle_.setSingleShot(true);
        idle_.setInterval(kIdleMs);
        QObject::connect(&idle_, &QTimer::timeout, &idle_, [this] { reader_.reset(); });
    }

    std::vector<Monitor> Monitors() override { return xwayland_->Monitors(); }

    Point PointerPixel() override {
        if (reader_)
            if (const std::optional<Point> pointer = reader_->Pointer()) return *pointer;
        return xwayland_->PointerPixel();
    }

    Bitmap Snapshot(const Rect& pixels) override { return Read(pixels); }

    Bitmap Read(const Rect& pixels) override {
        const auto now = std::chrono::steady_clock::now();
        if (reader_ && reader_->Ended() && now - lastRead_ >= kSwitchedAgain) reader_.reset();
        lastRead_ = now;
        if (!reader_) reader_ = Open();
        idle_.start();
        return reader_->Read(pixels);
    }

private:
    static std::unique_ptr<wayland::LiveReader> Open() {
        if (auto screencopy = wayland::WlrScreencopy::Connect()) return screencopy;
        return std::make_unique<PortalCast>();
    }

    std::unique_ptr<ScreenSource> xwayland_;
    std::unique_ptr<wayland::LiveReader> reader_;
    std::chrono::steady_clock::time_point lastRead_;
    QTimer idle_;
};

}  // namespace

std::unique_ptr<ScreenSource> MakeWaylandLiveSource(std::unique_ptr<ScreenSource> xwayland) {
    return std::make_unique<WaylandLiveSource>(std::move(xwayland));
}

}  // namespace tk::qt
