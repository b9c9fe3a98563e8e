#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/screen_source.h"
#include "toolkit/x11/x11_pixels.h"

struct xcb_connection_t;

namespace tk::x11 {

// The screen of an X server, read with X requests on a connection the caller keeps open: the
// monitors from RandR, snapshots through a shared-memory segment (MIT-SHM) that is reused from one
// snapshot to the next, small reads with one GetImage (and no other round trip). Where the server
// cannot do a part (no RandR
// monitors, no MIT-SHM), a plainer request does it.
class X11ScreenSource final : public ScreenSource {
public:
    // `pixelRatio`: the screen pixels per logical pixel that the windows are scaled by.
    X11ScreenSource(xcb_connection_t* connection, double pixelRatio);
    ~X11ScreenSource() override;
    X11ScreenSource(const X11ScreenSource&) = delete;
    X11ScreenSource& operator=(const X11ScreenSource&) = delete;

    // The monitors are asked of the server once and then kept until ForgetMonitors().
    std::vector<Monitor> Monitors() override;
    // The monitors may have changed (the caller hears of it from the window system).
    void ForgetMonitors() { monitors_.clear(); }
    Point PointerPixel() override;
    Bitmap Snapshot(const Rect& pixels) override;
    Bitmap Read(const Rect& pixels) override;

private:
    [[nodiscard]] std::vector<Monitor> AskMonitors();
    // The pixels of `area`, which lies on the root window, into `copy` at `at`.
    void GetImage(const Rect& area, Bitmap& copy, Point at);
    // Whether the shared segment holds at least `bytes`, attaching a larger one when not.
    bool ReserveShared(std::size_t bytes);
    void ReleaseShared();
    [[nodiscard]] Bitmap Copy(const Rect& pixels, bool shared);

    xcb_connection_t* connection_;
    double pixelRatio_;
    std::uint32_t root_ = 0;
    Rect rootBounds_;
    PixelFormat format_;
    bool convertible_ = false;
    bool randrMonitors_ = false;
    bool shmUsable_ = false;
    std::vector<Monitor> monitors_;  // empty until asked for
    // The shared segment: the server's id for it, where it lies here and its size.
    std::uint32_t segment_ = 0;
    std::uint8_t* segmentPixels_ = nullptr;
    std::size_t segmentBytes_ = 0;
};

}  // namespace tk::x11
