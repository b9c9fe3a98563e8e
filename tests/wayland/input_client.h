// What the tests' input clients share: the connection with the compositor's input global bound, the
// time stamp their events carry, and the answers of their line protocol.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

struct input_globals {
    const struct wl_interface* wanted;  // the input global asked for
    uint32_t max_version;
    struct wl_seat* seat;
    void* manager;  // the global bound, NULL until the compositor offers it
};

static inline void input_global_added(void* data, struct wl_registry* registry, uint32_t name,
                                      const char* interface, uint32_t version) {
    struct input_globals* g = data;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, g->wanted->name) == 0 && !g->manager)
        g->manager =
            wl_registry_bind(registry, name, g->wanted, version < g->max_version ? version : g->max_version);
}

static inline void input_global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener input_registry_listener = {input_global_added, input_global_removed};

// The compositor's display with `g->wanted` bound into `g`; NULL, said on standard error as `who`, when
// there is no display or it offers no `what`.
static inline struct wl_display* input_client_connect(const char* who, const char* what,
                                                      struct input_globals* g) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "%s: no Wayland display\n", who);
        return NULL;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &input_registry_listener, g);
    wl_display_roundtrip(display);
    if (!g->manager) {
        fprintf(stderr, "%s: the compositor offers no %s\n", who, what);
        wl_display_disconnect(display);
        return NULL;
    }
    return display;
}

static inline uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// A line of the protocol's answer, seen by the test at once.
static inline void answer(const char* line) {
    fputs(line, stdout);
    fflush(stdout);
}
