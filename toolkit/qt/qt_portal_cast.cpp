#include "toolkit/qt/qt_portal_cast.h"

#include <cstdio>

namespace tk::qt {

PortalCast::PortalCast()
    : portal_(std::make_unique<ScreenCastPortal>(
          [this](const ScreenCastPortal::Stream& stream) {
              stream_ = std::make_unique<wayland::PipeWireStream>(stream.remoteFd, stream.node, stream.origin,
                                                                  frames_);
          },
          [this](const std::string& why) {
              std::fprintf(stderr, "huewick: the magnifier cannot read the screen: %s\n", why.c_str());
              frames_.End();
          })) {}

}  // namespace tk::qt
