// A keyboard for a wlroots compositor without input devices: a virtual keyboard, with the default xkb
// keymap, that the compositor treats as the user's. Reads commands from standard input, one a line, and
// answers each with "ok" once the compositor has handled it:
//   key C 1|0     key C (a Linux key code) down or up
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-client-protocol.h"

struct globals {
    struct wl_seat* seat;
    struct zwp_virtual_keyboard_manager_v1* manager;
};

static void global_added(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version) {
    struct globals* g = data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !g->seat)
        g->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        g->manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void global_removed(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static uint32_t now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// The default keymap (the machine's xkb rules, no names given) as text in a memory file, the form the
// protocol takes it in; -1 when none compiles. `size` gets its length with the final NUL.
static int keymap_file(uint32_t* size) {
    struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    struct xkb_keymap* keymap =
        context ? xkb_keymap_new_from_names(context, NULL, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
    char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : NULL;
    int fd = -1;
    if (text) {
        *size = (uint32_t)strlen(text) + 1;
        fd = memfd_create("huewick-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, *size) != (ssize_t)*size) {
            close(fd);
            fd = -1;
        }
    }
    free(text);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return fd;
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "keyboard: no Wayland display\n");
        return 1;
    }
    struct globals g = {0};
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &g);
    wl_display_roundtrip(display);
    if (!g.manager || !g.seat) {
        fprintf(stderr, "keyboard: the compositor offers no virtual keyboard\n");
        return 1;
    }
    uint32_t size = 0;
    const int fd = keymap_file(&size);
    if (fd < 0) {
        fprintf(stderr, "keyboard: no xkb keymap\n");
        return 1;
    }
    struct zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.manager, g.seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, size);
    close(fd);
    if (wl_display_roundtrip(display) < 0) return 1;
    printf("ok\n");
    fflush(stdout);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int key = 0, down = 0;
        if (sscanf(line, "key %d %d", &key, &down) != 2) {
            printf("unknown command: %s", line);
            fflush(stdout);
            continue;
        }
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), (uint32_t)key,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        if (wl_display_roundtrip(display) < 0) return 1;
        printf("ok\n");
        fflush(stdout);
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_disconnect(display);
    return 0;
}
