/*
 * Translates what a PipeWire stream delivers, its format number, cursor metadata and mapped
 * buffer, into the toolkit's own types, giving nothing for whatever cannot be used.
 */
#include "toolkit/screen/wayland/pipewire_frames.h"

#include <spa/buffer/buffer.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/raw.h>

#include <cstddef>

namespace tk::wayland {

std::optional<PixelOrder> OrderOf(std::uint32_t spaVideoFormat) {
    // Formats with alpha share a case with their padded twins, since the fourth byte is ignored.
    switch (spaVideoFormat) {
        case SPA_VIDEO_FORMAT_BGRx:
        case SPA_VIDEO_FORMAT_BGRA:
            return PixelOrder::Bgrx;
        case SPA_VIDEO_FORMAT_RGBx:
        case SPA_VIDEO_FORMAT_RGBA:
            return PixelOrder::Rgbx;
        case SPA_VIDEO_FORMAT_xRGB:
        case SPA_VIDEO_FORMAT_ARGB:
            return PixelOrder::Xrgb;
        case SPA_VIDEO_FORMAT_xBGR:
        case SPA_VIDEO_FORMAT_ABGR:
            return PixelOrder::Xbgr;
        default:
            return std::nullopt;
    }
}

std::optional<Point> PointerOf(const spa_meta_cursor& cursor, Point origin) {
    // Id 0: no cursor on this stream. The position is the hot spot's.
    if (cursor.id == 0) return std::nullopt;
    // Positions are relative to the stream: (10, 20) on one whose origin is (1920, 0) is desktop
    // pixel (1930, 20).
    return Point{origin.x + cursor.position.x, origin.y + cursor.position.y};
}

std::optional<FrameView> PixelsOf(const spa_buffer& buffer, int width, int height, PixelOrder order,
                                  Point origin) {
    if (buffer.n_datas < 1 || width <= 0 || height <= 0) return std::nullopt;
    const spa_data& data = buffer.datas[0];
    if (!data.data || !data.chunk || data.chunk->size == 0 || (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED))
        return std::nullopt;
    // Without a positive stride, rows are taken as tightly packed.
    const int stride = data.chunk->stride > 0 ? data.chunk->stride : width * 4;
    // The last row needs only its pixels, not a full stride: 100 x 50 at stride 512 needs 49 * 512
    // + 400 = 25488 bytes.
    const std::size_t needed = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1) +
                               static_cast<std::size_t>(width) * 4;
    const std::size_t offset = data.chunk->offset % data.maxsize;
    if (stride < width * 4 || offset + needed > data.maxsize) return std::nullopt;
    // The view borrows the buffer's memory, so it is good only while the buffer stays mapped and
    // is not handed back to the stream.
    return FrameView{
        static_cast<const std::uint8_t*>(data.data) + offset, width, height, stride, order, origin};
}

}  // namespace tk::wayland
