// picker_watch ROUNDS COMMAND [ARGS...]
//
// Starts COMMAND (huewick) on $DISPLAY and times its picker from outside, as a user meets it, on an X
// connection of its own: ROUNDS times, the click's release on "Get color from screen" sent through XTest
// until the screen shows the snapshot frozen (frozen_ms), and until the picker's swatch shows over it
// (opening_ms); then the first pointer move over it (a warp through XTest) until
// the swatch shows the colour under the pointer, and later moves likewise; then a right click closes it.
// Each round also times the bare read beside them: an MIT-SHM GetImage of the whole root.
// The peak resident memory meanwhile is the process's VmHWM, reset (/proc/PID/clear_refs) just before
// the first opening, beside its VmRSS then.
// Prints medians as "name value" lines on standard output.
//
// The screen shows the snapshot frozen when a ticker window of our own, repainted in a new colour before
// every look, shows a colour it had after the release but no longer has: the user sees the screen stop,
// whichever window of the program's shows it (first a cover of its own, mapped at the click, then the
// picker's). The swatch shows when its outline is in the top-left corner as well, over a corner window
// of ours of another colour (the picker's window maps before it paints, and until then shows what lay
// there). Two patches of known colours lie where the pointer is warped to. Our windows are
// override-redirect, mapped after the program's, at places the centred main window leaves free.

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDeadline = std::chrono::seconds(20);
constexpr auto kStopGrace = std::chrono::seconds(2);
constexpr auto kStep = std::chrono::milliseconds(10);
constexpr std::uint32_t kAllPlanes = ~std::uint32_t{0};
constexpr int kLaterMoves = 4;

// Main window client points and the picker's swatch (41 x 41 at the screen's top-left, outlined black).
constexpr int kPickerButtonX = 337;
constexpr int kPickerButtonY = 11;
constexpr int kSwatchInside = 20;
// Our windows: a corner under the swatch and around it, the ticker right of it; the patches low on the
// screen, far apart.
constexpr int kCornerSide = 50;
constexpr std::uint32_t kCorner = 0xFF00FF;
constexpr int kTickerLeft = 60;
constexpr int kTickerSide = 20;
constexpr int kPatchSide = 60;
constexpr std::uint32_t kPatchA = 0x214365;
constexpr std::uint32_t kPatchB = 0x87A9CB;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "picker_watch: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

[[nodiscard]] double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[nodiscard]] double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

[[nodiscard]] std::optional<long long> StatusKib(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0) return std::stoll(line.substr(key.size() + 1));
    return std::nullopt;
}

// The ticker's colour at look `n`: none of them black, white, grey or a patch's.
[[nodiscard]] std::uint32_t TickerColour(std::uint32_t n) {
    return 0x10'00'80u + ((n % 200u) << 16) + (((n / 200u) % 100u) << 8);
}

// Whether the ticker shows a colour it had from the release (look `released`) on but no longer has at
// look `look`: the snapshot holds the colour shown at the release, or any after it but the last.
[[nodiscard]] bool Frozen(std::uint32_t ticker, std::uint32_t released, std::uint32_t look) {
    for (std::uint32_t n = released - 1; n < look; ++n)
        if (ticker == TickerColour(n)) return true;
    return false;
}

class Watcher {
public:
    Watcher() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) Fail("cannot open the display (is DISPLAY set?)");
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        root_ = screen->root;
        width_ = screen->width_in_pixels;
        height_ = screen->height_in_pixels;
        if (screen->root_depth != 24 && screen->root_depth != 32) Fail("the root is not 24 or 32 bits deep");
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &events);
        AttachShared();
        Sync();
    }
    ~Watcher() {
        if (shmPixels_) shmdt(shmPixels_);
        xcb_disconnect(connection_);
    }

    [[nodiscard]] int Fd() const { return xcb_get_file_descriptor(connection_); }
    [[nodiscard]] std::size_t ScreenBytes() const { return std::size_t{width_} * height_ * 4; }

    // Blocks until the first top-level that is not override-redirect maps; its top-left on the root.
    [[nodiscard]] std::pair<int, int> WaitForMainWindow(pid_t child) {
        const auto deadline = Clock::now() + kDeadline;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                const bool main = mapped && map->event == root_ && !map->override_redirect;
                const xcb_window_t window = main ? map->window : 0;
                std::free(event);
                if (main) return Origin(window);
            }
            if (waitpid(child, nullptr, WNOHANG) == child)
                Fail("the program ended before it mapped a window");
            pollfd fd{Fd(), POLLIN, 0};
            poll(&fd, 1, 10);
        }
        Fail("no window was mapped in time");
    }

    void MakeWindows() {
        Window(0, 0, kCornerSide, kCornerSide, kCorner);
        ticker_ = Window(kTickerLeft, 0, kTickerSide, kTickerSide, TickerColour(0));
        patchA_ = {width_ / 8, height_ - 2 * kPatchSide};
        patchB_ = {width_ - width_ / 8, height_ - 2 * kPatchSide};
        Window(patchA_.first - kPatchSide / 2, patchA_.second - kPatchSide / 2, kPatchSide, kPatchSide,
               kPatchA);
        Window(patchB_.first - kPatchSide / 2, patchB_.second - kPatchSide / 2, kPatchSide, kPatchSide,
               kPatchB);
        Sync();
    }

    void Warp(int x, int y) {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
        xcb_flush(connection_);
    }
    void Button(bool press, int button) {
        xcb_test_fake_input(connection_, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                            static_cast<std::uint8_t>(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

    // Repaints the ticker in the next colour; the look at which it did.
    std::uint32_t Tick() {
        ++looks_;
        const std::uint32_t colour = TickerColour(looks_);
        xcb_change_window_attributes(connection_, ticker_, XCB_CW_BACK_PIXEL, &colour);
        xcb_clear_area(connection_, 0, ticker_, 0, 0, 0, 0);
        return looks_;
    }
    [[nodiscard]] std::uint32_t Looks() const { return looks_; }

    // The pixels of the screen's top strip: the swatch and the ticker, in one GetImage.
    struct Strip {
        std::uint32_t outline = 0, swatch = 0, ticker = 0;
    };
    [[nodiscard]] Strip ReadStrip() {
        constexpr int kWidth = kTickerLeft + kTickerSide;
        const auto reply = xcb_get_image_reply(connection_,
                                               xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0,
                                                             0, kWidth, kSwatchInside + 1, kAllPlanes),
                                               nullptr);
        if (!reply) Fail("the screen could not be read");
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
        Strip strip{pixels[0] & 0xFFFFFF, pixels[kSwatchInside * kWidth + kSwatchInside] & 0xFFFFFF,
                    pixels[(kTickerSide / 2) * kWidth + kTickerLeft + kTickerSide / 2] & 0xFFFFFF};
        std::free(reply);
        return strip;
    }

    void BareRead() {
        std::free(xcb_shm_get_image_reply(
            connection_,
            xcb_shm_get_image(connection_, root_, 0, 0, static_cast<std::uint16_t>(width_),
                              static_cast<std::uint16_t>(height_), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP,
                              segment_, 0),
            nullptr));
    }

    [[nodiscard]] std::pair<int, int> PatchA() const { return patchA_; }
    [[nodiscard]] std::pair<int, int> PatchB() const { return patchB_; }

private:
    void Sync() {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    [[nodiscard]] std::pair<int, int> Origin(xcb_window_t window) {
        const auto reply = xcb_translate_coordinates_reply(
            connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
        if (!reply) Fail("the program's window went away");
        const std::pair<int, int> origin{reply->dst_x, reply->dst_y};
        std::free(reply);
        return origin;
    }

    xcb_window_t Window(int x, int y, int w, int h, std::uint32_t colour) {
        const xcb_window_t window = xcb_generate_id(connection_);
        const std::uint32_t values[] = {colour, 1};
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(w),
                          static_cast<std::uint16_t>(h), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(connection_, window);
        return window;
    }

    void AttachShared() {
        const int id = shmget(IPC_PRIVATE, ScreenBytes(), IPC_CREAT | 0600);
        if (id < 0) Fail("no shared memory");
        void* address = shmat(id, nullptr, 0);
        segment_ = xcb_generate_id(connection_);
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_shm_attach_checked(connection_, segment_, static_cast<std::uint32_t>(id), 0));
        shmctl(id, IPC_RMID, nullptr);
        if (error || address == reinterpret_cast<void*>(-1)) Fail("the X server takes no MIT-SHM segment");
        shmPixels_ = static_cast<std::uint8_t*>(address);
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
    std::uint32_t segment_ = 0;
    std::uint8_t* shmPixels_ = nullptr;
    xcb_window_t ticker_ = 0;
    std::uint32_t looks_ = 0;
    std::pair<int, int> patchA_, patchB_;
};

pid_t Start(int fd, char** argv) {
    const pid_t child = fork();
    if (child < 0) Fail("fork failed");
    if (child == 0) {
        close(fd);
        dup2(STDERR_FILENO, STDOUT_FILENO);
        execvp(argv[0], argv);
        std::fprintf(stderr, "picker_watch: cannot run %s\n", argv[0]);
        _exit(127);
    }
    return child;
}

void Stop(pid_t child) {
    kill(child, SIGTERM);
    const auto deadline = Clock::now() + kStopGrace;
    while (Clock::now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        std::this_thread::sleep_for(kStep);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

pid_t running = 0;

// Looks until `done` holds for what the screen shows, at most kDeadline; the milliseconds from `since`.
template <class Done>
double Until(Watcher& watcher, Clock::time_point since, Done done, const char* what) {
    const auto deadline = since + kDeadline;
    while (Clock::now() < deadline) {
        const std::uint32_t look = watcher.Tick();
        if (done(watcher.ReadStrip(), look)) return MsSince(since);
    }
    Stop(running);
    Fail(std::string("the screen never showed ") + what);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Fail("usage: picker_watch ROUNDS COMMAND [ARGS...]");
    const int rounds = std::atoi(argv[1]);
    if (rounds < 1) Fail("ROUNDS must be at least 1");

    Watcher watcher;
    running = Start(watcher.Fd(), argv + 2);
    const auto [left, top] = watcher.WaitForMainWindow(running);
    watcher.MakeWindows();
    const int buttonX = left + kPickerButtonX;
    const int buttonY = top + kPickerButtonY;

    std::vector<double> openings, frozenAt, reads, firstMoves, laterMoves;
    long long rssBefore = 0;
    long long peak = 0;
    for (int round = 0; round < rounds; ++round) {
        watcher.Warp(buttonX, buttonY);
        // The program has seen the pointer over the button, and the screen shows no picker.
        Until(
            watcher, Clock::now(),
            [](const auto& strip, std::uint32_t look) { return strip.ticker == TickerColour(look); },
            "the live screen");
        auto began = Clock::now();
        watcher.BareRead();
        reads.push_back(MsSince(began));
        if (round == 0) {
            // Resets the peak to the resident memory now (Linux 4.0 and later).
            std::ofstream reset("/proc/" + std::to_string(running) + "/clear_refs");
            if (!(reset << "5" << std::flush)) Fail("the program's peak memory could not be reset");
            rssBefore = StatusKib(running, "VmRSS").value_or(0);
        }

        watcher.Button(true, 1);
        const std::uint32_t released = watcher.Looks() + 1;
        began = Clock::now();
        watcher.Button(false, 1);
        std::optional<double> frozen;
        openings.push_back(Until(
            watcher, began,
            [&](const auto& strip, std::uint32_t look) {
                if (!frozen && Frozen(strip.ticker, released, look)) frozen = MsSince(began);
                return strip.outline == 0 && Frozen(strip.ticker, released, look);
            },
            "the snapshot"));
        frozenAt.push_back(frozen.value_or(openings.back()));

        const auto moveTo = [&](std::pair<int, int> at, std::uint32_t colour, const char* what) {
            const auto start = Clock::now();
            watcher.Warp(at.first, at.second);

            return Until(
                watcher, start, [colour](const auto& strip, std::uint32_t) { return strip.swatch == colour; },
                what);
        };
        firstMoves.push_back(moveTo(watcher.PatchA(), kPatchA, "the first patch's colour in the swatch"));
        const long long hwm = StatusKib(running, "VmHWM").value_or(0);
        peak = std::max(peak, hwm);
        std::vector<double> later;
        for (int i = 0; i < kLaterMoves; ++i)
            later.push_back(
                i % 2 == 0 ? moveTo(watcher.PatchB(), kPatchB, "the second patch's colour in the swatch")
                           : moveTo(watcher.PatchA(), kPatchA, "the first patch's colour in the swatch"));
        laterMoves.push_back(Median(later));

        watcher.Button(true, 3);
        watcher.Button(false, 3);
    }
    const long long peakAfter = std::max(peak, StatusKib(running, "VmHWM").value_or(0));
    Stop(running);

    std::printf("opening_ms %.3f\n", Median(openings));
    std::printf("frozen_ms %.3f\n", Median(frozenAt));
    std::printf("read_ms %.3f\n", Median(reads));
    std::printf("first_move_ms %.3f\n", Median(firstMoves));
    std::printf("later_move_ms %.3f\n", Median(laterMoves));
    std::printf("rss_before_kib %lld\n", rssBefore);
    std::printf("rss_peak_kib %lld\n", peakAfter);
    std::printf("screen_kib %zu\n", watcher.ScreenBytes() / 1024);
    return EXIT_SUCCESS;
}
