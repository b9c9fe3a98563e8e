// An X window of one colour at a place of its own, past the window manager (override-redirect), so
// that Xwayland knows the pointer over it wherever it lies; its cursor is blank, so that a compositor
// drawing the cursor into its copies leaves the pixel under the pointer as it is.
//   x_solid RRGGBB X Y WIDTH HEIGHT
// It says on standard error once the window is mapped, and ends when the X connection does.
#include <stdio.h>
#include <stdlib.h>
#include <xcb/xcb.h>

int main(int argc, char** argv) {
    if (argc != 6 || atoi(argv[4]) <= 0 || atoi(argv[5]) <= 0) {
        fprintf(stderr, "usage: %s RRGGBB X Y WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(connection)) {
        fprintf(stderr, "x_solid: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // A cursor whose one pixel is masked out.
    const xcb_pixmap_t blank = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 1, blank, screen->root, 1, 1);
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    const uint32_t zero = 0;
    xcb_create_gc(connection, gc, blank, XCB_GC_FOREGROUND, &zero);
    const xcb_rectangle_t pixel = {0, 0, 1, 1};
    xcb_poly_fill_rectangle(connection, blank, gc, 1, &pixel);
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    xcb_create_cursor(connection, cursor, blank, blank, 0, 0, 0, 0, 0, 0, 0, 0);
    // A TrueColor screen of depth 24 takes the colour as its pixel value.
    const uint32_t values[] = {(uint32_t)strtoul(argv[1], NULL, 16) & 0xFFFFFFu, 1, cursor};
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, (int16_t)atoi(argv[2]),
                      (int16_t)atoi(argv[3]), (uint16_t)atoi(argv[4]), (uint16_t)atoi(argv[5]), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_CURSOR, values);
    xcb_map_window(connection, window);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), NULL));
    fprintf(stderr, "x_solid: mapped #%s at %s, %s\n", argv[1], argv[2], argv[3]);
    xcb_generic_event_t* event;
    while ((event = xcb_wait_for_event(connection))) free(event);
    xcb_disconnect(connection);
    return 0;
}
