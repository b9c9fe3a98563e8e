#include "toolkit/screen/wayland/wlr_screencopy.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/screen/unique_fd.h"
#include "toolkit/screen/wayland/shm_formats.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"

namespace tk::wayland {

namespace {

using Clock = std::chrono::steady_clock;

// The compositor answers within a frame or two; a silent one is taken as gone after this.
constexpr auto kAnswerDeadline = std::chrono::seconds(2);
// A read waits this long at most for a capture of the pixels it wants: about a frame.
constexpr auto kReadWait = std::chrono::milliseconds(40);
// Captures go on this long after the last read, so the next one finds fresh pixels.
constexpr auto kCaptureAfterRead = std::chrono::milliseconds(200);
// Captured beyond the pixels asked for, so that a pointer moving a little stays inside the last one.
constexpr int kMargin = 16;

// After a capture that brought nothing (no output there, or refused), the next waits this long.
constexpr auto kRetryAfter = std::chrono::milliseconds(50);

enum class Wait { Done, TimedOut, Broken };

// Dispatches the display's events until `done`, the deadline or a broken connection.
Wait DispatchUntil(wl_display* display, const std::function<bool()>& done, Clock::time_point deadline) {
    while (!done()) {
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0) return Wait::Broken;
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return Wait::Broken;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left > 0 ? poll(&fd, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return Wait::Broken;
            return Wait::TimedOut;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return Wait::Broken;
    }
    return Wait::Done;
}

// What the compositor tells of one capture.
struct CaptureState {
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool offered = false;
    bool upsideDown = false;
    bool ready = false;
    bool failed = false;
};

const zwlr_screencopy_frame_v1_listener kFrameListener = {
    [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width, std::uint32_t height,
       std::uint32_t stride) {
        auto* c = static_cast<CaptureState*>(data);
        *c = {format, static_cast<int>(width), static_cast<int>(height), static_cast<int>(stride), true};
    },
    [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
        static_cast<CaptureState*>(data)->upsideDown = (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
    },
    [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {
        static_cast<CaptureState*>(data)->ready = true;
    },
    [](void* data, zwlr_screencopy_frame_v1*) { static_cast<CaptureState*>(data)->failed = true; },
    [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {},
    [](void*, zwlr_screencopy_frame_v1*) {},
};

}  // namespace

// The connection: the compositor's globals, its outputs and where they lie, and one shared buffer
// that the captures are copied into, remade when their size or format changes.
struct WlrScreencopy::Display {
    struct Output {
        wl_output* output = nullptr;
        Point origin;
        Size size;
    };

    ~Display();
    bool Roundtrip();
    enum class Outcome { Captured, Nothing, Broken };
    // Captures `pixels` (desktop pixels, cut to the output that shows their middle) into `frames`.
    Outcome CaptureInto(const Rect& pixels, LatestFrame& frames);
    [[nodiscard]] const Output* OutputAt(Point p) const;
    bool ReserveBuffer(const CaptureState& capture);
    void ReleaseBuffer();

    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    zwlr_screencopy_manager_v1* manager = nullptr;
    std::vector<Output> outputs;
    wl_buffer* buffer = nullptr;
    std::uint8_t* pixels = nullptr;
    std::size_t bytes = 0;
    CaptureState layout;  // the buffer's
};

namespace {

const wl_output_listener kOutputListener = {
    [](void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
       const char*, const char*, std::int32_t) {
        static_cast<WlrScreencopy::Display::Output*>(data)->origin = {x, y};
    },
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
        if (flags & WL_OUTPUT_MODE_CURRENT)
            static_cast<WlrScreencopy::Display::Output*>(data)->size = {width, height};
    },
    [](void*, wl_output*) {},
    [](void*, wl_output*, std::int32_t) {},
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
        auto* d = static_cast<WlrScreencopy::Display*>(data);
        if (std::strcmp(interface, wl_shm_interface.name) == 0) {
            d->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
            d->manager = static_cast<zwlr_screencopy_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            d->outputs.push_back(
                {static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1)), {}, {}});
        }
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

}  // namespace

WlrScreencopy::Display::~Display() {
    ReleaseBuffer();
    for (const Output& o : outputs) wl_output_destroy(o.output);
    if (manager) zwlr_screencopy_manager_v1_destroy(manager);
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
}

bool WlrScreencopy::Display::Roundtrip() {
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    static const wl_callback_listener listener = {
        [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(callback, &listener, &done);
    const Wait wait = DispatchUntil(
        display, [&] { return done; }, Clock::now() + kAnswerDeadline);
    wl_callback_destroy(callback);
    return wait == Wait::Done;
}

const WlrScreencopy::Display::Output* WlrScreencopy::Display::OutputAt(Point p) const {
    for (const Output& o : outputs)
        if (Rect::FromBounds(o.origin.x, o.origin.y, o.size.width, o.size.height).Contains(p)) return &o;
    return nullptr;
}

bool WlrScreencopy::Display::ReserveBuffer(const CaptureState& capture) {
    if (buffer && layout.format == capture.format && layout.width == capture.width &&
        layout.height == capture.height && layout.stride == capture.stride)
        return true;
    ReleaseBuffer();
    const std::size_t size =
        static_cast<std::size_t>(capture.stride) * static_cast<std::size_t>(capture.height);
    // The compositor has its own copy of the descriptor once the pool is made.
    const UniqueFd fd(memfd_create("huewick-screencopy", MFD_CLOEXEC));
    if (!fd || ftruncate(fd.Get(), static_cast<off_t>(size)) != 0) return false;
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
    if (mapped == MAP_FAILED) return false;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd.Get(), static_cast<std::int32_t>(size));
    buffer =
        wl_shm_pool_create_buffer(pool, 0, capture.width, capture.height, capture.stride, capture.format);
    wl_shm_pool_destroy(pool);
    pixels = static_cast<std::uint8_t*>(mapped);
    bytes = size;
    layout = capture;
    return true;
}

void WlrScreencopy::Display::ReleaseBuffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels) munmap(pixels, bytes);
    buffer = nullptr;
    pixels = nullptr;
    bytes = 0;
}

WlrScreencopy::Display::Outcome WlrScreencopy::Display::CaptureInto(const Rect& wanted, LatestFrame& frames) {
    const Output* output = OutputAt({wanted.left + wanted.Width() / 2, wanted.top + wanted.Height() / 2});
    if (!output) return Outcome::Nothing;
    const Rect area = wanted.Intersect(
        Rect::FromBounds(output->origin.x, output->origin.y, output->size.width, output->size.height));
    CaptureState capture;
    zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output_region(
        manager, 0, output->output, area.left - output->origin.x, area.top - output->origin.y, area.Width(),
        area.Height());
    zwlr_screencopy_frame_v1_add_listener(frame, &kFrameListener, &capture);
    const auto deadline = Clock::now() + kAnswerDeadline;
    Wait wait = DispatchUntil(
        display, [&] { return capture.offered || capture.failed; }, deadline);
    const std::optional<PixelOrder> order = OrderOfShm(capture.format);
    // Captures of another scale than one screen pixel per pixel do not fit the desktop's pixels.
    const bool fits = capture.width == area.Width() && capture.height == area.Height();
    bool captured = false;
    if (wait == Wait::Done && !capture.failed && order && fits && ReserveBuffer(capture)) {
        zwlr_screencopy_frame_v1_copy(frame, buffer);
        wait = DispatchUntil(
            display, [&] { return capture.ready || capture.failed; }, deadline);
        if (wait == Wait::Done && capture.ready) {
            if (capture.upsideDown) {
                std::vector<std::uint8_t> row(static_cast<std::size_t>(capture.stride));
                for (int top = 0, bottom = capture.height - 1; top < bottom; ++top, --bottom) {
                    std::uint8_t* a = pixels + static_cast<std::ptrdiff_t>(top) * capture.stride;
                    std::uint8_t* b = pixels + static_cast<std::ptrdiff_t>(bottom) * capture.stride;
                    std::memcpy(row.data(), a, row.size());
                    std::memcpy(a, b, row.size());
                    std::memcpy(b, row.data(), row.size());
                }
            }
            frames.Store(
                {pixels, capture.width, capture.height, capture.stride, *order, {area.left, area.top}});
            captured = true;
        }
    }
    zwlr_screencopy_frame_v1_destroy(frame);
    if (wait != Wait::Done) return Outcome::Broken;
    return captured ? Outcome::Captured : Outcome::Nothing;
}

std::unique_ptr<WlrScreencopy> WlrScreencopy::Connect() {
    auto display = std::make_unique<Display>();
    display->display = wl_display_connect(nullptr);
    if (!display->display) return nullptr;
    display->registry = wl_display_get_registry(display->display);
    wl_registry_add_listener(display->registry, &kRegistryListener, display.get());
    if (!display->Roundtrip() || !display->manager || !display->shm || display->outputs.empty())
        return nullptr;
    for (Display::Output& o : display->outputs) wl_output_add_listener(o.output, &kOutputListener, &o);
    if (!display->Roundtrip()) return nullptr;
    return std::unique_ptr<WlrScreencopy>(new WlrScreencopy(std::move(display)));
}

WlrScreencopy::WlrScreencopy(std::unique_ptr<Display> display) : display_(std::move(display)) {
    for (const Display::Output& o : display_->outputs)
        outputs_.push_back(Rect::FromBounds(o.origin.x, o.origin.y, o.size.width, o.size.height));
    thread_ = std::thread([this] { CaptureLoop(); });
}

Rect WlrScreencopy::OnOutput(const Rect& pixels) const {
    const Point middle{pixels.left + pixels.Width() / 2, pixels.top + pixels.Height() / 2};
    for (const Rect& output : outputs_)
        if (output.Contains(middle)) return pixels.Intersect(output);
    return {};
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
    const Rect shown = OnOutput(pixels);
    if (shown.Empty()) return Bitmap(pixels.Width(), pixels.Height(), kBlack);
    {
        const std::lock_guard lock(mutex_);
        want_ = pixels;
        lastRead_ = Clock::now();
    }
    wanted_.notify_all();
    frames_.WaitFor(shown, kReadWait);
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
        const Rect around{wanted.left - kMargin, wanted.top - kMargin, wanted.right + kMargin,
                          wanted.bottom + kMargin};
        switch (display_->CaptureInto(around, frames_)) {
            case Display::Outcome::Captured:
                break;
            case Display::Outcome::Nothing: {
                std::unique_lock lock(mutex_);
                wanted_.wait_for(lock, kRetryAfter, [&] { return stop_ || want_ != wanted; });
                break;
            }
            case Display::Outcome::Broken:
                std::fprintf(stderr,
                             "huewick: the compositor stopped answering the magnifier's screen copies; the "
                             "magnifier shows black until it is switched on again\n");
                frames_.End();
                return;
        }
    }
}

}  // namespace tk::wayland
