// Input for KWin, which offers no virtual pointer: its fake-input protocol, whose events KWin treats as
// the user's own devices (a test session lets any client use it). Reads commands from standard input,
// one a line, and answers each with "ok" once the compositor has handled it:
//   move X Y      the hot spot to pixel X, Y (whole pixels: KWin rounds a half up to the next one)
//   press B       button B down (Linux button codes: 272 left, 273 right, 274 middle)
//   release B     button B up
//   wheel N       N notches of the vertical wheel (negative: away from the user)
//   key C 1|0     key C (a Linux key code) down or up
#include <stdio.h>
#include <wayland-client.h>

#include "fake-input-client-protocol.h"
#include "input_client.h"

enum { kWheelStep = 15 };  // the motion of one wheel notch, as a mouse reports it

int main(void) {
    struct input_globals g = {&org_kde_kwin_fake_input_interface, 4, NULL, NULL};
    struct wl_display* display = input_client_connect("fake_input", "fake input", &g);
    if (!display) return 1;
    struct org_kde_kwin_fake_input* fake = g.manager;
    org_kde_kwin_fake_input_authenticate(fake, "huewick tests", "input for end-to-end tests");
    wl_display_roundtrip(display);
    answer("ok\n");

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        int a = 0, b = 0;
        if (sscanf(line, "move %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_pointer_motion_absolute(fake, wl_fixed_from_int(a), wl_fixed_from_int(b));
        } else if (sscanf(line, "press %d", &a) == 1) {
            org_kde_kwin_fake_input_button(fake, (uint32_t)a, WL_POINTER_BUTTON_STATE_PRESSED);
        } else if (sscanf(line, "release %d", &a) == 1) {
            org_kde_kwin_fake_input_button(fake, (uint32_t)a, WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (sscanf(line, "wheel %d", &a) == 1) {
            org_kde_kwin_fake_input_axis(fake, WL_POINTER_AXIS_VERTICAL_SCROLL, wl_fixed_from_int(a * kWheelStep));
        } else if (sscanf(line, "key %d %d", &a, &b) == 2) {
            org_kde_kwin_fake_input_keyboard_key(fake, (uint32_t)a, (uint32_t)b);
        } else {
            answer("unknown command: ");
            answer(line);
            continue;
        }
        if (wl_display_roundtrip(display) < 0) return 1;
        answer("ok\n");
    }
    wl_display_disconnect(display);
    return 0;
}
