#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "toolkit/screen/wayland/latest_frame.h"
#include "toolkit/screen/wayland/live_reader.h"
#include "toolkit/screen/wayland/wlr_display.h"

namespace tk::wayland {

// Small captures of the screen by a wlroots compositor's wlr-screencopy, on a connection and a
// thread of their own. A read asks for a region around the pixels it wants and cuts them from the
// newest capture that holds them, waiting for one at most about a frame. The protocol tells nothing
// of the pointer. An output the compositor gives no copy of is said once on standard error and reads
// black.
class WlrScreencopy final : public LiveReader {
public:
    // Connects to the session's compositor; nullptr when it is not there or offers no screencopy.
    [[nodiscard]] static std::unique_ptr<WlrScreencopy> Connect();
    ~WlrScreencopy() override;
    WlrScreencopy(const WlrScreencopy&) = delete;
    WlrScreencopy& operator=(const WlrScreencopy&) = delete;

    Bitmap Read(const Rect& pixels) override;
    std::optional<Point> Pointer() override { return std::nullopt; }
    bool Ended() override { return frames_.Ended(); }

private:
    explicit WlrScreencopy(std::unique_ptr<WlrDisplay> display);
    void CaptureLoop();
    // Captures `around` into `frame`: one output's own copy where it holds all of it, else the parts
    // of each output it touches put together, black where no output shows them or gives no copy.
    WlrDisplay::Outcome CaptureAround(const Rect& around, FrameView& frame);
    // Whether any output shows part of `pixels`, as the outputs lay at the last connection.
    [[nodiscard]] bool Touches(const Rect& pixels);
    // Says once that output `index` gives no copy.
    void SayUnread(std::size_t index);
    // A new connection where the outputs came, went or moved; false when there is none.
    bool Reconnect();

    // The capture thread's once made.
    std::unique_ptr<WlrDisplay> display_;
    std::vector<bool> said_;              // by output
    std::vector<std::uint8_t> together_;  // the parts of several outputs, in RGBx
    LatestFrame frames_;
    std::mutex mutex_;
    std::vector<Rect> outputs_;  // the display's outputs, for reads
    std::condition_variable wanted_;
    std::optional<Rect> want_;  // the pixels the newest read asked for
    std::chrono::steady_clock::time_point lastRead_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace tk::wayland
