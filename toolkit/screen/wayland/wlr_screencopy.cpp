#include "toolkit/screen/wayland/wlr_screencopy.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace tk::wayland {

namespace {

using Clock = std::chrono::steady_clock;

// A read waits this long at most for a capture of the pixels it wants: about a frame.
constexpr auto kReadWait = std::chrono::milliseconds(40);
// Captures go on this long after the last read, so the next one finds fresh pixels.
constexpr auto kCaptureAfterRead = std::chrono::milliseconds(200);
// Captured beyond the pixels asked for, so that a pointer moving a little stays inside the last one.
constexpr int kMargin = 16;

// After a capture that brought nothing (no output there, or refused), the next waits this long.
constexpr auto kRetryAfter = std::chrono::milliseconds(50);

}  // namespace

std::unique_ptr<WlrScreencopy> WlrScreencopy::Connect() {
    std::unique_ptr<WlrDisplay> display = WlrDisplay::Connect();
    if (!display) return nullptr;
    return std::unique_ptr<WlrScreencopy>(new WlrScreencopy(std::move(display)));
}

WlrScreencopy::WlrScreencopy(std::unique_ptr<WlrDisplay> display)
    : display_(std::move(display)), said_(display_->Outputs().size(), false) {
    thread_ = std::thread([this] { CaptureLoop(); });
}

std::optional<std::size_t> WlrScreencopy::OutputOf(const Rect& pixels) const {
    const Point middle{pixels.left + pixels.Width() / 2, pixels.top + pixels.Height() / 2};
    const std::vector<WlrDisplay::Output>& outputs = display_->Outputs();
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (outputs[i].logical.Contains(middle)) return i;
    return std::nullopt;
}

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
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wanted_.notify_all();
    thread_.join();
}

Bitmap WlrScreencopy::Read(const Rect& pixels) {
    const std::optional<std::size_t> output = OutputOf(pixels);
    if (!output) return Bitmap(pixels.Width(), pixels.Height(), kBlack);
    {
        const std::lock_guard lock(mutex_);
        want_ = pixels;
        lastRead_ = Clock::now();
    }
    wanted_.notify_all();
    frames_.WaitFor(pixels.Intersect(display_->Outputs()[*output].logical), kReadWait);
    return frames_.Cut(pixels);
}

void WlrScreencopy::CaptureLoop() {
    for (;;) {
        Rect wanted;
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock,
                         [&] { return stop_ || (want_ && Clock::now() - lastRead_ < kCaptureAfterRead); });
            if (stop_) return;
            wanted = *want_;
        }
        const std::optional<std::size_t> output = OutputOf(wanted);
        const Rect around{wanted.left - kMargin, wanted.top - kMargin, wanted.right + kMargin,
                          wanted.bottom + kMargin};
        FrameView frame;
        const WlrDisplay::Outcome outcome =
            output ? display_->Capture(*output, around, frame) : WlrDisplay::Outcome::Refused;
        switch (outcome) {
            case WlrDisplay::Outcome::Captured:
                frames_.Store(frame);
                break;
            case WlrDisplay::Outcome::Refused: {
                // Black, not the last pixels of another place.
                frames_.Withdraw();
                if (output) SayUnread(*output);
                std::unique_lock lock(mutex_);
                wanted_.wait_for(lock, kRetryAfter, [&] { return stop_ || want_ != wanted; });
                break;
            }
            case WlrDisplay::Outcome::Broken:
                std::fprintf(stderr,
                             "huewick: the compositor stopped answering the magnifier's screen copies; the "
                             "magnifier shows black until it is switched on again\n");
                frames_.End();
                return;
        }
    }
}

}  // namespace tk::wayland
