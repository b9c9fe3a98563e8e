/*
 * Copies parts of a wlroots compositor's outputs into memory over a Wayland connection of its own.
 * Connect makes two round trips: the first binds the globals, the second learns each output's
 * name, place and size. The constructor copies these into outputs_ in the same order, so one index
 * serves both lists. Capture asks for a region, learns the layout of the copy, provides a shared
 * buffer to match and waits until it is filled. Waits for events go through DispatchUntil, so a
 * silent compositor costs a bounded time and not a hang.
 */
#include "toolkit/screen/wayland/wlr_display.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <utility>

#include "toolkit/screen/unique_fd.h"
#include "toolkit/screen/wayland/frame_shrink.h"
#include "toolkit/screen/wayland/shm_formats.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace tk::wayland {

namespace {

using Clock = std::chrono::steady_clock;

// The compositor answers within a frame or two; a silent one is taken as gone after this.
constexpr auto kAnswerDeadline = std::chrono::seconds(2);

// Callers treat TimedOut and Broken alike: Roundtrip returns false and Capture returns
// Outcome::Broken for both.
enum class Wait { Done, TimedOut, Broken };

// Dispatches the display's events until `done`, the deadline or a broken connection.
Wait DispatchUntil(wl_display* display, const std::function<bool()>& done, Clock::time_point deadline) {
    // `done` is tested before the clock, so an answer that was already dispatched counts even when
    // the deadline has passed.
    while (!done()) {
        // libwayland refuses to prepare a read while events are queued, so those are dispatched
        // first. A prepared read must be either carried out or cancelled, which is why the ways
        // out before the read cancel it.
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0) return Wait::Broken;
        // EAGAIN only means that the socket takes no more for now; what is left goes out with a
        // flush in a later round.
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(display);
            return Wait::Broken;
        }
        // Cut down to whole milliseconds: with 700 microseconds left this is 0 and the wait ends
        // without a poll. A negative timeout would make poll wait without limit, hence the test
        // for more than 0.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd fd{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left > 0 ? poll(&fd, 1, static_cast<int>(left)) : 0;
        if (ready <= 0) {
            wl_display_cancel_read(display);
            // A signal woke poll. The deadline is a fixed point in time, so the next round waits
            // only for what remains of it.
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) return Wait::Broken;
            return Wait::TimedOut;
        }
        // A hang-up wakes poll too; the read then fails and the connection counts as broken.
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return Wait::Broken;
    }
    return Wait::Done;
}

// What the compositor tells of one capture.
struct CaptureState {
    // Format, size and stride are what the compositor requires of the buffer; a copy into a buffer
    // that differs in any of them is a protocol error.
    std::uint32_t format = 0;
    int width = 0;
    int height = 0;
    int stride = 0;
    bool offered = false;
    bool upsideDown = false;
    bool ready = false;
    bool failed = false;
};

// The entries stand in the protocol's order of events. The manager is bound at version 1, so the
// last three, which belong to later versions, have nothing to do.
const zwlr_screencopy_frame_v1_listener kFrameListener = {
    [](void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width, std::uint32_t height,
       std::uint32_t stride) {
        // The whole state is assigned, so the flags that are not named here go back to false.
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

// Swaps rows from both ends towards the middle through one spare row. With a height of 5, rows 0
// and 4 and rows 1 and 3 change places and row 2 stays; a height of 0 or 1 changes nothing.
void FlipRows(std::uint8_t* pixels, int stride, int height) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(stride));
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = pixels + static_cast<std::ptrdiff_t>(top) * stride;
        std::uint8_t* b = pixels + static_cast<std::ptrdiff_t>(bottom) * stride;
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
}

}  // namespace

// The compositor's globals, its outputs, and one shared buffer that the captures are copied into,
// remade when their size or format changes.
struct WlrDisplay::Connection {
    struct Output {
        wl_output* output = nullptr;
        // The registry's number for the output, which is all that a removal names it by.
        std::uint32_t global = 0;
        Connection* connection = nullptr;
        zxdg_output_v1* xdg = nullptr;
        std::string name;
        Point origin;
        Size size;
    };

    ~Connection();
    bool Roundtrip();
    bool ReserveBuffer(const CaptureState& capture);
    void ReleaseBuffer();

    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    wl_shm* shm = nullptr;
    zwlr_screencopy_manager_v1* manager = nullptr;
    zxdg_output_manager_v1* xdgOutputs = nullptr;
    std::vector<Output> outputs;
    wl_buffer* buffer = nullptr;
    std::uint8_t* pixels = nullptr;
    std::size_t bytes = 0;
    CaptureState layout;                // the buffer's
    std::vector<std::uint8_t> logical;  // a capture of a scaled output, one pixel a logical pixel
    bool connected = false;             // the outputs as they were then are known
    bool changed = false;               // an output came, went or moved since
};

namespace {

using Connection = WlrDisplay::Connection;

const zxdg_output_v1_listener kXdgOutputListener = {
    [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
        static_cast<Connection::Output*>(data)->origin = {x, y};
    },
    [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
        static_cast<Connection::Output*>(data)->size = {width, height};
    },
    [](void*, zxdg_output_v1*) {},
    [](void* data, zxdg_output_v1*, const char* name) {
        static_cast<Connection::Output*>(data)->name = name;
    },
    [](void*, zxdg_output_v1*, const char*) {},
};

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
        auto* c = static_cast<Connection*>(data);
        if (std::strcmp(interface, wl_shm_interface.name) == 0) {
            c->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
            c->manager = static_cast<zwlr_screencopy_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
        } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0 && version >= 2) {
            // Version 2 is the first that sends an output's name, so an older manager is left
            // unbound and Connect gives up.
            c->xdgOutputs = static_cast<zxdg_output_manager_v1*>(
                wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, 2));
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            // The outputs' listeners point into the list: it does not grow once they listen.
            if (c->connected) {
                c->changed = true;
                return;
            }
            Connection::Output output;
            output.output =
                static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
            output.global = name;
            output.connection = c;
            c->outputs.push_back(std::move(output));
        }
    },
    [](void* data, wl_registry*, std::uint32_t name) {
        auto* c = static_cast<Connection*>(data);
        // The entry stays in the list, so indexes handed out earlier still fit; the owner is
        // expected to connect anew.
        for (const Connection::Output& o : c->outputs)
            if (o.global == name) c->changed = true;
    },
};

}  // namespace

// Serves half-built connections too, as Connect drops one wherever it fails. The objects go before
// the display, because destroying them sends requests over it.
Connection::~Connection() {
    ReleaseBuffer();
    for (const Output& o : outputs) {
        if (o.xdg) zxdg_output_v1_destroy(o.xdg);
        wl_output_destroy(o.output);
    }
    if (xdgOutputs) zxdg_output_manager_v1_destroy(xdgOutputs);
    if (manager) zwlr_screencopy_manager_v1_destroy(manager);
    if (shm) wl_shm_destroy(shm);
    if (registry) wl_registry_destroy(registry);
    if (display) wl_display_disconnect(display);
}

// The compositor answers a sync after it has handled the requests sent before it, so on true the
// events those caused have been dispatched. It does the work of wl_display_roundtrip, but with a
// deadline.
bool Connection::Roundtrip() {
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    static const wl_callback_listener listener = {
        [](void* data, wl_callback*, std::uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(callback, &listener, &done);
    const Wait wait = DispatchUntil(
        display, [&] { return done; }, Clock::now() + kAnswerDeadline);
    // The listener writes to `done` on this stack frame, so the callback must be gone before the
    // return, also after a timeout.
    wl_callback_destroy(callback);
    return wait == Wait::Done;
}

// Keeps the buffer when format, size and stride are unchanged, which is the usual case for
// captures in a row. Otherwise a new one is made; on failure `buffer` stays null, so the next call
// tries again instead of trusting the old `layout`.
bool Connection::ReserveBuffer(const CaptureState& capture) {
    if (buffer && layout.format == capture.format && layout.width == capture.width &&
        layout.height == capture.height && layout.stride == capture.stride)
        return true;
    ReleaseBuffer();
    const std::size_t size =
        static_cast<std::size_t>(capture.stride) * static_cast<std::size_t>(capture.height);
    // The compositor has its own copy of the descriptor once the pool is made.
    const UniqueFd fd(memfd_create("huewick-screencopy", MFD_CLOEXEC));
    if (!fd || ftruncate(fd.Get(), static_cast<off_t>(size)) != 0) return false;
    // The mapping outlives the descriptor, which is closed on return.
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd.Get(), 0);
    if (mapped == MAP_FAILED) return false;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd.Get(), static_cast<std::int32_t>(size));
    buffer =
        wl_shm_pool_create_buffer(pool, 0, capture.width, capture.height, capture.stride, capture.format);
    // The buffer keeps the pool's memory alive on the compositor's side, so the pool itself is not
    // needed any longer.
    wl_shm_pool_destroy(pool);
    pixels = static_cast<std::uint8_t*>(mapped);
    bytes = size;
    layout = capture;
    return true;
}

// Leaves `layout` as it is: ReserveBuffer looks at it only when `buffer` is set. Calling this
// twice does no harm.
void Connection::ReleaseBuffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels) munmap(pixels, bytes);
    buffer = nullptr;
    pixels = nullptr;
    bytes = 0;
}

std::unique_ptr<WlrDisplay> WlrDisplay::Connect() {
    auto c = std::make_unique<Connection>();
    c->display = wl_display_connect(nullptr);
    if (!c->display) return nullptr;
    c->registry = wl_display_get_registry(c->display);
    wl_registry_add_listener(c->registry, &kRegistryListener, c.get());
    // The globals are announced during this round trip, so only after it is it known whether the
    // compositor offers what is needed.
    if (!c->Roundtrip() || !c->manager || !c->shm || !c->xdgOutputs || c->outputs.empty()) return nullptr;
    for (Connection::Output& o : c->outputs) {
        o.xdg = zxdg_output_manager_v1_get_xdg_output(c->xdgOutputs, o.output);
        zxdg_output_v1_add_listener(o.xdg, &kXdgOutputListener, &o);
    }
    // The requests above are answered with each output's position, size and name, which have
    // arrived once this returns true.
    if (!c->Roundtrip()) return nullptr;
    c->connected = true;
    return std::unique_ptr<WlrDisplay>(new WlrDisplay(std::move(c)));
}

WlrDisplay::WlrDisplay(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {
    for (const Connection::Output& o : connection_->outputs)
        outputs_.push_back({o.name, Rect::FromBounds(o.origin.x, o.origin.y, o.size.width, o.size.height)});
}

WlrDisplay::~WlrDisplay() = default;

const std::vector<WlrDisplay::Output>& WlrDisplay::Outputs() const { return outputs_; }

bool WlrDisplay::Changed() const { return connection_->changed; }

bool WlrDisplay::Listen() { return connection_->Roundtrip(); }

// `index` must be one of Outputs(). The steps keep the protocol's order: request, wait for the
// layout, copy, wait for the end. A refusal leaves the connection usable and `frame` untouched.
WlrDisplay::Outcome WlrDisplay::Capture(std::size_t index, const Rect& pixels, FrameView& frame) {
    Connection& c = *connection_;
    const Rect output = outputs_[index].logical;
    const Rect area = pixels.Intersect(output);
    if (area.Empty()) return Outcome::Refused;
    // Lives on this stack frame and is written by the listener, so `copy` has to be destroyed
    // before the return.
    CaptureState capture;
    // The region is in the output's logical pixels; the copy comes at the output's own density.
    zwlr_screencopy_frame_v1* copy = zwlr_screencopy_manager_v1_capture_output_region(
        c.manager, 0, c.outputs[index].output, area.left - output.left, area.top - output.top, area.Width(),
        area.Height());
    zwlr_screencopy_frame_v1_add_listener(copy, &kFrameListener, &capture);
    // One deadline for both waits, so a capture takes no longer than a single answer may.
    const auto deadline = Clock::now() + kAnswerDeadline;
    Wait wait = DispatchUntil(
        c.display, [&] { return capture.offered || capture.failed; }, deadline);
    // Before an offer the format is still 0, which wl_shm defines as ARGB8888 and which therefore
    // gives an order. The test below rules that out through `wait` and `failed`.
    const std::optional<PixelOrder> order = OrderOfShm(capture.format);
    bool captured = false;
    if (wait == Wait::Done && !capture.failed && order && capture.width > 0 && capture.height > 0 &&
        c.ReserveBuffer(capture)) {
        zwlr_screencopy_frame_v1_copy(copy, c.buffer);
        wait = DispatchUntil(
            c.display, [&] { return capture.ready || capture.failed; }, deadline);
        if (wait == Wait::Done && capture.ready) {
            // Done in place, before the view is made, so that readers can count on the top row
            // coming first.
            if (capture.upsideDown) FlipRows(c.pixels, capture.stride, capture.height);
            frame = FirstDevicePixels({c.pixels, capture.width, capture.height, capture.stride, *order, {}},
                                      area, c.logical);
            captured = true;
        }
    }
    zwlr_screencopy_frame_v1_destroy(copy);
    // `wait` holds the result of the last wait that was made. An unknown format, a failed copy or
    // a buffer that could not be made leave it at Done and so count as a refusal.
    if (wait != Wait::Done) return Outcome::Broken;
    return captured ? Outcome::Captured : Outcome::Refused;
}

}  // namespace tk::wayland
