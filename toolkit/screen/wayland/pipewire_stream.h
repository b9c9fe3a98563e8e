#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/geometry.h"
#include "toolkit/screen/unique_fd.h"
#include "toolkit/screen/wayland/frame_receiver.h"
#include "toolkit/screen/wayland/latest_frame.h"

namespace tk::wayland {

// Receives one video node of a PipeWire remote on PipeWire's own thread, keeping the newest frame
// and the pointer from its cursor metadata in `frames`. When the node goes (the compositor stops
// casting or restarts) or the remote closes, `frames` is ended with the reason, which the reader says.
class PipeWireStream final : public FrameReceiver {
public:
    // Takes over `remote`, the remote a portal opened; the node's frames show the desktop from
    // `origin` on.
    PipeWireStream(UniqueFd remote, std::uint32_t node, Point origin, LatestFrame& frames);
    ~PipeWireStream() override;
    PipeWireStream(const PipeWireStream&) = delete;
    PipeWireStream& operator=(const PipeWireStream&) = delete;

    struct Connection;  // named here for PipeWire's callbacks

private:
    std::unique_ptr<Connection> connection_;
};

}  // namespace tk::wayland
