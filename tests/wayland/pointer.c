// A pointer for a wlroots compositor without input devices: a virtual pointer that the compositor
// treats as the user's mouse. Reads commands from standard input, one a line, and answers each with
// "ok" once the compositor has handled it:
//   move X Y      the hot spot to X, Y of a desktop of the size given at start
//   press B       button B down (Linux button codes: 272 left, 273 right, 274 middle)
//   release B     button B up
//   wheel N       N notches of the vertical wheel (negative: away from the user)
//   wayland_pointer WIDTH HEIGHT
#include <stdio.h>
#include <stdlib.h>
#include <wayland-client.h>

#include "input_client.h"
#include "virtual-pointer-client-protocol.h"

enum { kWheelStep = 15 };  // the motion of one wheel notch, as a mouse reports it

int main(int argc, char** argv) {
    if (argc != 3 || atoi(argv[1]) <= 0 || atoi(argv[2]) <= 0) {
        fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
    struct input_globals g = {&zwlr_virtual_pointer_manager_v1_interface, 1, NULL, NULL};
    struct wl_display* display = input_client_connect("pointer", "virtual pointer", &g);
    if (!display) return 1;
    struct zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.manager, g.seat);
    wl_display_roundtrip(display);
    answer("ok\n");

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int a = 0, b = 0;
        if (sscanf(line, "move %d %d", &a, &b) == 2) {
            // The pixel's centre, so that no rounding on the way lands on its neighbour.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), 2 * (uint32_t)a + 1,
                                                    2 * (uint32_t)b + 1, 2 * width, 2 * height);
        } else if (sscanf(line, "press %d", &a) == 1) {
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), (uint32_t)a, WL_POINTER_BUTTON_STATE_PRESSED);
        } else if (sscanf(line, "release %d", &a) == 1) {
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), (uint32_t)a, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (sscanf(line, "wheel %d", &a) == 1) {
            zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
            zwlr_virtual_pointer_v1_axis_discrete(pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                                  wl_fixed_from_int(a * kWheelStep), a);
        } else {
            answer("unknown command: ");
            answer(line);
            continue;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return 1;
        answer("ok\n");
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_disconnect(display);
    return 0;
}
