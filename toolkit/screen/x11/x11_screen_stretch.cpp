#include "toolkit/screen/x11/x11_screen_stretch.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "toolkit/screen/x11/x11_reply.h"

namespace tk::x11 {

namespace {

constexpr std::string_view kNearest = "nearest";
constexpr double kFixedOne = 65536.0;  // RENDER's numbers are 16.16 fixed point
// Lifts each sample just clear of a block edge that the fixed-point scale would otherwise miss by a
// rounding error; smaller than any fraction a stretch of up to 150 pixels leaves before the next edge.
constexpr double kEdgeLift = 0.002;

xcb_render_fixed_t Fixed(double v) { return static_cast<xcb_render_fixed_t>(std::lround(v * kFixedOne)); }

// The picture format RENDER uses for windows of `visual`, or 0.
xcb_render_pictformat_t FormatOf(const xcb_render_query_pict_formats_reply_t* formats,
                                 xcb_visualid_t visual) {
    for (auto s = xcb_render_query_pict_formats_screens_iterator(formats); s.rem;
         xcb_render_pictscreen_next(&s))
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d))
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem;
                 xcb_render_pictvisual_next(&v))
                if (v.data->visual == visual) return v.data->format;
    return 0;
}

// Source coordinate of the sample for destination pixel d (the sample at d + 0.5) that lands on the
// pixel left + d * size / extent, as the stretching copy picks it; RENDER then takes the pixel under it.
void Axis(int left, int size, int extent, xcb_render_fixed_t& scale, xcb_render_fixed_t& offset) {
    const double s = static_cast<double>(size) / extent;
    scale = Fixed(s);
    offset = Fixed(left - 0.5 * s + kEdgeLift);
}

}  // namespace

X11ScreenStretch::X11ScreenStretch(xcb_connection_t* connection) : connection_(connection) {}

X11ScreenStretch::~X11ScreenStretch() {
    ReleaseWindow();
    ReleasePixmap();
    if (gc_) xcb_free_gc(connection_, gc_);
}

bool X11ScreenStretch::Draw(std::uint32_t window, const Rect& dest, const Rect& source) {
    if (dest.Empty() || source.Empty() || !Ready(window, {source.Width(), source.Height()})) return false;
    const Rect onRoot = source.Intersect(rootBounds_);
    if (onRoot != source) {
        const xcb_rectangle_t all{0, 0, static_cast<std::uint16_t>(source.Width()),
                                  static_cast<std::uint16_t>(source.Height())};
        xcb_poly_fill_rectangle(connection_, pixmap_, gc_, 1, &all);
    }
    if (!onRoot.Empty()) {
        xcb_copy_area(
            connection_, root_, pixmap_, gc_, static_cast<std::int16_t>(onRoot.left),
            static_cast<std::int16_t>(onRoot.top), static_cast<std::int16_t>(onRoot.left - source.left),
            static_cast<std::int16_t>(onRoot.top - source.top), static_cast<std::uint16_t>(onRoot.Width()),
            static_cast<std::uint16_t>(onRoot.Height()));
    }
    xcb_render_transform_t transform{};
    Axis(0, source.Width(), dest.Width(), transform.matrix11, transform.matrix13);
    Axis(0, source.Height(), dest.Height(), transform.matrix22, transform.matrix23);
    transform.matrix33 = Fixed(1.0);
    xcb_render_set_picture_transform(connection_, pixmapPicture_, transform);
    xcb_render_composite(connection_, XCB_RENDER_PICT_OP_SRC, pixmapPicture_, XCB_NONE, windowPicture_, 0, 0,
                         0, 0, static_cast<std::int16_t>(dest.left), static_cast<std::int16_t>(dest.top),
                         static_cast<std::uint16_t>(dest.Width()), static_cast<std::uint16_t>(dest.Height()));
    return true;
}

bool X11ScreenStretch::Ready(std::uint32_t window, Size source) {
    if (!window) return false;
    if (!tried_) {
        tried_ = true;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const Reply<xcb_render_query_pict_formats_reply_t> formats(xcb_render_query_pict_formats_reply(
            connection_, xcb_render_query_pict_formats(connection_), nullptr));
        if (!screen || !formats) return false;
        rootFormat_ = FormatOf(formats.get(), screen->root_visual);
        if (!rootFormat_) return false;
        root_ = screen->root;
        rootBounds_ = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
        depth_ = screen->root_depth;
        // The copy takes what the root's children show, as the screen shows it. Without graphics
        // exposures: each copy would otherwise bring a NoExposure event back, waking the program.
        const std::uint32_t values[] = {screen->black_pixel, XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
        gc_ = xcb_generate_id(connection_);
        xcb_create_gc(connection_, gc_, root_,
                      XCB_GC_FOREGROUND | XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
    }
    if (!gc_) return false;
    if (window != window_) {
        ReleaseWindow();
        // Our windows share the root's visual; where one does not, the server refuses the picture.
        windowPicture_ = xcb_generate_id(connection_);
        if (xcb_generic_error_t* error = xcb_request_check(
                connection_, xcb_render_create_picture_checked(connection_, windowPicture_, window,
                                                               rootFormat_, 0, nullptr))) {
            std::free(error);
            windowPicture_ = 0;
            return false;
        }
        window_ = window;
    }
    if (source != pixmapSize_) {
        ReleasePixmap();
        pixmap_ = xcb_generate_id(connection_);
        xcb_create_pixmap(connection_, depth_, pixmap_, root_, static_cast<std::uint16_t>(source.width),
                          static_cast<std::uint16_t>(source.height));
        pixmapPicture_ = xcb_generate_id(connection_);
        xcb_render_create_picture(connection_, pixmapPicture_, pixmap_, rootFormat_, 0, nullptr);
        xcb_render_set_picture_filter(connection_, pixmapPicture_,
                                      static_cast<std::uint16_t>(kNearest.size()), kNearest.data(), 0,
                                      nullptr);
        pixmapSize_ = source;
    }
    return true;
}

void X11ScreenStretch::ReleaseWindow() {
    if (windowPicture_) xcb_render_free_picture(connection_, windowPicture_);
    windowPicture_ = 0;
    window_ = 0;
}

void X11ScreenStretch::ReleasePixmap() {
    if (pixmapPicture_) xcb_render_free_picture(connection_, pixmapPicture_);
    if (pixmap_) xcb_free_pixmap(connection_, pixmap_);
    pixmapPicture_ = 0;
    pixmap_ = 0;
    pixmapSize_ = {};
}

}  // namespace tk::x11
