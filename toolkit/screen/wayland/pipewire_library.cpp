/*
 * Loads PipeWire at run time and fills a table of its functions, which callers use in place of
 * linking to the library. The outcome of the first call is kept for the life of the process.
 */
#include "toolkit/screen/wayland/pipewire_library.h"

#include <optional>

#include "toolkit/screen/library_functions.h"

namespace tk::wayland {

const PipeWireLibrary* PipeWire() {
    // Initialised once even if several threads call at the same time. A failure is kept as well,
    // so installing the library later has no effect until the program restarts.
    static const std::optional<PipeWireLibrary> library = OpenLibraryFunctions<PipeWireLibrary>(
        "libpipewire-0.3.so.0", [](const FunctionResolver& resolve, PipeWireLibrary& pw) {
            // The chain stops at the first function that is not found and then counts as failed. A
            // member added to PipeWireLibrary needs its own entry here, or its pointer is never
            // looked up.
            return resolve("pw_init", pw.init) && resolve("pw_deinit", pw.deinit) &&
                   resolve("pw_thread_loop_new", pw.thread_loop_new) &&
                   resolve("pw_thread_loop_get_loop", pw.thread_loop_get_loop) &&
                   resolve("pw_thread_loop_lock", pw.thread_loop_lock) &&
                   resolve("pw_thread_loop_unlock", pw.thread_loop_unlock) &&
                   resolve("pw_thread_loop_start", pw.thread_loop_start) &&
                   resolve("pw_thread_loop_stop", pw.thread_loop_stop) &&
                   resolve("pw_thread_loop_destroy", pw.thread_loop_destroy) &&
                   resolve("pw_context_new", pw.context_new) &&
                   resolve("pw_context_connect_fd", pw.context_connect_fd) &&
                   resolve("pw_context_destroy", pw.context_destroy) &&
                   resolve("pw_core_disconnect", pw.core_disconnect) &&
                   resolve("pw_proxy_destroy", pw.proxy_destroy) &&
                   resolve("pw_properties_new", pw.properties_new) &&
                   resolve("pw_stream_new", pw.stream_new) &&
                   resolve("pw_stream_add_listener", pw.stream_add_listener) &&
                   resolve("pw_stream_connect", pw.stream_connect) &&
                   resolve("pw_stream_update_params", pw.stream_update_params) &&
                   resolve("pw_stream_dequeue_buffer", pw.stream_dequeue_buffer) &&
                   resolve("pw_stream_queue_buffer", pw.stream_queue_buffer) &&
                   resolve("pw_stream_destroy", pw.stream_destroy);
        });
    // Points into the static, so callers may keep the pointer but must not free it.
    return library ? &*library : nullptr;
}

}  // namespace tk::wayland
