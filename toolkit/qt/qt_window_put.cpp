#include "toolkit/qt/qt_window_put.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>

#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

constexpr std::uint8_t kTrueColourDepth = 24;
constexpr std::uint8_t kBitsPerPixel = 32;
constexpr std::size_t kPutImageHeaderBytes = 24;

// The server takes 32-bit pixels in the order QImage keeps RGB32 in memory on this machine.
bool ServerTakesQImagePixels(xcb_connection_t* connection, std::uint8_t depth) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) return it.data->bits_per_pixel == kBitsPerPixel;
    return false;
}

// The part of `area` drawn on, when all of it is opaque (a line's extent holds its undrawn end);
// an empty rectangle otherwise.
QRect OpaquePart(const QImage& image, const QRect& area) {
    if (!image.hasAlphaChannel()) return area;
    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(line[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const QRect drawn(QPoint(left, top), QPoint(right, bottom));
    if (drawn.isEmpty()) return {};
    for (int y = drawn.top(); y <= drawn.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            if (qAlpha(line[x]) != 0xFF) return {};
    }
    return drawn;
}

}  // namespace

WindowPut::WindowPut(QWidget& widget) : widget_(widget) {}

WindowPut::~WindowPut() {
    if (gc_ && qGuiApp) xcb_free_gc(connection_, gc_);  // the connection ends with the application
}

bool WindowPut::Ready() {
    if (tried_) return gc_ != 0;
    tried_ = true;
    xcb_connection_t* connection = X11Connection();
    const auto window = static_cast<xcb_window_t>(widget_.internalWinId());
    if (!connection || !window) return false;
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || geometry->depth != kTrueColourDepth ||
        !ServerTakesQImagePixels(connection, geometry->depth))
        return false;
    connection_ = connection;
    depth_ = geometry->depth;
    gc_ = xcb_generate_id(connection);
    xcb_create_gc(connection, gc_, window, 0, nullptr);
    return true;
}

std::uint32_t WindowPut::Target() {
    if (!widget_.isVisible() || widget_.devicePixelRatioF() != 1.0) return 0;
    // Qt may make the window anew (a change of its flags does), so it is asked for each time.
    const auto window = static_cast<xcb_window_t>(widget_.internalWinId());
    return window && Ready() ? window : 0;
}

bool WindowPut::Put(const QImage& image, const QRect& area, Opaque opaque) {
    if (area.isEmpty()) return false;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_RGB32)
        return false;
    const QRect part = opaque == Opaque::Known ? area & image.rect() : OpaquePart(image, area & image.rect());
    if (part.isEmpty()) return false;
    const std::uint32_t window = Target();
    if (!window) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(part.width()) * 4;
    const std::size_t bytes = rowBytes * static_cast<std::size_t>(part.height());
    // A request larger than the server takes goes the ordinary way.
    const std::size_t largest = static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
    if (bytes + kPutImageHeaderBytes > largest) return false;
    pixels_.resize(bytes);
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(pixels_.data() + rowBytes * static_cast<std::size_t>(y),
                    image.constScanLine(part.top() + y) + static_cast<std::size_t>(part.left()) * 4,
                    rowBytes);
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_,
                  static_cast<std::uint16_t>(part.width()), static_cast<std::uint16_t>(part.height()),
                  static_cast<std::int16_t>(part.left()), static_cast<std::int16_t>(part.top()), 0, depth_,
                  static_cast<std::uint32_t>(bytes), pixels_.data());
    return true;
}

bool WindowPut::Fill(const QRect& area, QRgb colour) {
    if (area.isEmpty()) return false;
    const std::uint32_t window = Target();
    if (!window) return false;
    // The window's pixels are laid out as QImage's (Ready checked it): a colour is its own pixel.
    const QRgb pixel = colour & RGB_MASK;
    if (pixel != foreground_) {
        xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &pixel);
        foreground_ = pixel;
    }
    const xcb_rectangle_t rect{static_cast<std::int16_t>(area.left()), static_cast<std::int16_t>(area.top()),
                               static_cast<std::uint16_t>(area.width()),
                               static_cast<std::uint16_t>(area.height())};
    xcb_poly_fill_rectangle(connection_, window, gc_, 1, &rect);
    return true;
}

}  // namespace tk::qt
