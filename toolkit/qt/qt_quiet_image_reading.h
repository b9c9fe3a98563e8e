#pragma once

#include <QtMessageHandler>
#include <mutex>
#include <string>
#include <string_view>

#include "toolkit/screen/unique_fd.h"

namespace tk::qt {

// `written` without the lines libpng writes to standard error itself ("libpng error: ...",
// "libpng warning: ..."); a last line without its end is kept as it is.
[[nodiscard]] std::string WithoutLibpngLines(std::string_view written);

// While it lives, Qt's image readers say nothing on standard error, so that a picture they
// reject costs only the caller's one line: Qt's messages from this thread are dropped, and
// what reaches standard error meanwhile is held and passed on at the end without libpng's own
// lines (libpng writes its errors there itself, past Qt's message handler). One at a time.
class QuietImageReading {
public:
    QuietImageReading();
    ~QuietImageReading();
    QuietImageReading(const QuietImageReading&) = delete;
    QuietImageReading& operator=(const QuietImageReading&) = delete;

private:
    std::unique_lock<std::mutex> alone_;
    QtMessageHandler previous_;
    UniqueFd standardError_;  // the real one, while a pipe stands in for it
    UniqueFd held_;           // the pipe's reading end
};

}  // namespace tk::qt
