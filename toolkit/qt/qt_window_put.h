#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace tk::qt {

// Puts opaque pixels straight onto a widget's X window, past Qt's backing store, which waits for the
// server to finish with a region before it paints that region again. For a picture redrawn a hundred
// times a second; only on X11, at a device-pixel ratio of 1. The requests wait in the connection's
// buffer for the next flush (the event loop's, or the end of a timer's tick).
class WindowPut {
public:
    explicit WindowPut(QWidget& widget);
    ~WindowPut();
    WindowPut(const WindowPut&) = delete;
    WindowPut& operator=(const WindowPut&) = delete;

    // Whether the caller knows `area` to be opaque, or it is to be found out.
    enum class Opaque { Known, Scan };
    // Whether `area` of `image` (widget coordinates, image and widget alike in size) is now on the
    // window; false when it cannot be done here or when the area is not opaque.
    bool Put(const QImage& image, const QRect& area, Opaque opaque);
    // Whether `area` (widget coordinates) is now filled with `colour` on the window; false when it
    // cannot be done here.
    bool Fill(const QRect& area, QRgb colour);

private:
    // Learns the window's depth and makes the graphics context, once; whether putting is possible.
    bool Ready();
    // The window to draw on, when drawing straight onto it is possible now; else 0.
    std::uint32_t Target();

    QWidget& widget_;
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t gc_ = 0;
    std::uint8_t depth_ = 0;
    bool tried_ = false;
    QRgb foreground_ = 0;               // the graphics context's, as made
    std::vector<std::uint8_t> pixels_;  // the request's rows, kept between puts
};

}  // namespace tk::qt
