// qt_png_read [--ours] FILE
//
// Reads the picture FILE with Qt and prints "read_ms VALUE": the bare read that the picker's opening
// on a Wayland session is measured beside, with the portal's own call. With --ours it reads it as the
// program reads the Screenshot portal's picture (the whole file, then our PNG reader) and prints
// "ours_ms VALUE". Each is timed in a process of its own, from a cold start of its memory, as the
// program's first snapshot is.

#include <QFile>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "toolkit/screen/png/screenshot_png.h"

namespace {

bool ReadOurs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    // Any picture the reader takes: the program's limit, the desktop's, is not known here.
    return tk::png::ReadScreenshotPng({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                       static_cast<std::size_t>(bytes.size())},
                                      {tk::png::kMaxSide, tk::png::kMaxSide})
        .has_value();
}

}  // namespace

int main(int argc, char** argv) {
    const bool ours = argc == 3 && std::strcmp(argv[1], "--ours") == 0;
    if (argc != 2 && !ours) {
        std::fprintf(stderr, "usage: %s [--ours] FILE\n", argv[0]);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    const auto began = std::chrono::steady_clock::now();
    const bool read = ours ? ReadOurs(path) : !QImage(path).isNull();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    if (!read) {
        std::fprintf(stderr, "qt_png_read: cannot read %s\n", argv[argc - 1]);
        return 1;
    }
    std::printf("%s %.3f\n", ours ? "ours_ms" : "read_ms", took.count());
    return 0;
}
