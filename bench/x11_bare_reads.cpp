#include "bench/x11_bare_reads.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace bench {

namespace {
constexpr std::size_t kLargestScreenBytes = std::size_t{7680} * 4320 * 4;
constexpr std::uint32_t kAllPlanes = ~std::uint32_t{0};
}  // namespace

X11BareReads::X11BareReads() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const int id = shmget(IPC_PRIVATE, kLargestScreenBytes, IPC_CREAT | 0600);
    if (id < 0) return;
    void* address = shmat(id, nullptr, 0);
    segment_ = xcb_generate_id(connection_);
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_shm_attach_checked(connection_, segment_, static_cast<std::uint32_t>(id), 0));
    shmctl(id, IPC_RMID, nullptr);
    if (error || address == reinterpret_cast<void*>(-1)) {
        std::free(error);
        return;
    }
    shmPixels_ = static_cast<std::uint8_t*>(address);
}

X11BareReads::~X11BareReads() {
    if (shmPixels_) shmdt(shmPixels_);
    xcb_disconnect(connection_);
}

void X11BareReads::ShmGetImage(const tk::Rect& area) {
    std::free(xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, root_, static_cast<std::int16_t>(area.left),
                          static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.Width()),
                          static_cast<std::uint16_t>(area.Height()), kAllPlanes, XCB_IMAGE_FORMAT_Z_PIXMAP,
                          segment_, 0),
        nullptr));
}

void X11BareReads::GetImage(const tk::Rect& area) {
    std::free(xcb_get_image_reply(
        connection_,
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.left),
                      static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.Width()),
                      static_cast<std::uint16_t>(area.Height()), kAllPlanes),
        nullptr));
}

}  // namespace bench
