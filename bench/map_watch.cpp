// map_watch HOLD_MS COMMAND [ARGS...]
//
// Starts COMMAND on $DISPLAY and prints, as "name value" lines on standard output, the milliseconds from the
// fork to the MapNotify of its first top-level window, then lets it run HOLD_MS more and prints the CPU time
// it used meanwhile and its peak and current resident memory; then it ends the command.
//
// Which window is the command's: the first top-level mapped after the fork that is not override-redirect.
// That holds on a display of its own, where nothing else maps windows, whatever toolkit the command uses.
// _NET_WM_PID would not always: it is optional, set by the toolkit, and names the real program's process
// when the command is a wrapper. Override-redirect windows (tooltips, menus) are never a main window.
// CPU time and memory are those of the process started, so start programs directly, not through a shell.
// Without a window manager the top-levels are the root's children, whose maps SubstructureNotify on the
// root reports; it is selected before the fork so that no early map is missed.

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kMapDeadline = std::chrono::seconds(30);
constexpr auto kStopGrace = std::chrono::seconds(2);
constexpr auto kReapStep = std::chrono::milliseconds(10);
constexpr int kPollStepMs = 10;
constexpr int kExecFailed = 127;
// /proc/PID/stat: after the parenthesised command name, field 3 (state) comes first; utime and stime are
// fields 14 and 15.
constexpr std::size_t kUtimeAfterName = 11;
constexpr std::size_t kStimeAfterName = 12;

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "map_watch: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}

// Returns the CPU time (user + system, in clock ticks) from the text of /proc/PID/stat, if it has one.
[[nodiscard]] std::optional<long long> CpuTicksFromStat(const std::string& stat) {
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(name_end + 1));
    std::vector<std::string> after_name;
    for (std::string field; fields >> field;) after_name.push_back(field);
    if (after_name.size() <= kStimeAfterName) return std::nullopt;
    return std::stoll(after_name[kUtimeAfterName]) + std::stoll(after_name[kStimeAfterName]);
}

// Returns the number of kibibytes on the line "KEY: N kB" of a /proc/PID/status text, if there is one.
[[nodiscard]] std::optional<long long> KibFromStatus(const std::string& status, const std::string& key) {
    std::istringstream lines(status);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(key + ":", 0) == 0) return std::stoll(line.substr(key.size() + 1));
    }
    return std::nullopt;
}

[[nodiscard]] std::string ReadProcFile(pid_t pid, const char* name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Returns how a process ended, from its wait status: "exit status N" or "signal N".
[[nodiscard]] std::string DescribeEnd(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

[[nodiscard]] double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ends the child politely, then by force, and reaps it.
void Stop(pid_t child) {
    kill(child, SIGTERM);
    const auto deadline = Clock::now() + kStopGrace;
    while (Clock::now() < deadline) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        std::this_thread::sleep_for(kReapStep);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

[[noreturn]] void FailAndStop(pid_t child, const std::string& message) {
    Stop(child);
    Fail(message);
}

pid_t Start(Display* display, char** argv) {
    const pid_t child = fork();
    if (child < 0) Fail("fork failed");
    if (child == 0) {
        close(ConnectionNumber(display));
        dup2(STDERR_FILENO, STDOUT_FILENO);  // our standard output carries only the measurements
        execvp(argv[0], argv);
        std::fprintf(stderr, "map_watch: cannot run %s\n", argv[0]);
        _exit(kExecFailed);
    }
    return child;
}

// Blocks until the child's first top-level window is mapped; fails if it exits or takes too long.
void WaitForFirstMap(Display* display, pid_t child) {
    const Window root = DefaultRootWindow(display);
    const auto deadline = Clock::now() + kMapDeadline;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) return;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            Fail("the command ended before it mapped a window (" + DescribeEnd(status) + ")");
        }
        poll(&connection, 1, kPollStepMs);
    }
    FailAndStop(child, "no window was mapped within " + std::to_string(kMapDeadline.count()) + " s");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) Fail("usage: map_watch HOLD_MS COMMAND [ARGS...]");
    const int hold_ms = std::atoi(argv[1]);
    if (hold_ms < 0) Fail("HOLD_MS must not be negative");

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) Fail("cannot open the display (is DISPLAY set?)");
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto forked = Clock::now();
    const pid_t child = Start(display, argv + 2);
    WaitForFirstMap(display, child);
    const double map_ms = MillisecondsSince(forked);

    const auto cpu_at_map = CpuTicksFromStat(ReadProcFile(child, "stat"));
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));  // the idle time being measured
    const auto cpu_after_hold = CpuTicksFromStat(ReadProcFile(child, "stat"));
    const std::string status = ReadProcFile(child, "status");
    const auto peak_kib = KibFromStatus(status, "VmHWM");
    const auto resident_kib = KibFromStatus(status, "VmRSS");
    if (!cpu_at_map || !cpu_after_hold || !peak_kib || !resident_kib) {
        FailAndStop(child, "the command ended while it was watched");
    }
    Stop(child);
    XCloseDisplay(display);

    const double ms_per_tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::printf("map_ms %.1f\n", map_ms);
    std::printf("hold_ms %d\n", hold_ms);
    std::printf("cpu_ms %.0f\n", static_cast<double>(*cpu_after_hold - *cpu_at_map) * ms_per_tick);
    std::printf("vm_hwm_kib %lld\n", *peak_kib);
    std::printf("vm_rss_kib %lld\n", *resident_kib);
    return EXIT_SUCCESS;
}
