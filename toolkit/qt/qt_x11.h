#pragma once

#include <xcb/xcb.h>

#include "toolkit/screen/x11/x11_reply.h"

namespace tk::qt {

// The application's connection to the X server; nullptr on other platforms (offscreen included).
[[nodiscard]] xcb_connection_t* X11Connection();

// An xcb reply, freed as xcb asks.
template <class Reply>
using XcbReply = x11::Reply<Reply>;

}  // namespace tk::qt
