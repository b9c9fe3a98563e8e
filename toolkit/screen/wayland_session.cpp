#include "toolkit/screen/wayland_session.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "toolkit/screen/desktop.h"
#include "toolkit/screen/desktop_picture.h"
#include "toolkit/screen/kwin/kwin_screenshot.h"
#include "toolkit/screen/portal/portal_cast.h"
#include "toolkit/screen/portal/screenshot_portal.h"
#include "toolkit/screen/wayland/live_reader.h"
#include "toolkit/screen/wayland/wlr_screencopy.h"
#include "toolkit/screen/wayland/wlr_snapshot.h"

namespace tk {

namespace {

// The magnifier reads a hundred times a second while it is on; a second without a read means off.
constexpr std::chrono::milliseconds kIdle{1000};
// A pause this long between reads is the magnifier switched off and on again: a stream that ended
// before it is opened anew, while one that ends under a running magnifier is not retried at every tick.
constexpr auto kSwitchedAgain = std::chrono::milliseconds(200);

// Reads nothing, for a session asked to read by screencopy where the compositor offers none.
class NoLiveReader final : public wayland::LiveReader {
public:
    Bitmap Read(const Rect& pixels) override { return Bitmap(pixels.Width(), pixels.Height(), kBlack); }
    std::optional<Point> Pointer() override { return std::nullopt; }
    bool Ended() override { return true; }
};

class WaylandSessionSource final : public ScreenSource {
public:
    WaylandSessionSource(std::unique_ptr<ScreenSource> xwayland, LiveWay live, ScreenHost& host,
                         portal::PortalCast::Receive receive)
        : xwayland_(std::move(xwayland)),
          live_(live),
          host_(host),
          receive_(std::move(receive)),
          idle_(host.Loop().MakeTimer([this] { reader_.reset(); })) {}

    std::vector<Monitor> Monitors() override { return xwayland_->Monitors(); }

    // Xwayland knows the pointer only over X windows, the cast everywhere but now and then late: whichever
    // saw it move last is believed, Xwayland on a tie, as it moves only where it is exact.
    Point PointerPixel() override {
        const Point x = xwayland_->PointerPixel();
        const std::optional<Point> cast = reader_ ? reader_->Pointer() : std::nullopt;
        const bool xMoved = lastX_ && *lastX_ != x;
        const bool castMoved = cast && lastCast_ != cast;
        lastX_ = x;
        lastCast_ = cast;
        if (xMoved)
            castLeads_ = false;
        else if (castMoved)
            castLeads_ = true;
        return cast && castLeads_ ? *cast : x;
    }

    Bitmap Snapshot(const Rect& pixels) override {
        // The loop runs while the portal is asked, and may ask again; desktops take one screenshot at a
        // time (GNOME refuses one asked meanwhile, or never answers it).
        if (asking_) {
            failure_ = "the desktop is still asked for the previous screenshot";
            return {};
        }
        const std::vector<Monitor> monitors = Monitors();
        // The magnifier's running cast holds the screen already, without a flash or a pause.
        if (reader_ && !reader_->Ended())
            if (std::optional<Bitmap> frozen = reader_->Frozen(pixels)) {
                failure_.clear();
                BlackenUncovered(*frozen, pixels, monitors);
                return std::move(*frozen);
            }
        const Rect desktop = BoundingBox(monitors);
        asking_ = true;
        Bitmap picture = Picture(desktop);
        asking_ = false;
        if (picture.Empty()) return {};
        Bitmap copy = DesktopPicture(std::move(picture), desktop).Cut(pixels);
        BlackenUncovered(copy, pixels, monitors);
        return copy;
    }

    std::string SnapshotFailure() const override { return failure_; }

    Bitmap Read(const Rect& pixels) override {
        const auto now = std::chrono::steady_clock::now();
        if (reader_ && reader_->Ended() && now - lastRead_ >= kSwitchedAgain) reader_.reset();
        lastRead_ = now;
        if (!reader_) reader_ = Open();
        idle_->Start(kIdle);
        return reader_->Read(pixels);
    }

private:
    // Where the compositor offers screencopy, a copy of each output at its own density, which the
    // Screenshot portal of wlroots compositors resamples to one scale over outputs of different ones;
    // KWin's own screenshots where KWin grants them, which leave the pointer out where KDE's portal
    // draws it in; the Screenshot portal otherwise, and always when asked for the portals only.
    Bitmap Picture(const Rect& desktopPixels) {
        const Size desktop{desktopPixels.Width(), desktopPixels.Height()};
        if (screencopyOffered_ && live_ != LiveWay::Portal) {
            Bitmap copy = wayland::ScreencopySnapshot(desktopPixels);
            screencopyOffered_ = !copy.Empty();
            if (!copy.Empty()) {
                failure_.clear();
                return copy;
            }
        }
        if (kwinOffered_ && live_ != LiveWay::Portal) {
            kwin::KWinScreenshot shot = kwin::TakeKWinScreenshot(host_.SessionBus(), host_.Loop(), desktop);
            kwinOffered_ = shot.offered;
            if (!shot.picture.Empty()) {
                failure_.clear();
                return std::move(shot.picture);
            }
        }
        portal::PortalScreenshot shot =
            portal::TakePortalScreenshot(host_.SessionBus(), host_.Loop(), desktop, host_.GeneralReader());
        failure_ = std::move(shot.failure);
        return std::move(shot.picture);
    }

    std::unique_ptr<wayland::LiveReader> Open() {
        if (live_ != LiveWay::Portal)
            if (auto screencopy = wayland::WlrScreencopy::Connect()) return screencopy;
        if (live_ == LiveWay::Screencopy) {
            std::fprintf(stderr,
                         "huewick: the compositor offers no screen copies; the magnifier shows black\n");
            return std::make_unique<NoLiveReader>();
        }
        return std::make_unique<portal::PortalCast>(host_.SessionBus(), host_.Loop(), Monitors(), receive_);
    }

    std::unique_ptr<ScreenSource> xwayland_;
    LiveWay live_;
    ScreenHost& host_;
    portal::PortalCast::Receive receive_;
    std::string failure_;
    bool asking_ = false;            // while a snapshot is being asked of the portal
    bool kwinOffered_ = true;        // until KWin says otherwise
    bool screencopyOffered_ = true;  // until the compositor says otherwise
    std::unique_ptr<wayland::LiveReader> reader_;
    std::optional<Point> lastX_;  // the pointer as Xwayland and the cast last told it
    std::optional<Point> lastCast_;
    bool castLeads_ = true;  // whether the cast saw the pointer's last move
    std::chrono::steady_clock::time_point lastRead_;
    std::unique_ptr<EventLoop::Timer> idle_;
};

}  // namespace

std::unique_ptr<ScreenSource> MakeWaylandSessionSource(std::unique_ptr<ScreenSource> xwayland, LiveWay live,
                                                       ScreenHost& host,
                                                       portal::PortalCast::Receive receive) {
    return std::make_unique<WaylandSessionSource>(std::move(xwayland), live, host, std::move(receive));
}

}  // namespace tk
