/*
 * Joins one node of a PipeWire remote as a video capture stream and hands its frames and pointer
 * positions to a LatestFrame. The stream is set up before the loop's thread starts; after that the
 * remote's events arrive on that thread, pass through the static callback tables and end in
 * FormatChosen, Process or Ended. FormatChosen must have recognised a format before Process can
 * lend pixels. The newest buffer is lent, not copied, so it stays out of PipeWire's queue while
 * `frames` points at it. Teardown stops the thread first and then takes the objects down in
 * reverse.
 */
#include "toolkit/screen/wayland/pipewire_stream.h"

// PipeWire's pod builders are C macros made of compound literals.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#pragma GCC diagnostic pop

#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>

#include "toolkit/screen/wayland/pipewire_frames.h"
#include "toolkit/screen/wayland/pipewire_library.h"

namespace tk::wayland {

namespace {

constexpr std::size_t kPodBytes = 1024;
// Room for the cursor's bitmap in the cursor's metadata: compositors offer a fixed size (mutter 384 x 384),
// which must lie in the range asked for. The bitmap is not read.
constexpr int kCursorSide = 1024;

// A cursor's metadata is its header, a bitmap header and the pixels at four bytes each: side 64
// adds 16384 bytes of pixels, side 1024 adds 4194304.
std::size_t CursorMetaBytes(int side) {
    return sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap) + static_cast<std::size_t>(side) * side * 4;
}

}  // namespace

// Once the loop runs, the size, the order and `held` are touched on its thread only, so they need
// no lock. `frames` is used up to the end of Disconnect and must outlive the stream.
struct PipeWireStream::Connection {
    Connection(std::uint32_t nodeId, Point at, LatestFrame& into) : node(nodeId), origin(at), frames(into) {}

    void Connect(UniqueFd remote);
    void Disconnect();
    void FormatChosen(const spa_pod* param);
    void Process();
    void Ended(const char* why);

    std::uint32_t node;
    Point origin;
    LatestFrame& frames;
    // Null when the library is not there; the constructor and the destructor test it, so the
    // methods they call need not.
    const PipeWireLibrary* pw = PipeWire();
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_registry* registry = nullptr;
    pw_stream* stream = nullptr;
    spa_hook coreListener{};
    spa_hook registryListener{};
    spa_hook streamListener{};
    int width = 0;
    int height = 0;
    std::optional<PixelOrder> order;
    pw_buffer* held = nullptr;  // the newest frame's, lent to `frames` until a newer one comes
    bool ended = false;
};

namespace {

const pw_core_events kCoreEvents = [] {
    pw_core_events events{};
    events.version = PW_VERSION_CORE_EVENTS;
    // Errors of single objects and other codes are passed over here; a failure of the stream
    // itself comes through state_changed.
    events.error = [](void* data, std::uint32_t id, int, int res, const char*) {
        // The remote closed (the daemon went, or the portal revoked it).
        if (id == PW_ID_CORE && res == -EPIPE)
            static_cast<PipeWireStream::Connection*>(data)->Ended("the connection to PipeWire closed");
    };
    return events;
}();

const pw_registry_events kRegistryEvents = [] {
    pw_registry_events events{};
    events.version = PW_VERSION_REGISTRY_EVENTS;
    // Removals of any of the remote's globals come through here, hence the comparison with the
    // node's id.
    events.global_remove = [](void* data, std::uint32_t id) {
        auto* c = static_cast<PipeWireStream::Connection*>(data);
        if (id == c->node) c->Ended("the screen cast ended");
    };
    return events;
}();

const pw_stream_events kStreamEvents = [] {
    pw_stream_events events{};
    events.version = PW_VERSION_STREAM_EVENTS;
    events.state_changed = [](void* data, pw_stream_state, pw_stream_state state, const char*) {
        if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED)
            static_cast<PipeWireStream::Connection*>(data)->Ended(
                state == PW_STREAM_STATE_ERROR ? "PipeWire failed to stream the screen cast"
                                               : "the screen cast stopped");
    };
    // A null Format param means that the format was cleared; size and order then keep their last
    // values until the next format.
    events.param_changed = [](void* data, std::uint32_t id, const spa_pod* param) {
        if (id == SPA_PARAM_Format && param)
            static_cast<PipeWireStream::Connection*>(data)->FormatChosen(param);
    };
    events.process = [](void* data) { static_cast<PipeWireStream::Connection*>(data)->Process(); };
    // A removed buffer's memory goes away, so readers must lose it before this returns. Clearing
    // `held` also keeps Process from queueing a buffer that no longer exists.
    events.remove_buffer = [](void* data, pw_buffer* buffer) {
        auto* c = static_cast<PipeWireStream::Connection*>(data);
        if (buffer != c->held) return;
        c->frames.Withdraw();
        c->held = nullptr;
    };
    return events;
}();

}  // namespace

// Builds loop, context, core and stream in that order, each from the one before. A step that fails
// unlocks the loop, reports through Ended and returns; what was made so far stays in the fields
// for Disconnect to take down. The thread starts last, after the lock is given up.
void PipeWireStream::Connection::Connect(UniqueFd remote) {
    loop = pw->thread_loop_new("huewick-cast", nullptr);
    if (!loop) return Ended("no PipeWire loop");
    pw->thread_loop_lock(loop);
    context = pw->context_new(pw->thread_loop_get_loop(loop), nullptr, 0);
    if (context)
        core = pw->context_connect_fd(context, remote.Release(), nullptr, 0);  // which takes the descriptor
    if (!core) {
        pw->thread_loop_unlock(loop);
        return Ended("PipeWire could not be reached");
    }
    pw_core_add_listener(core, &coreListener, &kCoreEvents, this);
    // Without a registry the cast still runs; only the notice that the node was removed is
    // missing.
    registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
    if (registry) pw_registry_add_listener(registry, &registryListener, &kRegistryEvents, this);

    stream = pw->stream_new(core, "huewick magnifier",
                            pw->properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                               PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    if (!stream) {
        pw->thread_loop_unlock(loop);
        return Ended("no PipeWire stream");
    }
    pw->stream_add_listener(stream, &streamListener, &kStreamEvents, this);

    // The pod is built inside this array and `format` points into it, so the array has to live
    // until stream_connect has returned.
    std::array<std::uint8_t, kPodBytes> buffer{};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    spa_rectangle size{320, 240};
    spa_rectangle smallest{1, 1};
    spa_rectangle largest{16384, 16384};
    spa_fraction rate{60, 1};
    spa_fraction slowest{0, 1};
    spa_fraction fastest{1000, 1};
    // The first value of an enum choice is the default and the alternatives follow it, hence BGRx
    // twice and a count of 9 for eight formats. The slowest rate of 0/1 admits sources without a
    // fixed frame rate.
    const spa_pod* format = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(9, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA, SPA_VIDEO_FORMAT_xRGB,
                               SPA_VIDEO_FORMAT_ARGB, SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_ABGR),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&size, &smallest, &largest),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&rate, &slowest, &fastest)));
    // MAP_BUFFERS has PipeWire map the memory, so the pixels can be read through a pointer;
    // DONT_RECONNECT keeps the stream from being moved to another source when its node goes.
    const auto flags = static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS |
                                                    PW_STREAM_FLAG_DONT_RECONNECT);
    if (pw->stream_connect(stream, PW_DIRECTION_INPUT, node, flags, &format, 1) < 0) {
        pw->thread_loop_unlock(loop);
        return Ended("the screen cast could not be joined");
    }
    pw->thread_loop_unlock(loop);
    pw->thread_loop_start(loop);
}

// Only memory the program can map is asked for, with the cursor's metadata beside it.
void PipeWireStream::Connection::FormatChosen(const spa_pod* param) {
    spa_video_info_raw info{};
    // A format that cannot be parsed leaves the former size and order in place and asks for no
    // buffers.
    if (spa_format_video_raw_parse(param, &info) < 0) return;
    width = static_cast<int>(info.size.width);
    height = static_cast<int>(info.size.height);
    // Empty for a format that is not read here: Process then still takes the pointer, but gives
    // each buffer straight back.
    order = OrderOf(info.format);

    std::array<std::uint8_t, kPodBytes> buffer{};
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    const std::array<const spa_pod*, 2> params{
        static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
            SPA_POD_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd)))),
        static_cast<const spa_pod*>(spa_pod_builder_add_object(
            &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
            SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
            SPA_POD_CHOICE_RANGE_Int(static_cast<int>(CursorMetaBytes(64)),
                                     static_cast<int>(CursorMetaBytes(1)),
                                     static_cast<int>(CursorMetaBytes(kCursorSide)))))};
    auto* mutableParams = const_cast<const spa_pod**>(params.data());
    pw->stream_update_params(stream, mutableParams, static_cast<std::uint32_t>(params.size()));
}

// Every buffer that came brings the pointer, or that it is off this stream's monitor; the newest with pixels
// is kept and read where it lies, without a copy (a whole screen a frame would cost more than the magnifier
// itself), until a newer one takes its place.
void PipeWireStream::Connection::Process() {
    // Say A and C bring pixels and B only the pointer: B is queued again at once, A when C turns
    // up, and C is lent. Then the buffer held from the last call goes back and C becomes `held`.
    pw_buffer* newest = nullptr;
    std::optional<FrameView> pixels;
    while (pw_buffer* b = pw->stream_dequeue_buffer(stream)) {
        if (const auto* cursor = static_cast<const spa_meta_cursor*>(
                spa_buffer_find_meta_data(b->buffer, SPA_META_Cursor, sizeof(spa_meta_cursor))))
            frames.StorePointer(PointerOf(*cursor, origin));
        const std::optional<FrameView> view =
            order ? PixelsOf(*b->buffer, width, height, *order, origin) : std::nullopt;
        if (!view) {
            pw->stream_queue_buffer(stream, b);
            continue;
        }
        if (newest) pw->stream_queue_buffer(stream, newest);
        newest = b;
        pixels = view;
    }
    if (!newest) return;
    // The new frame is lent before the old buffer is queued: once queued, the old one may be
    // written to again while a reader still looks at it.
    frames.Lend(*pixels);
    if (held) pw->stream_queue_buffer(stream, held);
    held = newest;
}

// Only the first reason is passed on: a closing remote can set off several of the callbacks, and
// the later ones would hide the cause.
void PipeWireStream::Connection::Ended(const char* why) {
    if (ended) return;
    ended = true;
    frames.End(why);
}

// Also clears up after a Connect that failed midway, hence a test for each object. Without a loop
// nothing else was made either.
void PipeWireStream::Connection::Disconnect() {
    if (!loop) return;
    pw->thread_loop_stop(loop);
    ended = true;  // closed here: nothing to tell
    // The hooks are removed before the stream is destroyed, so remove_buffer will not do this; the
    // lent pixels must be out of reach before their memory goes.
    frames.Withdraw();
    if (stream) {
        spa_hook_remove(&streamListener);
        pw->stream_destroy(stream);
    }
    if (registry) {
        spa_hook_remove(&registryListener);
        pw->proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
    }
    if (core) {
        spa_hook_remove(&coreListener);
        pw->core_disconnect(core);
    }
    if (context) pw->context_destroy(context);
    pw->thread_loop_destroy(loop);
}

PipeWireStream::PipeWireStream(UniqueFd remote, std::uint32_t node, Point origin, LatestFrame& frames)
    : connection_(std::make_unique<Connection>(node, origin, frames)) {
    // init is skipped without the library, and the destructor returns early on the same test, so
    // init and deinit stay paired.
    if (!connection_->pw) {
        connection_->Ended("PipeWire's library is not installed");
        return;
    }
    connection_->pw->init(nullptr, nullptr);
    connection_->Connect(std::move(remote));
}

PipeWireStream::~PipeWireStream() {
    if (!connection_->pw) return;
    connection_->Disconnect();
    connection_->pw->deinit();
}

}  // namespace tk::wayland
