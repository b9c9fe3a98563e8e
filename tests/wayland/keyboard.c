// A keyboard for a wlroots compositor without input devices: a virtual keyboard, with the default xkb
// keymap, that the compositor treats as the user's. Reads commands from standard input, one a line, and
// answers each with "ok" once the compositor has handled it:
//   key C 1|0     key C (a Linux key code) down or up
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "input_client.h"
#include "virtual-keyboard-client-protocol.h"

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
    struct input_globals g = {&zwp_virtual_keyboard_manager_v1_interface, 1, NULL, NULL};
    struct wl_display* display = input_client_connect("keyboard", "virtual keyboard", &g);
    if (!display) return 1;
    if (!g.seat) {
        fprintf(stderr, "keyboard: the compositor offers no seat\n");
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
    answer("ok\n");

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int key = 0, down = 0;
        if (sscanf(line, "key %d %d", &key, &down) != 2) {
            answer("unknown command: ");
            answer(line);
            continue;
        }
        zwp_virtual_keyboard_v1_key(keyboard, now_ms(), (uint32_t)key,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        if (wl_display_roundtrip(display) < 0) return 1;
        answer("ok\n");
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_disconnect(display);
    return 0;
}
