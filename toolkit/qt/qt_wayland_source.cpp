#include "toolkit/qt/qt_wayland_source.h"

#include <chrono>
#include <cstdlib>
#include <string_view>

#include "toolkit/desktop.h"
#include "toolkit/desktop_picture.h"
#include "toolkit/qt/qt_portal_screenshot.h"

namespace tk::qt {

namespace {

// Long enough for a loaded machine (a snapshot takes about a tenth of a second), short enough that a
// portal which never answers does not seem to hang the program.
constexpr std::chrono::milliseconds kPortalTimeout{5000};

}  // namespace

bool InWaylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (type && std::string_view(type) == "wayland");
}

WaylandScreenSource::WaylandScreenSource(std::unique_ptr<ScreenSource> xwayland,
                                         std::unique_ptr<ScreenSource> live)
    : xwayland_(std::move(xwayland)), live_(std::move(live)) {}

Point WaylandScreenSource::PointerPixel() {
    return live_ ? live_->PointerPixel() : xwayland_->PointerPixel();
}

Bitmap WaylandScreenSource::Snapshot(const Rect& pixels) {
    const std::vector<Monitor> monitors = Monitors();
    const Rect desktop = BoundingBox(monitors);
    PortalScreenshot shot = TakePortalScreenshot(kPortalTimeout, {desktop.Width(), desktop.Height()});
    failure_ = std::move(shot.failure);
    if (shot.picture.Empty()) return {};
    Bitmap copy = DesktopPicture(std::move(shot.picture), desktop).Cut(pixels);
    BlackenUncovered(copy, pixels, monitors);
    return copy;
}

Bitmap WaylandScreenSource::Read(const Rect& pixels) {
    return live_ ? live_->Read(pixels) : Bitmap(pixels.Width(), pixels.Height(), kBlack);
}

}  // namespace tk::qt
