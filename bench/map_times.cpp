// map_times
//
// Prints a line for every map, unmap and change of place or size of a top-level window on $DISPLAY, as it
// arrives:
//   map WINDOW SECONDS   unmap WINDOW SECONDS   configure WINDOW X Y WIDTH HEIGHT SECONDS
// SECONDS is CLOCK_MONOTONIC's time at the event's arrival, the clock of Python's time.monotonic(), so a
// script can time from its own action to a window's showing. Prints "ready" once it listens. Ends when
// its standard input closes.
// The top-levels are the root's children, whose maps SubstructureNotify on the root reports: on a
// window manager's display only those without its frame (override-redirect windows) or its frames.

#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace {

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_times: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    std::printf("ready\n");
    std::fflush(stdout);
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify)
                std::printf("map %lu %.6f\n", event.xmap.window, Now());
            else if (event.type == UnmapNotify)
                std::printf("unmap %lu %.6f\n", event.xunmap.window, Now());
            else if (event.type == ConfigureNotify)
                std::printf("configure %lu %d %d %d %d %.6f\n", event.xconfigure.window, event.xconfigure.x,
                            event.xconfigure.y, event.xconfigure.width, event.xconfigure.height, Now());
            std::fflush(stdout);
        }
        if (poll(watched, 2, -1) < 0) break;
        if (watched[1].revents != 0) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
