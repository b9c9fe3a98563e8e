#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tk::qt {

// The application's connection to the X server; nullptr on other platforms (offscreen included).
[[nodiscard]] xcb_connection_t* X11Connection();

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); }
};
// An xcb reply, freed as xcb asks.
template <class Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

}  // namespace tk::qt
