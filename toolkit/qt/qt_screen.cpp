#include "toolkit/qt/qt_screen.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cmath>

#include "toolkit/qt/qt_convert.h"

namespace tk::qt {

namespace {
constexpr int kDefaultPixelsPerInch = 96;  // what the windows were laid out for
}  // namespace

Bitmap GrabScreen(const Rect& area) {
    Bitmap copy(area.Width(), area.Height(), kBlack);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || copy.Empty()) return copy;
    const QRect geometry = screen->geometry();
    const Rect visible = area.Intersect(FromQRect(geometry));
    if (visible.Empty()) return copy;
    QImage image = screen
                       ->grabWindow(0, visible.left - geometry.x(), visible.top - geometry.y(),
                                    visible.Width(), visible.Height())
                       .toImage();
    // On a scaled screen the grab comes in device pixels.
    if (image.size() != QSize(visible.Width(), visible.Height()))
        image =
            image.scaled(visible.Width(), visible.Height(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    CopyFromQImage(image, copy, {visible.left - area.left, visible.top - area.top});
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

}  // namespace tk::qt
