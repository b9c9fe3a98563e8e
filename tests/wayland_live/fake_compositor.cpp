/*
 * Runs a small Wayland server on its own thread, so that client code in the same process can list
 * outputs and copy their pixels. The constructor opens a socket in a fresh folder, registers the
 * globals and only then starts the thread that serves requests. A client asks for a capture, is
 * told what buffer it needs and sends a copy request, which paints that buffer from DevicePixel.
 * Handlers reach the outputs through State, passed along as user data.
 */
#include "fake_compositor.h"

#include <wayland-server-core.h>
#include <wayland-server-protocol.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "wlr-screencopy-unstable-v1-server-protocol.h"
#include "xdg-output-unstable-v1-server-protocol.h"

namespace tk::wayland {

// The outputs are filled in before the thread starts and not changed afterwards, so the handlers
// read them without a lock. The globals keep this object's address, so it has to outlive the
// display.
struct FakeCompositor::State {
    std::vector<Output> outputs;
    wl_display* display = nullptr;
};

namespace {

using State = FakeCompositor::State;

// What a copy is of: the output and its region in logical pixels.
struct Copy {
    const State* state;
    std::size_t output;
    Rect region;
};

// An output resource carries its index in the user data pointer itself, not an address, so a null
// pointer there means output 0.
const FakeCompositor::Output& OutputOf(const State& state, wl_resource* output) {
    return state.outputs[reinterpret_cast<std::size_t>(wl_resource_get_user_data(output))];
}

void CopyInto(wl_client*, wl_resource* frame, wl_resource* buffer) {
    const Copy& copy = *static_cast<Copy*>(wl_resource_get_user_data(frame));
    const FakeCompositor::Output& output = copy.state->outputs[copy.output];
    wl_shm_buffer* shm = wl_shm_buffer_get(buffer);
    if (!shm) {
        zwlr_screencopy_frame_v1_send_failed(frame);
        return;
    }
    // Until the matching end, libwayland catches the fault raised when a client has shrunk the
    // memory behind the buffer; without it the process would die.
    wl_shm_buffer_begin_access(shm);
    auto* pixels = static_cast<std::uint8_t*>(wl_shm_buffer_get_data(shm));
    const int stride = wl_shm_buffer_get_stride(shm);
    for (int y = 0; y < wl_shm_buffer_get_height(shm); ++y)
        for (int x = 0; x < wl_shm_buffer_get_width(shm); ++x) {
            // Only the region's corner is logical and needs scaling; x and y already count device
            // pixels. With left 10 and scale 2, x = 3 reads device column 23.
            const ColourValue c = FakeCompositor::DevicePixel(
                copy.output, copy.region.left * output.scale + x, copy.region.top * output.scale + y);
            std::uint8_t* p = pixels + y * stride + x * 4;  // XRGB8888: blue first in memory
            p[0] = static_cast<std::uint8_t>(BlueOf(c));
            p[1] = static_cast<std::uint8_t>(GreenOf(c));
            p[2] = static_cast<std::uint8_t>(RedOf(c));
            p[3] = 0xFF;
        }
    wl_shm_buffer_end_access(shm);
    zwlr_screencopy_frame_v1_send_flags(frame, 0);
    zwlr_screencopy_frame_v1_send_ready(frame, 0, 0, 0);
}

void DestroyResource(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

// The entries follow the protocol's request order: copy, destroy, copy_with_damage. The last
// exists from version 2 on, above the version registered below, and would paint at once like a
// plain copy.
const struct zwlr_screencopy_frame_v1_interface kFrame = {CopyInto, DestroyResource, CopyInto};

void CaptureRegion(wl_client* client, wl_resource* manager, std::uint32_t id, std::int32_t,
                   wl_resource* outputResource, std::int32_t x, std::int32_t y, std::int32_t width,
                   std::int32_t height) {
    const State& state = *static_cast<State*>(wl_resource_get_user_data(manager));
    wl_resource* frame =
        wl_resource_create(client, &zwlr_screencopy_frame_v1_interface, wl_resource_get_version(manager), id);
    const auto index = reinterpret_cast<std::size_t>(wl_resource_get_user_data(outputResource));
    auto* copy = new Copy{&state, index, Rect::FromBounds(x, y, width, height)};
    // The frame resource owns the Copy: this runs when the client destroys the frame or
    // disconnects.
    wl_resource_set_implementation(frame, &kFrame, copy, [](wl_resource* r) {
        delete static_cast<Copy*>(wl_resource_get_user_data(r));
    });
    const FakeCompositor::Output& output = OutputOf(state, outputResource);
    // A refusal comes after the implementation is set, so the client can still destroy the failed
    // frame.
    if (output.refuses) {
        zwlr_screencopy_frame_v1_send_failed(frame);
        return;
    }
    const int s = output.scale;
    // A 10 x 5 region at scale 2 asks for a 20 x 10 buffer with 80 bytes a row.
    zwlr_screencopy_frame_v1_send_buffer(frame, WL_SHM_FORMAT_XRGB8888, static_cast<std::uint32_t>(width * s),
                                         static_cast<std::uint32_t>(height * s),
                                         static_cast<std::uint32_t>(width * s * 4));
}

void CaptureWhole(wl_client* client, wl_resource* manager, std::uint32_t id, std::int32_t cursor,
                  wl_resource* output) {
    const Rect& logical = OutputOf(*static_cast<State*>(wl_resource_get_user_data(manager)), output).logical;
    // A region is relative to the output's own corner, so the whole output starts at 0, 0 wherever
    // it lies on the desktop.
    CaptureRegion(client, manager, id, cursor, output, 0, 0, logical.Width(), logical.Height());
}

const struct zwlr_screencopy_manager_v1_interface kScreencopy = {CaptureWhole, CaptureRegion,
                                                                 DestroyResource};

void GetXdgOutput(wl_client* client, wl_resource* manager, std::uint32_t id, wl_resource* output) {
    static const struct zxdg_output_v1_interface xdgOutput = {DestroyResource};
    wl_resource* resource =
        wl_resource_create(client, &zxdg_output_v1_interface, wl_resource_get_version(manager), id);
    wl_resource_set_implementation(resource, &xdgOutput, nullptr, nullptr);
    const FakeCompositor::Output& o =
        OutputOf(*static_cast<State*>(wl_resource_get_user_data(manager)), output);
    zxdg_output_v1_send_logical_position(resource, o.logical.left, o.logical.top);
    zxdg_output_v1_send_logical_size(resource, o.logical.Width(), o.logical.Height());
    if (wl_resource_get_version(resource) >= 2) zxdg_output_v1_send_name(resource, o.name.c_str());
    zxdg_output_v1_send_done(resource);
}

const struct zxdg_output_manager_v1_interface kXdgOutputs = {DestroyResource, GetXdgOutput};

}  // namespace

FakeCompositor::FakeCompositor(std::vector<Output> outputs) : state_(std::make_unique<State>()) {
    state_->outputs = std::move(outputs);
    char folder[] = "/tmp/huewick-fake-compositor-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("no folder for the compositor's socket");
    runtimeDir_ = folder;
    // libwayland puts the socket in the folder this variable names, so it must be set before the
    // socket is added.
    setenv("XDG_RUNTIME_DIR", folder, 1);
    wl_display* display = wl_display_create();
    state_->display = display;
    wl_display_init_shm(display);
    const char* socket = wl_display_add_socket_auto(display);
    if (!socket) throw std::runtime_error("no socket for the compositor");
    setenv("WAYLAND_DISPLAY", socket, 1);
    for (std::size_t i = 0; i < state_->outputs.size(); ++i)
        wl_global_create(display, &wl_output_interface, 1, reinterpret_cast<void*>(i),
                         [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
                             wl_resource* r = wl_resource_create(client, &wl_output_interface,
                                                                 static_cast<int>(version), id);
                             // Version 1 of wl_output has no requests, hence no table; data is the
                             // index that OutputOf reads back.
                             wl_resource_set_implementation(r, nullptr, data, nullptr);
                         });
    wl_global_create(display, &zxdg_output_manager_v1_interface, 2, state_.get(),
                     [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
                         wl_resource* r = wl_resource_create(client, &zxdg_output_manager_v1_interface,
                                                             static_cast<int>(version), id);
                         wl_resource_set_implementation(r, &kXdgOutputs, data, nullptr);
                     });
    wl_global_create(display, &zwlr_screencopy_manager_v1_interface, 1, state_.get(),
                     [](wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
                         wl_resource* r = wl_resource_create(client, &zwlr_screencopy_manager_v1_interface,
                                                             static_cast<int>(version), id);
                         wl_resource_set_implementation(r, &kScreencopy, data, nullptr);
                     });
    thread_ = std::thread([this, display] {
        wl_event_loop* loop = wl_display_get_event_loop(display);
        while (!stop_) {
            // Waits at most 10 ms for requests, so that stop_ is noticed soon even when no client
            // speaks.
            wl_event_loop_dispatch(loop, 10);
            // Handlers only queue their events; without the flush a client could wait for an
            // answer that is still in the server's buffer.
            wl_display_flush_clients(display);
        }
    });
}

FakeCompositor::~FakeCompositor() {
    // The thread has to be gone before the display is touched here, since libwayland's server
    // objects are not made for use from two threads at once.
    stop_ = true;
    thread_.join();
    wl_display_destroy_clients(state_->display);
    wl_display_destroy(state_->display);
    std::filesystem::remove_all(runtimeDir_);
}

ColourValue FakeCompositor::DevicePixel(std::size_t index, int x, int y) {
    // Pixel (260, 3) of output 1 gets red 9, green 3 and blue 110. Red repeats after 251 columns
    // and green after 241 rows; blue tells the outputs apart and fits a byte up to index 3.
    return Rgb(x % 251, y % 241, 40 + 70 * static_cast<int>(index));
}

}  // namespace tk::wayland
