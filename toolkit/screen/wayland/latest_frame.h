#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/drawing/bitmap.h"
#include "toolkit/screen/wayland/frame.h"

namespace tk::wayland {

// The newest frame of a stream of the screen and the pointer that came with it, handed from the
// thread that receives them to the one that reads. Once the stream has ended nothing of it is read:
// its last pixels are not the screen any more.
class LatestFrame {
public:
    // Keeps a copy of `frame`'s pixels in place of the previous frame.
    void Store(const FrameView& frame);
    // Shows `frame` in place of the previous frame without a copy: its pixels must stay as they are
    // until the next Store, Lend, Withdraw or End, which return only once no read uses them.
    void Lend(const FrameView& frame);
    // No frame any more (reads are black until the next), the stream going on.
    void Withdraw();
    // The pointer's screen pixel, or nothing while it is off the stream's part of the screen.
    void StorePointer(std::optional<Point> pointer);
    // The stream is over, for `why` (a few words for the user; empty where the reader itself closed it).
    void End(std::string why = {});

    // The pixels of the newest frame in `pixels`; black where it has none, before the first frame
    // and after the end.
    [[nodiscard]] Bitmap Cut(const Rect& pixels) const;
    [[nodiscard]] std::optional<Point> Pointer() const;
    // Grows with every news of the pointer stored by any stream, on it or off it; 0 before the first.
    // Of several streams, the one with the largest has the newest news.
    [[nodiscard]] std::uint64_t PointerSerial() const;
    [[nodiscard]] bool Ended() const;
    [[nodiscard]] std::string EndReason() const;
    // Whether any frame with pixels has come, withdrawn since or not.
    [[nodiscard]] bool Pictured() const;
    // Waits up to `timeout` for a frame that covers `pixels`; whether one came.
    bool WaitFor(const Rect& pixels, std::chrono::milliseconds timeout) const;

private:
    [[nodiscard]] bool Covers(const Rect& pixels) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::uint8_t> front_;  // the newest frame, rows packed
    std::vector<std::uint8_t> back_;   // filled by Store() outside the lock, then swapped in
    FrameView frame_;                  // front_'s layout, or a lent frame
    bool hasFrame_ = false;
    bool pictured_ = false;
    std::optional<Point> pointer_;
    std::uint64_t pointerSerial_ = 0;
    bool ended_ = false;
    std::string why_;
};

}  // namespace tk::wayland
