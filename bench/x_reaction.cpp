// x_reaction X Y SIZE
//
// The quickest answer an X client can give to what it sees: a square override-redirect window of SIZE
// pixels at X, Y on $DISPLAY that takes the colour of every line "RRGGBB" read from standard input the
// moment the line arrives. Prints "ready" once the window is mapped; ends when standard input closes.
// bench/wayland_magnifier.py paints it the instant its own cast shows the pointer's arrival, so the frame
// in which the square shows the colour is the earliest in which any X client's answer can show.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s X Y SIZE\n", argv[0]);
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const int size = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (!display || size <= 0) {
        std::fprintf(stderr, "x_reaction: cannot open the display\n");
        return 1;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    attributes.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(size),
                      static_cast<unsigned>(size), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    const GC gc = XCreateGC(display, window, 0, nullptr);
    XMapRaised(display, window);
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == Expose) break;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char line[32];
    while (std::fgets(line, sizeof line, stdin)) {
        XSetForeground(display, gc, std::strtoul(line, nullptr, 16));
        XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(size), static_cast<unsigned>(size));
        XFlush(display);
    }
    XCloseDisplay(display);
    return 0;
}
