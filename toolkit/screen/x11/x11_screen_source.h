#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/screen/screen_source.h"
#include "toolkit/screen/x11/x11_freeze_window.h"
#include "toolkit/screen/x11/x11_pixels.h"

struct xcb_connection_t;

namespace tk::x11 {

// The screen of an X server, read with X requests on a connection the caller keeps open: the
// monitors from RandR; snapshots kept in the server as pixmaps (the last one let go of kept for the
// next), a pixel read alone asked with its small
// tile, the whole fetched when first read as a whole, in bands through a shared-memory segment
// (MIT-SHM) far smaller than the screen and reused from one read to the next; small reads
// with one GetImage (and no other round trip). Where the server cannot do a part (no RandR
// monitors, no MIT-SHM), a plainer request does it.
class X11ScreenSource final : public ScreenSource {
public:
    // `ratioOf`: the screen pixels per logical pixel that the windows on a monitor are scaled by.
    // `outsideMeans`: what a monitor partly outside the X screen costs the user, said once.
    X11ScreenSource(xcb_connection_t* connection, std::function<double(const Rect&)> ratioOf,
                    std::string outsideMeans);
    ~X11ScreenSource() override;
    X11ScreenSource(const X11ScreenSource&) = delete;
    X11ScreenSource& operator=(const X11ScreenSource&) = delete;

    // The monitors are asked of the server once and then kept until ForgetMonitors().
    std::vector<Monitor> Monitors() override;
    // The monitors may have changed (the caller hears of it from the window system).
    void ForgetMonitors() { monitors_.clear(); }
    Point PointerPixel() override;
    // Answers from the question asked at the previous call, whose answer has come meanwhile, and asks
    // the next one, to be sent with whatever the caller sends next: no call waits for the server.
    Point FollowPointerPixel() override;
    Bitmap Snapshot(const Rect& pixels) override;
    // Under a window of ours that the server leaves unpainted (not where a compositing manager runs).
    void Freeze(const Rect& pixels) override { freeze_.Freeze(pixels); }
    void Thaw() override { freeze_.Thaw(); }
    Bitmap Read(const Rect& pixels) override;

    // The X server's pixmap holding `picture`, if it is an unchanged snapshot of a source; else 0.
    [[nodiscard]] static std::uint32_t PixmapOf(const Bitmap& picture);

private:
    class Snapshotted;
    // How snapshots reach their source, while it lives.
    struct Link {
        X11ScreenSource* source;
    };

    // Makes the graphics context that snapshots are copied and blacked out with; whether it is there.
    bool Ready();
    // The pixels of `area` of `drawable` into `out`, rows `stride` apart; through the shared segment
    // when `shared`.
    void Get(std::uint32_t drawable, const Rect& area, ColourValue* out, int stride, bool shared);
    // One MIT-SHM read of `area` (rows of `rowBytes`) through the segment; whether the server gave it.
    bool GetShared(std::uint32_t drawable, const Rect& area, std::size_t rowBytes, ColourValue* out,
                   int stride);
    // One plain GetImage of `area`; a failure leaves `out` as it was and is said once.
    void GetPlain(std::uint32_t drawable, const Rect& area, std::size_t rowBytes, ColourValue* out,
                  int stride);
    // Converts `area`'s rows of X image `data` into `out`.
    void ConvertRows(const std::uint8_t* data, std::size_t rowBytes, const Rect& area, ColourValue* out,
                     int stride) const;
    [[nodiscard]] std::vector<Monitor> AskMonitors();
    // Whether the shared segment holds at least `bytes`, attaching a larger one when not.
    bool ReserveShared(std::size_t bytes);
    void ReleaseShared();
    [[nodiscard]] Bitmap Copy(const Rect& pixels, bool shared);
    // A pixmap of `size` for a snapshot: the spare when it fits, else a new one; 0 when refused.
    [[nodiscard]] std::uint32_t TakePixmap(Size size);
    // Keeps the pixmap of a snapshot no longer held, for the next snapshot, in place of any other.
    void KeepSpare(std::uint32_t pixmap, Size size);
    void FreeSpare();

    xcb_connection_t* connection_;
    std::function<double(const Rect&)> ratioOf_;
    std::uint32_t root_ = 0;
    std::uint8_t depth_ = 0;
    std::uint32_t gc_ = 0;
    Rect rootBounds_;
    PixelFormat format_;
    bool convertible_ = false;
    bool randrMonitors_ = false;
    bool shmUsable_ = false;
    std::vector<Monitor> monitors_;  // empty until asked for
    // The pointer question FollowPointerPixel asked last, while its answer is not taken; when asked.
    std::optional<std::uint32_t> followed_;
    std::chrono::steady_clock::time_point followedAt_;
    // The shared segment: the server's id for it, where it lies here and its size.
    std::uint32_t segment_ = 0;
    std::uint8_t* segmentPixels_ = nullptr;
    std::size_t segmentBytes_ = 0;
    // The pixmap of the last snapshot let go of, while no newer one of another size came; 0 when none.
    std::uint32_t spare_ = 0;
    Size spareSize_;
    std::shared_ptr<Link> link_;
    X11FreezeWindow freeze_;
    // Each failure is said once: a failed read, an unanswered list of monitors, a monitor beyond the screen.
    bool saidUnread_ = false;
    bool saidUnlisted_ = false;
    bool saidOutside_ = false;
    std::string outsideMeans_;
};

}  // namespace tk::x11
