#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/screen/wayland/frame.h"

namespace tk::wayland {

// A connection to a wlroots compositor for copies of its outputs: where each lies in the compositor's
// logical pixels (the pixels Xwayland's windows and pointer live in), and copies of parts of them.
// An output of a higher scale is copied at its own density and shown one pixel a logical pixel, the
// first device pixel of each. Used from one thread at a time.
class WlrDisplay {
public:
    struct Output {
        std::string name;
        Rect logical;
    };
    enum class Outcome { Captured, Refused, Broken };

    // Connects to the session's compositor; nullptr when it is not there or offers no screencopy (or
    // no xdg-output, which every compositor with screencopy offers).
    [[nodiscard]] static std::unique_ptr<WlrDisplay> Connect();
    ~WlrDisplay();
    WlrDisplay(const WlrDisplay&) = delete;
    WlrDisplay& operator=(const WlrDisplay&) = delete;

    // The outputs as they lay at the connection.
    [[nodiscard]] const std::vector<Output>& Outputs() const;
    // Whether, by the events read so far, an output has come, gone or moved since: Outputs() is stale.
    [[nodiscard]] bool Changed() const;
    // Reads what the compositor has said meanwhile; false when it stopped answering.
    bool Listen();
    // Copies `pixels` (desktop pixels within output `index`'s) into `frame`, which stays valid until the
    // next capture. Refused when the compositor gave no copy it can be read from; Broken when it stopped
    // answering.
    Outcome Capture(std::size_t index, const Rect& pixels, FrameView& frame);

    struct Connection;

private:
    explicit WlrDisplay(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connection_;
    std::vector<Output> outputs_;
};

}  // namespace tk::wayland
