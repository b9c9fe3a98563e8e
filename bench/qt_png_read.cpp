// qt_png_read FILE
//
// Reads the picture FILE with Qt, as the program reads the Screenshot portal's, and prints
// "read_ms VALUE": the bare read that the picker's opening on a Wayland session is measured beside,
// with the portal's own call.

#include <QImage>
#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    if (picture.isNull()) {
        std::fprintf(stderr, "qt_png_read: cannot read %s\n", argv[1]);
        return 1;
    }
    std::printf("read_ms %.3f\n", took.count());
    return 0;
}
