#include "toolkit/qt/qt_window_pictures.h"

#include <algorithm>

#include "toolkit/qt/qt_convert.h"
#include "toolkit/qt/qt_x11.h"
#include "toolkit/screen/x11/x11_screen_source.h"

namespace tk::qt {

std::unique_ptr<WindowPictures> WindowPictures::For(QWidget& widget) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return nullptr;
    return std::unique_ptr<WindowPictures>(new WindowPictures(widget, connection));
}

WindowPictures::WindowPictures(QWidget& widget, xcb_connection_t* connection)
    : widget_(widget), window_(connection) {}

void WindowPictures::BeginPaint(const QRect& area) {
    painting_ = area;
    shown_ = false;
}

bool WindowPictures::Show(const Bitmap& bitmap, const Rect& area) {
    const std::uint32_t pixmap = x11::X11ScreenSource::PixmapOf(bitmap);
    if (!pixmap || widget_.devicePixelRatioF() != 1.0 || !widget_.internalWinId()) return false;
    // What was painted over the same picture in earlier paints still lies over it, but for what this
    // paint repaints whole: what is painted over the picture there now says so again, and what has
    // moved away leaves no hole behind.
    holes_.clear();
    if (pixmap == pixmap_ && area == area_) {
        const Rect painting = FromQRect(painting_);
        for (const Rect& hole : window_.Holes())
            if (hole.Intersect(painting) != hole) holes_.push_back(hole);
    }
    pixmap_ = pixmap;
    area_ = area;
    shown_ = true;
    return true;
}

bool WindowPictures::Showing(const Bitmap& bitmap, const Rect& area) const {
    return window_.Shown() && pixmap_ && x11::X11ScreenSource::PixmapOf(bitmap) == pixmap_ && area == area_;
}

void WindowPictures::Cover(const Rect& area) {
    if (!shown_) return;  // painted before the picture: it lies below
    const Rect over = area.Intersect(area_);
    if (!over.Empty() && std::find(holes_.begin(), holes_.end(), over) == holes_.end())
        holes_.push_back(over);
}

void WindowPictures::EndPaint() {
    if (shown_) {
        window_.Show(static_cast<std::uint32_t>(widget_.internalWinId()), area_, pixmap_, holes_);
        return;
    }
    // A paint of the whole picture's place that shows it no more.
    if (window_.Shown() && painting_.contains(ToQRect(window_.Area()))) {
        window_.Hide();
        pixmap_ = 0;
    }
}

}  // namespace tk::qt
