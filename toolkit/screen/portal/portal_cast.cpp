#include "toolkit/screen/portal/portal_cast.h"

#include <chrono>
#include <cstdio>

namespace tk::portal {

namespace {

// A compositor sends the screen as the stream starts: this long with none is a stream without pictures.
constexpr std::chrono::seconds kFirstPictureDue{3};

}  // namespace

PortalCast::PortalCast(Bus* bus, EventLoop& loop)
    : noPicture_(loop.MakeTimer([this] {
          if (!frames_.Pictured() && !frames_.Ended())
              std::fprintf(stderr,
                           "huewick: the desktop's screen cast brings no picture of the screen; the "
                           "magnifier shows black until one comes\n");
      })),
      portal_(std::make_unique<ScreenCastPortal>(
          bus, loop,
          [this](ScreenCastPortal::Stream stream) {
              stream_ = std::make_unique<wayland::PipeWireStream>(std::move(stream.remote), stream.node,
                                                                  stream.origin, frames_);
              noPicture_->Start(kFirstPictureDue);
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
