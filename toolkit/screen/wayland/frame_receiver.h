#pragma once

namespace tk::wayland {

// Keeps a LatestFrame filled from a stream of the screen while it lives; its end stops the stream.
class FrameReceiver {
public:
    virtual ~FrameReceiver() = default;
};

}  // namespace tk::wayland
