#pragma once

#include <pipewire/pipewire.h>

namespace tk::wayland {

// PipeWire's functions, from its library opened at the first screen cast: a program that never casts
// (every X11 session) neither loads the library nor needs it installed.
struct PipeWireLibrary {
    decltype(&pw_init) init;
    decltype(&pw_deinit) deinit;
    decltype(&pw_thread_loop_new) thread_loop_new;
    decltype(&pw_thread_loop_get_loop) thread_loop_get_loop;
    decltype(&pw_thread_loop_lock) thread_loop_lock;
    decltype(&pw_thread_loop_unlock) thread_loop_unlock;
    decltype(&pw_thread_loop_start) thread_loop_start;
    decltype(&pw_thread_loop_stop) thread_loop_stop;
    decltype(&pw_thread_loop_destroy) thread_loop_destroy;
    decltype(&pw_context_new) context_new;
    decltype(&pw_context_connect_fd) context_connect_fd;
    decltype(&pw_context_destroy) context_destroy;
    decltype(&pw_core_disconnect) core_disconnect;
    decltype(&pw_proxy_destroy) proxy_destroy;
    decltype(&pw_properties_new) properties_new;
    decltype(&pw_stream_new) stream_new;
    decltype(&pw_stream_add_listener) stream_add_listener;
    decltype(&pw_stream_connect) stream_connect;
    decltype(&pw_stream_update_params) stream_update_params;
    decltype(&pw_stream_dequeue_buffer) stream_dequeue_buffer;
    decltype(&pw_stream_queue_buffer) stream_queue_buffer;
    decltype(&pw_stream_destroy) stream_destroy;
};

// The library, opened once and kept; nullptr where it or one of its functions is missing.
[[nodiscard]] const PipeWireLibrary* PipeWire();

}  // namespace tk::wayland
