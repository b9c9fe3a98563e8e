/*
 * Keeps a stock of fresh screen pixels around the place that was last read. Read notes the wanted
 * rectangle, wakes the capture thread and waits briefly on `frames_`; CaptureLoop captures that
 * rectangle with a margin and stores it there. After construction `display_`, `said_` and
 * `together_` belong to the capture thread, while `mutex_` guards what both sides use: `outputs_`,
 * `want_`, `lastRead_` and `stop_`.
 */
#include "toolkit/screen/wayland/wlr_screencopy.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "toolkit/screen/wayland/frame_crop.h"

namespace tk::wayland {

namespace {

using Clock = std::chrono::steady_clock;

// A read waits this long at most for a capture of the pixels it wants: about a frame.
constexpr auto kReadWait = std::chrono::milliseconds(40);
// Captures go on this long after the last read, so the next one finds fresh pixels.
constexpr auto kCaptureAfterRead = std::chrono::milliseconds(200);
// Captured beyond the pixels asked for, so that a pointer moving a little stays inside the last one.
constexpr int kMargin = 16;

// After a capture that brought nothing (refused), the next waits this long.
constexpr auto kRetryAfter = std::chrono::milliseconds(50);

}  // namespace

std::unique_ptr<WlrScreencopy> WlrScreencopy::Connect() {
    std::unique_ptr<WlrDisplay> display = WlrDisplay::Connect();
    if (!display) return nullptr;
    return std::unique_ptr<WlrScreencopy>(new WlrScreencopy(std::move(display)));
}

WlrScreencopy::WlrScreencopy(std::unique_ptr<WlrDisplay> display)
    : display_(std::move(display)), said_(display_->Outputs().size(), false) {
    for (const WlrDisplay::Output& output : display_->Outputs()) outputs_.push_back(output.logical);
    // Started last, because the loop uses the members filled above without further checks.
    thread_ = std::thread([this] { CaptureLoop(); });
}

// Runs on the capture thread. The old display stays in place if no new one can be had.
bool WlrScreencopy::Reconnect() {
    std::unique_ptr<WlrDisplay> fresh = WlrDisplay::Connect();
    if (!fresh) return false;
    display_ = std::move(fresh);
    said_.assign(display_->Outputs().size(), false);
    // Taken only now, so that a slow connection does not hold up readers.
    const std::lock_guard lock(mutex_);
    outputs_.clear();
    for (const WlrDisplay::Output& output : display_->Outputs()) outputs_.push_back(output.logical);
    return true;
}

// A rectangle wholly inside one output is captured directly. One that crosses an edge is put
// together from its parts, and a part that is refused stays black while the whole still counts as
// captured.
WlrDisplay::Outcome WlrScreencopy::CaptureAround(const Rect& around, FrameView& frame) {
    const std::vector<WlrDisplay::Output>& outputs = display_->Outputs();
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (around.Intersect(outputs[i].logical) == around) {
            const WlrDisplay::Outcome outcome = display_->Capture(i, around, frame);
            if (outcome == WlrDisplay::Outcome::Refused) SayUnread(i);
            return outcome;
        }
    if (!Touches(around)) return WlrDisplay::Outcome::Refused;
    // Zeros are black, which is what shows wherever no output lies.
    together_.assign(static_cast<std::size_t>(around.Width()) * static_cast<std::size_t>(around.Height()) * 4,
                     0);
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Rect part = around.Intersect(outputs[i].logical);
        if (part.Empty()) continue;
        FrameView copy;
        const WlrDisplay::Outcome outcome = display_->Capture(i, part, copy);
        if (outcome == WlrDisplay::Outcome::Broken) return outcome;
        if (outcome == WlrDisplay::Outcome::Refused) {
            SayUnread(i);
            continue;
        }
        // The view lasts only until the next capture, so its pixels are taken out before the loop
        // moves on.
        const Bitmap shown = CropFrame(copy, part);
        for (int y = 0; y < part.Height(); ++y) {
            // With `around` 64 wide from x 1904 and a part from x 1920, both with the same top,
            // row 2 starts at (2 * 64 + 16) * 4 = 576 bytes.
            std::uint8_t* out =
                together_.data() + (static_cast<std::ptrdiff_t>(part.top - around.top + y) * around.Width() +
                                    (part.left - around.left)) *
                                       4;
            for (int x = 0; x < part.Width(); ++x, out += 4) {
                const ColourValue c = shown.Pixel(x, y);
                out[0] = static_cast<std::uint8_t>(RedOf(c));
                out[1] = static_cast<std::uint8_t>(GreenOf(c));
                out[2] = static_cast<std::uint8_t>(BlueOf(c));
            }
        }
    }
    frame = {together_.data(),   around.Width(),   around.Height(),
             around.Width() * 4, PixelOrder::Rgbx, {around.left, around.top}};
    return WlrDisplay::Outcome::Captured;
}

// Speaks once for each output; Reconnect resets this, as an index may then mean another output.
void WlrScreencopy::SayUnread(std::size_t index) {
    if (said_[index]) return;
    said_[index] = true;
    std::fprintf(stderr,
                 "huewick: the compositor gives no copy of output %s; the magnifier shows black there, "
                 "other outputs still show\n",
                 display_->Outputs()[index].name.c_str());
}

WlrScreencopy::~WlrScreencopy() {
    {
        // Set under the lock, so the loop cannot miss it between testing its condition and going
        // to sleep.
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wanted_.notify_all();
    thread_.join();
}

// Takes `mutex_` itself, so callers must not hold it.
bool WlrScreencopy::Touches(const Rect& pixels) {
    const std::lock_guard lock(mutex_);
    for (const Rect& output : outputs_)
        if (!pixels.Intersect(output).Empty()) return true;
    return false;
}

Bitmap WlrScreencopy::Read(const Rect& pixels) {
    // Off all outputs no capture could bring anything, so there is no waiting.
    if (!Touches(pixels)) return Bitmap(pixels.Width(), pixels.Height(), kBlack);
    {
        const std::lock_guard lock(mutex_);
        want_ = pixels;
        lastRead_ = Clock::now();
    }
    wanted_.notify_all();
    frames_.WaitFor(pixels, kReadWait);
    return frames_.Cut(pixels);
}

void WlrScreencopy::CaptureLoop() {
    for (;;) {
        Rect wanted;
        {
            std::unique_lock lock(mutex_);
            // With the last read at 0 ms, captures follow one another until 200 ms; then the
            // thread sleeps until the next Read wakes it.
            wanted_.wait(lock,
                         [&] { return stop_ || (want_ && Clock::now() - lastRead_ < kCaptureAfterRead); });
            if (stop_) return;
            wanted = *want_;
        }
        // A wanted span from 100 to 200 becomes 84 to 216. At an output's edge the margin sticks
        // out, which leads CaptureAround to put the picture together.
        const Rect around{wanted.left - kMargin, wanted.top - kMargin, wanted.right + kMargin,
                          wanted.bottom + kMargin};
        // A changed set of outputs is dealt with before capturing: a successful Reconnect goes
        // straight on to the capture, a failed one ends the loop.
        FrameView frame;
        const WlrDisplay::Outcome outcome =
            display_->Changed() && !Reconnect() ? WlrDisplay::Outcome::Broken : CaptureAround(around, frame);
        if (outcome == WlrDisplay::Outcome::Captured) {
            frames_.Store(frame);
            continue;
        }
        if (outcome == WlrDisplay::Outcome::Refused) {
            // Black, not the last pixels of another place; and an output may come there meanwhile.
            frames_.Withdraw();
            // The round trip reads events that may report a change of outputs. The pause after it
            // is cut short by a different rectangle or by the end.
            if (display_->Listen()) {
                std::unique_lock lock(mutex_);
                wanted_.wait_for(lock, kRetryAfter, [&] { return stop_ || want_ != wanted; });
                continue;
            }
        }
        std::fprintf(stderr,
                     "huewick: the compositor stopped answering the magnifier's screen copies; the "
                     "magnifier shows black until it is switched on again\n");
        frames_.End();
        return;
    }
}

}  // namespace tk::wayland
