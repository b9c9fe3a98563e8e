#pragma once

#include <memory>
#include <string>

#include "toolkit/screen_source.h"

namespace tk::qt {

// Whether the program runs in a Wayland session (its windows then on Xwayland, where X reads of the
// screen come back black or fail).
[[nodiscard]] bool InWaylandSession();

// The screen of a Wayland session, for windows on Xwayland: the monitors are the compositor's outputs
// as Xwayland shows them; snapshots come from the desktop's Screenshot portal. The live pixels and the
// pointer come from `live` where there is one; without it a live read is black and the pointer is
// Xwayland's, which knows it only over our own windows.
class WaylandScreenSource final : public ScreenSource {
public:
    WaylandScreenSource(std::unique_ptr<ScreenSource> xwayland, std::unique_ptr<ScreenSource> live);

    std::vector<Monitor> Monitors() override { return xwayland_->Monitors(); }
    Point PointerPixel() override;
    Bitmap Snapshot(const Rect& pixels) override;
    std::string SnapshotFailure() const override { return failure_; }
    Bitmap Read(const Rect& pixels) override;

private:
    std::unique_ptr<ScreenSource> xwayland_;
    std::unique_ptr<ScreenSource> live_;
    std::string failure_;
};

}  // namespace tk::qt
