#pragma once

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "toolkit/qt/qt_canvas.h"
#include "toolkit/screen/x11/x11_picture_window.h"

namespace tk::qt {

// Shows a snapshot that the X server holds as the background of a child window of the widget's own,
// so that the server draws it and Qt neither converts nor sends its pixels; what the widget paints
// over it shows through holes in that window. For one picture per widget, on X11 at a device-pixel
// ratio of 1; elsewhere pictures are painted as any other.
class WindowPictures final : public NativePictures {
public:
    // nullptr where it cannot be done.
    [[nodiscard]] static std::unique_ptr<WindowPictures> For(QWidget& widget);

    // Around each paint of `area` (widget coordinates).
    void BeginPaint(const QRect& area);
    void EndPaint();
    // The widget is hidden: the window lets go of the snapshot, so that its memory can go.
    void Hide() { window_.Hide(); }

    bool Show(const Bitmap& bitmap, const Rect& area) override;
    [[nodiscard]] bool Showing(const Bitmap& bitmap, const Rect& area) const override;
    void Cover(const Rect& area) override;

private:
    WindowPictures(QWidget& widget, xcb_connection_t* connection);

    QWidget& widget_;
    x11::X11PictureWindow window_;
    QRect painting_;
    // What the paint under way shows, and what is painted over it.
    bool shown_ = false;
    std::uint32_t pixmap_ = 0;
    Rect area_;
    std::vector<Rect> holes_;
};

}  // namespace tk::qt
