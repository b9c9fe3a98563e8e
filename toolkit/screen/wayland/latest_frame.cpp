/*
 * Hands frames and pointer positions from a receiving thread to a reading one under a single
 * mutex. Frames arrive either copied through a pair of buffers or lent in place; Cut copies out
 * under the lock, which is what lets a lender reuse its pixels once a replacing call returns.
 */
#include "toolkit/screen/wayland/latest_frame.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <utility>

#include "toolkit/screen/wayland/frame_crop.h"

namespace tk::wayland {

namespace {

// Shared by all streams, each with its own mutex, hence atomic.
std::atomic<std::uint64_t> pointerNews{0};

}  // namespace

void LatestFrame::Store(const FrameView& frame) {
    if (!frame.data || frame.width <= 0 || frame.height <= 0 || frame.stride < frame.width * 4) return;
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 4;
    // back_ is touched before the lock is taken, so only one thread at a time may call Store. A
    // malformed frame was dropped above, leaving the previous one shown.
    back_.resize(rowBytes * static_cast<std::size_t>(frame.height));
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(back_.data() + rowBytes * static_cast<std::size_t>(y),
                    frame.data + static_cast<std::ptrdiff_t>(y) * frame.stride, rowBytes);
    {
        const std::lock_guard lock(mutex_);
        std::swap(front_, back_);
        // Takes over size, order and origin, then points data and stride at the packed copy, as
        // the caller's pixels may go away after return.
        frame_ = frame;
        frame_.data = front_.data();
        frame_.stride = static_cast<int>(rowBytes);
        hasFrame_ = true;
        pictured_ = true;
    }
    changed_.notify_all();
}

void LatestFrame::Lend(const FrameView& frame) {
    {
        const std::lock_guard lock(mutex_);
        frame_ = frame;
        hasFrame_ = frame.data != nullptr;
        pictured_ = pictured_ || hasFrame_;
    }
    changed_.notify_all();
}

void LatestFrame::Withdraw() {
    // No waiter is woken: losing a frame can't fulfil what WaitFor waits for.
    const std::lock_guard lock(mutex_);
    frame_ = {};
    hasFrame_ = false;
}

void LatestFrame::StorePointer(std::optional<Point> pointer) {
    const std::lock_guard lock(mutex_);
    pointer_ = pointer;
    // Leaving the stream counts as news too: if stream A stores 1, B stores 2 and A then stores
    // nothing with 3, A is the newest.
    pointerSerial_ = ++pointerNews;
}

void LatestFrame::End(std::string why) {
    {
        const std::lock_guard lock(mutex_);
        // The first reason stands; a later End cannot replace it.
        if (!ended_) why_ = std::move(why);
        ended_ = true;
        pointer_.reset();
        frame_ = {};
        hasFrame_ = false;
    }
    changed_.notify_all();
}

Bitmap LatestFrame::Cut(const Rect& pixels) const {
    const std::lock_guard lock(mutex_);
    if (!hasFrame_ || ended_) return Bitmap(pixels.Width(), pixels.Height(), kBlack);
    return CropFrame(frame_, pixels);
}

std::optional<Point> LatestFrame::Pointer() const {
    const std::lock_guard lock(mutex_);
    return pointer_;
}

std::uint64_t LatestFrame::PointerSerial() const {
    const std::lock_guard lock(mutex_);
    return pointerSerial_;
}

bool LatestFrame::Ended() const {
    const std::lock_guard lock(mutex_);
    return ended_;
}

std::string LatestFrame::EndReason() const {
    const std::lock_guard lock(mutex_);
    return why_;
}

bool LatestFrame::Pictured() const {
    const std::lock_guard lock(mutex_);
    return pictured_;
}

bool LatestFrame::WaitFor(const Rect& pixels, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The end also wakes the waiter, so a dead stream does not cost the whole timeout.
    changed_.wait_for(lock, timeout, [&] { return ended_ || Covers(pixels); });
    return !ended_ && Covers(pixels);
}

// Callers must already hold mutex_.
bool LatestFrame::Covers(const Rect& pixels) const {
    return hasFrame_ && pixels.Intersect(Covered(frame_)) == pixels;
}

}  // namespace tk::wayland
