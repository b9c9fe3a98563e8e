#include "toolkit/wayland/pipewire_library.h"

#include <dlfcn.h>

#include <optional>

namespace tk::wayland {

namespace {

constexpr const char* kLibrary = "libpipewire-0.3.so.0";

template <class Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<PipeWireLibrary> Open() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return std::nullopt;
    PipeWireLibrary pw{};
    const bool complete = Resolve(library, "pw_init", pw.init) && Resolve(library, "pw_deinit", pw.deinit) &&
                          Resolve(library, "pw_thread_loop_new", pw.thread_loop_new) &&
                          Resolve(library, "pw_thread_loop_get_loop", pw.thread_loop_get_loop) &&
                          Resolve(library, "pw_thread_loop_lock", pw.thread_loop_lock) &&
                          Resolve(library, "pw_thread_loop_unlock", pw.thread_loop_unlock) &&
                          Resolve(library, "pw_thread_loop_start", pw.thread_loop_start) &&
                          Resolve(library, "pw_thread_loop_stop", pw.thread_loop_stop) &&
                          Resolve(library, "pw_thread_loop_destroy", pw.thread_loop_destroy) &&
                          Resolve(library, "pw_context_new", pw.context_new) &&
                          Resolve(library, "pw_context_connect_fd", pw.context_connect_fd) &&
                          Resolve(library, "pw_context_destroy", pw.context_destroy) &&
                          Resolve(library, "pw_core_disconnect", pw.core_disconnect) &&
                          Resolve(library, "pw_proxy_destroy", pw.proxy_destroy) &&
                          Resolve(library, "pw_properties_new", pw.properties_new) &&
                          Resolve(library, "pw_stream_new", pw.stream_new) &&
                          Resolve(library, "pw_stream_add_listener", pw.stream_add_listener) &&
                          Resolve(library, "pw_stream_connect", pw.stream_connect) &&
                          Resolve(library, "pw_stream_update_params", pw.stream_update_params) &&
                          Resolve(library, "pw_stream_dequeue_buffer", pw.stream_dequeue_buffer) &&
                          Resolve(library, "pw_stream_queue_buffer", pw.stream_queue_buffer) &&
                          Resolve(library, "pw_stream_destroy", pw.stream_destroy);
    if (!complete) {
        dlclose(library);
        return std::nullopt;
    }
    return pw;
}

}  // namespace

const PipeWireLibrary* PipeWire() {
    static const std::optional<PipeWireLibrary> library = Open();
    return library ? &*library : nullptr;
}

}  // namespace tk::wayland
