#include "toolkit/screen/portal/portal_cast.h"

#include <cstdio>

namespace tk::portal {

PortalCast::PortalCast(Bus* bus, EventLoop& loop)
    : portal_(std::make_unique<ScreenCastPortal>(
          bus, loop,
          [this](ScreenCastPortal::Stream stream) {
              stream_ = std::make_unique<wayland::PipeWireStream>(std::move(stream.remote), stream.node,
                                                                  stream.origin, frames_);
          },
          [this](const std::string& why) {
              // Said once, by whoever saw the end first.
              if (!frames_.Ended())
                  std::fprintf(stderr,
                               "huewick: %s; the magnifier shows black until it is switched on again\n",
                               why.c_str());
              frames_.End();
          })) {}

}  // namespace tk::portal
