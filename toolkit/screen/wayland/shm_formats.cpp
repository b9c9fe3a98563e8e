#include "toolkit/screen/wayland/shm_formats.h"

#include <wayland-client-protocol.h>

namespace tk::wayland {

// The formats name the bits of a little-endian word from the top: XRGB8888 lies in memory as B, G, R, X.
std::optional<PixelOrder> OrderOfShm(std::uint32_t shmFormat) {
    switch (shmFormat) {
        case WL_SHM_FORMAT_XRGB8888:
        case WL_SHM_FORMAT_ARGB8888:
            return PixelOrder::Bgrx;
        case WL_SHM_FORMAT_XBGR8888:
        case WL_SHM_FORMAT_ABGR8888:
            return PixelOrder::Rgbx;
        case WL_SHM_FORMAT_RGBX8888:
        case WL_SHM_FORMAT_RGBA8888:
            return PixelOrder::Xbgr;
        case WL_SHM_FORMAT_BGRX8888:
        case WL_SHM_FORMAT_BGRA8888:
            return PixelOrder::Xrgb;
        default:
            return std::nullopt;
    }
}

}  // namespace tk::wayland
