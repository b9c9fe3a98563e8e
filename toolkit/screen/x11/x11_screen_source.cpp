#include "toolkit/screen/x11/x11_screen_source.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/randr.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "toolkit/screen/desktop.h"
#include "toolkit/screen/x11/x11_pixel_tiles.h"
#include "toolkit/screen/x11/x11_reply.h"

namespace tk::x11 {

namespace {

constexpr std::uint32_t kAllPlanes = ~std::uint32_t{0};
// The most a shared-memory read takes at once (a 4K screen in 32 bands).
constexpr std::size_t kSharedBandBytes = std::size_t{1} << 20;
// An answer about the pointer older than this is asked again: a screen shows a frame for about as long.
constexpr std::chrono::milliseconds kFollowedFreshFor{20};

// The layout of the root window's pixels in images, from the connection's set-up.
PixelFormat RootFormat(const xcb_setup_t* setup, const xcb_screen_t* screen, bool& convertible) {
    PixelFormat format;
    convertible = false;
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return format;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == screen->root_depth) format.bitsPerPixel = f.data->bits_per_pixel;
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->visual_id != screen->root_visual) continue;
            if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR &&
                v.data->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)
                return format;
            format.redMask = v.data->red_mask;
            format.greenMask = v.data->green_mask;
            format.blueMask = v.data->blue_mask;
            convertible = Convertible(format);
            return format;
        }
    }
    return format;
}

// Bytes in one row of a ZPixmap image `width` pixels wide, rows padded as the server pads them.
std::size_t RowBytes(const xcb_setup_t* setup, const PixelFormat& format, int width) {
    int pad = 32;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->bits_per_pixel == format.bitsPerPixel) pad = f.data->scanline_pad;
    const std::size_t bits = static_cast<std::size_t>(width) * static_cast<std::size_t>(format.bitsPerPixel);
    return (bits + pad - 1) / pad * pad / 8;
}

// The root window of the connection's first screen; 0 where it has none.
[[nodiscard]] std::uint32_t RootOf(xcb_connection_t* connection) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : 0;
}

// Says `what` on standard error, the first time only.
void SayOnce(bool& said, const char* what) {
    if (!said) std::fprintf(stderr, "huewick: %s\n", what);
    said = true;
}

}  // namespace

X11ScreenSource::X11ScreenSource(xcb_connection_t* connection, std::function<double(const Rect&)> ratioOf,
                                 std::string outsideMeans)
    : connection_(connection),
      ratioOf_(std::move(ratioOf)),
      link_(std::make_shared<Link>(Link{this})),
      freeze_(connection, RootOf(connection)),
      outsideMeans_("a monitor lies partly outside the X screen; " + std::move(outsideMeans)) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    if (!screen) return;
    root_ = screen->root;
    depth_ = screen->root_depth;
    rootBounds_ = {0, 0, screen->width_in_pixels, screen->height_in_pixels};
    format_ = RootFormat(setup, screen, convertible_);

    // Monitors came with RandR 1.5; the server answers a client by the version it announced.
    const auto randr = xcb_randr_query_version(connection_, 1, 5);
    const auto shm = xcb_shm_query_version(connection_);
    const Reply<xcb_randr_query_version_reply_t> randrVersion(
        xcb_randr_query_version_reply(connection_, randr, nullptr));
    randrMonitors_ = randrVersion && (randrVersion->major_version > 1 || randrVersion->minor_version >= 5);
    const Reply<xcb_shm_query_version_reply_t> shmVersion(
        xcb_shm_query_version_reply(connection_, shm, nullptr));
    shmUsable_ = shmVersion != nullptr;
}

X11ScreenSource::~X11ScreenSource() {
    // Pictures that outlive the source no longer reach the server, whose connection may be gone.
    link_->source = nullptr;
    if (followed_) xcb_discard_reply(connection_, *followed_);
    FreeSpare();
    if (gc_) xcb_free_gc(connection_, gc_);
    ReleaseShared();
}

std::vector<Monitor> X11ScreenSource::Monitors() {
    if (monitors_.empty()) monitors_ = AskMonitors();
    return monitors_;
}

std::vector<Monitor> X11ScreenSource::AskMonitors() {
    // The X screen grows and shrinks with the monitors: what can be read is asked again with them.
    const auto geometry = xcb_get_geometry(connection_, root_);
    const auto listed =
        randrMonitors_ ? std::optional(xcb_randr_get_monitors(connection_, root_, 1)) : std::nullopt;
    if (const Reply<xcb_get_geometry_reply_t> root(xcb_get_geometry_reply(connection_, geometry, nullptr));
        root)
        rootBounds_ = {0, 0, root->width, root->height};
    std::vector<Monitor> monitors;
    if (listed) {
        const Reply<xcb_randr_get_monitors_reply_t> reply(
            xcb_randr_get_monitors_reply(connection_, *listed, nullptr));
        if (!reply)
            SayOnce(saidUnlisted_,
                    "the X server did not list its monitors; the whole X screen is taken as one");
        for (auto m = reply ? xcb_randr_get_monitors_monitors_iterator(reply.get())
                            : xcb_randr_monitor_info_iterator_t{};
             m.rem; xcb_randr_monitor_info_next(&m)) {
            const Rect pixels = Rect::FromBounds(m.data->x, m.data->y, m.data->width, m.data->height);
            if (pixels.Empty()) continue;
            if (pixels.Intersect(rootBounds_) != pixels) SayOnce(saidOutside_, outsideMeans_.c_str());
            const Monitor monitor{pixels, ratioOf_(pixels)};
            if (m.data->primary)
                monitors.insert(monitors.begin(), monitor);
            else
                monitors.push_back(monitor);
        }
    }
    if (monitors.empty()) monitors.push_back({rootBounds_, ratioOf_(rootBounds_)});
    return monitors;
}

Point X11ScreenSource::PointerPixel() {
    const Reply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr));
    return reply ? Point{reply->root_x, reply->root_y} : Point{};
}

Point X11ScreenSource::FollowPointerPixel() {
    const auto now = std::chrono::steady_clock::now();
    std::optional<Point> answer;
    if (followed_ && now - followedAt_ <= kFollowedFreshFor) {
        const Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(connection_, xcb_query_pointer_cookie_t{*followed_}, nullptr));
        if (reply) answer = Point{reply->root_x, reply->root_y};
    } else if (followed_) {
        xcb_discard_reply(connection_, *followed_);
    }
    followed_.reset();
    if (!answer) answer = PointerPixel();
    followed_ = xcb_query_pointer(connection_, root_).sequence;
    followedAt_ = now;
    return *answer;
}

// A snapshot held by the X server, freed with the last picture that holds it; while the source lives.
// A pixel read alone comes with the small tile around it, in one round trip, and the whole picture
// never travels for it.
class X11ScreenSource::Snapshotted final : public Bitmap::Native {
public:
    Snapshotted(std::shared_ptr<Link> link, std::uint32_t pixmap, Size size)
        : link_(std::move(link)), pixmap_(pixmap), tiles_(size) {}
    ~Snapshotted() override {
        if (link_->source) link_->source->KeepSpare(pixmap_, tiles_.PictureSize());
    }
    Snapshotted(const Snapshotted&) = delete;
    Snapshotted& operator=(const Snapshotted&) = delete;

    void Fetch(ColourValue* pixels, int width, int height) const override {
        if (!link_->source) {
            std::fill(pixels, pixels + static_cast<std::ptrdiff_t>(width) * height, kBlack);
            return;
        }
        link_->source->Get(pixmap_, {0, 0, width, height}, pixels, width, true);
    }
    ColourValue Pixel(int x, int y) const override {
        if (!link_->source) return kBlack;
        return tiles_.Pixel(x, y, [this](const Rect& area, ColourValue* out, int stride) {
            link_->source->Get(pixmap_, area, out, stride, false);
        });
    }
    [[nodiscard]] std::uint32_t Pixmap() const { return pixmap_; }

private:
    std::shared_ptr<Link> link_;
    std::uint32_t pixmap_;
    mutable PixelTiles tiles_;
};

std::uint32_t X11ScreenSource::PixmapOf(const Bitmap& picture) {
    const auto* held = dynamic_cast<const Snapshotted*>(picture.NativePicture());
    return held ? held->Pixmap() : 0;
}

// The snapshot stays in the X server: the root is copied into a pixmap there, which a window can show
// without its pixels travelling; they come over only when the picture is first read.
Bitmap X11ScreenSource::Snapshot(const Rect& pixels) {
    if (pixels.Empty() || !convertible_ || !Ready()) return Copy(pixels, shmUsable_);
    const std::uint32_t pixmap = TakePixmap({pixels.Width(), pixels.Height()});
    if (!pixmap) return Copy(pixels, shmUsable_);
    const Rect area = pixels.Intersect(rootBounds_);
    if (!area.Empty()) {
        xcb_copy_area(connection_, root_, pixmap, gc_, static_cast<std::int16_t>(area.left),
                      static_cast<std::int16_t>(area.top), static_cast<std::int16_t>(area.left - pixels.left),
                      static_cast<std::int16_t>(area.top - pixels.top),
                      static_cast<std::uint16_t>(area.Width()), static_cast<std::uint16_t>(area.Height()));
    }
    std::vector<xcb_rectangle_t> black;
    for (const Rect& part : Uncovered(pixels, Monitors())) {
        const Rect r = part.Offset(-pixels.left, -pixels.top);
        black.push_back({static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                         static_cast<std::uint16_t>(r.Width()), static_cast<std::uint16_t>(r.Height())});
    }
    if (!black.empty())
        xcb_poly_fill_rectangle(connection_, pixmap, gc_, static_cast<std::uint32_t>(black.size()),
                                black.data());
    xcb_flush(connection_);
    return Bitmap(pixels.Width(), pixels.Height(),
                  std::make_shared<Snapshotted>(link_, pixmap, Size{pixels.Width(), pixels.Height()}));
}

// The spare's memory in the server has been written before: a copy into it costs the copy alone, where
// a new pixmap's first writes fault its pages in one by one (a 4K screen's take longer than the copy).
std::uint32_t X11ScreenSource::TakePixmap(Size size) {
    if (spare_ && spareSize_ == size) return std::exchange(spare_, 0);
    FreeSpare();
    const std::uint32_t pixmap = xcb_generate_id(connection_);
    if (xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_create_pixmap_checked(connection_, depth_, pixmap, root_,
                                                   static_cast<std::uint16_t>(size.width),
                                                   static_cast<std::uint16_t>(size.height)))) {
        std::free(error);
        return 0;
    }
    return pixmap;
}

void X11ScreenSource::KeepSpare(std::uint32_t pixmap, Size size) {
    FreeSpare();
    spare_ = pixmap;
    spareSize_ = size;
}

void X11ScreenSource::FreeSpare() {
    if (!spare_) return;
    xcb_free_pixmap(connection_, spare_);
    xcb_flush(connection_);
    spare_ = 0;
}

Bitmap X11ScreenSource::Read(const Rect& pixels) { return Copy(pixels, false); }

Bitmap X11ScreenSource::Copy(const Rect& pixels, bool shared) {
    Bitmap copy(pixels.Width(), pixels.Height(), kBlack);
    const Rect area = pixels.Intersect(rootBounds_);
    if (area.Empty() || !convertible_) return copy;
    Get(root_, area, copy.Row(area.top - pixels.top) + (area.left - pixels.left), pixels.Width(), shared);
    BlackenUncovered(copy, pixels, Monitors());
    return copy;
}

void X11ScreenSource::Get(std::uint32_t drawable, const Rect& area, ColourValue* out, int stride,
                          bool shared) {
    const std::size_t rowBytes = RowBytes(xcb_get_setup(connection_), format_, area.Width());
    if (shared && shmUsable_) {
        // In bands of rows through a segment far smaller than a screen, so that a whole picture read
        // holds little more than the picture itself.
        const int bandRows =
            static_cast<int>(std::clamp<std::size_t>(kSharedBandBytes / rowBytes, 1, 0x7FFF));
        if (ReserveShared(rowBytes * static_cast<std::size_t>(std::min(bandRows, area.Height())))) {
            for (int top = area.top; top < area.bottom; top += bandRows) {
                const Rect band{area.left, top, area.right, std::min(top + bandRows, area.bottom)};
                if (!GetShared(drawable, band, rowBytes,
                               out + static_cast<std::ptrdiff_t>(top - area.top) * stride, stride)) {
                    GetPlain(drawable, Rect{area.left, top, area.right, area.bottom}, rowBytes,
                             out + static_cast<std::ptrdiff_t>(top - area.top) * stride, stride);
                    return;
                }
            }
            return;
        }
    }
    GetPlain(drawable, area, rowBytes, out, stride);
}

void X11ScreenSource::ConvertRows(const std::uint8_t* data, std::size_t rowBytes, const Rect& area,
                                  ColourValue* out, int stride) const {
    for (int y = 0; y < area.Height(); ++y)
        ConvertRow(format_, data + rowBytes * static_cast<std::size_t>(y), area.Width(),
                   out + static_cast<std::ptrdiff_t>(y) * stride);
}

bool X11ScreenSource::GetShared(std::uint32_t drawable, const Rect& area, std::size_t rowBytes,
                                ColourValue* out, int stride) {
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, drawable, static_cast<std::int16_t>(area.left),
                          static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.Width()),
                          static_cast<std::uint16_t>(area.Height()), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          segment_, 0),
        &error));
    std::free(error);
    if (!reply) return false;
    ConvertRows(segmentPixels_, rowBytes, area, out, stride);
    return true;
}

void X11ScreenSource::GetPlain(std::uint32_t drawable, const Rect& area, std::size_t rowBytes,
                               ColourValue* out, int stride) {
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<std::int16_t>(area.left),
                      static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.Width()),
                      static_cast<std::uint16_t>(area.Height()), kAllPlanes),
        &error));
    std::free(error);
    if (!reply ||
        static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < rowBytes * area.Height()) {
        SayOnce(saidUnread_, "the X server did not give the screen's pixels; they show black");
        return;
    }
    ConvertRows(xcb_get_image_data(reply.get()), rowBytes, area, out, stride);
}

bool X11ScreenSource::Ready() {
    if (gc_) return true;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    if (!screen) return false;
    // Copies take what the root's children show, as the screen shows it, and bring no exposure
    // events back (nothing waits for them); fills are black.
    const std::uint32_t values[] = {screen->black_pixel, XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
    gc_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc_, root_,
                  XCB_GC_FOREGROUND | XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
    return true;
}

bool X11ScreenSource::ReserveShared(std::size_t bytes) {
    if (segmentPixels_ && segmentBytes_ >= bytes) return true;
    ReleaseShared();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    const std::uint32_t segment = xcb_generate_id(connection_);
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_shm_attach_checked(connection_, segment, static_cast<std::uint32_t>(id), 0));
    // Attached by both (or refused): the segment goes when the last of us detaches.
    shmctl(id, IPC_RMID, nullptr);
    if (error) {
        std::free(error);
        shmdt(address);
        shmUsable_ = false;  // a server on another machine, say
        return false;
    }
    segment_ = segment;
    segmentPixels_ = static_cast<std::uint8_t*>(address);
    segmentBytes_ = bytes;
    return true;
}

void X11ScreenSource::ReleaseShared() {
    if (!segmentPixels_) return;
    xcb_shm_detach(connection_, segment_);
    xcb_flush(connection_);
    shmdt(segmentPixels_);
    segmentPixels_ = nullptr;
    segmentBytes_ = 0;
}

}  // namespace tk::x11
