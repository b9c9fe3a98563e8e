#include "toolkit/qt/qt_quiet_image_reading.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace tk::qt {

namespace {

constexpr std::string_view kLibpngLine = "libpng ";

std::mutex readings;
thread_local bool quiet = false;
std::atomic<QtMessageHandler> forward = nullptr;  // where other threads' messages go meanwhile

void Drop(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!quiet) forward.load()(type, context, message);
}

void WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// What the pipe holds now; it does not wait for more.
[[nodiscard]] std::string ReadHeld(int fd) {
    std::string bytes;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return bytes;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string WithoutLibpngLines(std::string_view written) {
    std::string kept;
    while (!written.empty()) {
        const std::size_t end = written.find('\n');
        const std::string_view line = written.substr(0, end == std::string_view::npos ? end : end + 1);
        if (end == std::string_view::npos || line.substr(0, kLibpngLine.size()) != kLibpngLine)
            kept.append(line);
        written.remove_prefix(line.size());
    }
    return kept;
}

QuietImageReading::QuietImageReading() : alone_(readings), previous_(qInstallMessageHandler(Drop)) {
    forward.store(previous_);
    quiet = true;
    UniqueFd standardError(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
    int ends[2];
    if (!standardError || ::pipe2(ends, O_CLOEXEC) != 0) return;
    UniqueFd reading(ends[0]);
    const UniqueFd writing(ends[1]);
    // Taking what the pipe holds at the end waits for no writer.
    if (::fcntl(reading.Get(), F_SETFL, O_NONBLOCK) != 0 || ::dup2(writing.Get(), STDERR_FILENO) < 0) return;
    standardError_ = std::move(standardError);
    held_ = std::move(reading);
}

QuietImageReading::~QuietImageReading() {
    quiet = false;
    qInstallMessageHandler(previous_);
    if (!standardError_) return;
    ::dup2(standardError_.Get(), STDERR_FILENO);
    WriteAll(STDERR_FILENO, WithoutLibpngLines(ReadHeld(held_.Get())));
}

}  // namespace tk::qt
