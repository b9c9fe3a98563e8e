#pragma once

#include <cstddef>
#include <cstdint>

#include "toolkit/geometry.h"

struct xcb_connection_t;

namespace bench {

// The yardsticks of the screen-reading figures: the X requests alone, on a connection of their
// own, with nothing done to the pixels that come back.
class X11BareReads {
public:
    X11BareReads();  // on $DISPLAY
    ~X11BareReads();
    X11BareReads(const X11BareReads&) = delete;
    X11BareReads& operator=(const X11BareReads&) = delete;

    [[nodiscard]] bool Usable() const { return shmPixels_ != nullptr; }
    // MIT-SHM GetImage of `area` of the root into a segment attached once.
    void ShmGetImage(const tk::Rect& area);
    // A plain GetImage of `area` of the root (one round trip), its reply freed.
    void GetImage(const tk::Rect& area);

private:
    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    std::uint32_t segment_ = 0;
    std::uint8_t* shmPixels_ = nullptr;
};

}  // namespace bench
