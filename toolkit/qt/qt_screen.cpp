#include "toolkit/qt/qt_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cmath>
#include <optional>

#include "toolkit/pixel_ratio.h"
#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

constexpr int kDefaultPixelsPerInch = 96;  // what the windows were laid out for

// Qt reports the pointer in logical pixels, rounded; the X server knows the pixel itself.
std::optional<Point> X11PointerPixel() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return std::nullopt;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!root) return std::nullopt;
    const XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root->root), nullptr));
    if (!reply) return std::nullopt;
    return Point{reply->root_x, reply->root_y};
}

}  // namespace

Bitmap GrabScreen(const Rect& pixels) {
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || copy.Empty()) return copy;
    const double ratio = screen->devicePixelRatio();
    const QRect geometry = screen->geometry();
    // Qt grabs logical rectangles in the screen's own pixels: the one that covers the pixels asked
    // for is grabbed and cut to them.
    const Rect logical = LogicalCover(pixels, ratio).Intersect(FromQRect(geometry));
    if (logical.Empty()) return copy;
    const QImage image = screen
                             ->grabWindow(0, logical.left - geometry.x(), logical.top - geometry.y(),
                                          logical.Width(), logical.Height())
                             .toImage();
    const Rect grabbed = PixelsOf(logical, ratio);
    CopyFromQImage(image, copy, {grabbed.left - pixels.left, grabbed.top - pixels.top});
    return copy;
}

Size PrimaryScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? Size{screen->geometry().width(), screen->geometry().height()} : Size{};
}

int PrimaryScreenPixelsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : kDefaultPixelsPerInch;
}

double PrimaryScreenPixelRatio() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

Point PointerPixel() {
    if (const std::optional<Point> pixel = X11PointerPixel()) return *pixel;
    return FirstPixelOf(FromQPoint(QCursor::pos()), PrimaryScreenPixelRatio());
}

}  // namespace tk::qt
