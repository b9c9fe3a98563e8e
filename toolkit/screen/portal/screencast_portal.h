#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/geometry.h"
#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"
#include "toolkit/screen/portal/request.h"
#include "toolkit/screen/unique_fd.h"

namespace tk::portal {

// A ScreenCast session of the desktop portal (org.freedesktop.portal.ScreenCast): every monitor the
// user shares, a stream each, the pointer sent as metadata beside the frames (never drawn into them), the
// user's consent kept as a restore token in the user's configuration folder so that later sessions ask no
// more. Every step runs on the event loop and has a deadline, so a portal that does not answer never holds
// the program. The session closes with the object.
class ScreenCastPortal {
public:
    // A PipeWire remote the portal opened for the node, where on the desktop the node's frames begin
    // and, where the portal tells, the size of the desktop they show.
    struct Stream {
        UniqueFd remote;
        std::uint32_t node = 0;
        Point origin;
        std::optional<Size> size;
    };
    using Started = std::function<void(std::vector<Stream>)>;
    // Why the session could not start or has ended, in a few words for the user.
    using Ended = std::function<void(const std::string&)>;

    // Without a bus, `ended` hears so from the loop.
    ScreenCastPortal(Bus* bus, EventLoop& loop, Started started, Ended ended);
    ~ScreenCastPortal();
    ScreenCastPortal(const ScreenCastPortal&) = delete;
    ScreenCastPortal& operator=(const ScreenCastPortal&) = delete;

private:
    enum class Step { CursorModes, CreateSession, SelectSources, Start, Remote, Streaming, Over };

    void AskCursorModes();
    // Asks `method` with a request whose answer continues the session.
    void Ask(const std::string& method, List arguments, Dict options, std::chrono::milliseconds timeout);
    void Answered(Outcome outcome, const Dict& results);
    void Continue(const Dict& results);
    // Opens a remote for each stream in turn, from `next` on; then the session has started.
    void OpenRemotes(std::size_t next);
    void End(const std::string& why);

    Bus* bus_;
    EventLoop& loop_;
    Started started_;
    Ended ended_;
    Step step_ = Step::CursorModes;
    std::string portal_;  // the portal's unique name, once it has answered
    ObjectPath session_;
    std::uint32_t cursorMode_ = 0;
    std::vector<Stream> streams_;  // once started, until they are handed over
    std::unique_ptr<Request> request_;
    std::unique_ptr<Bus::Handle> call_;
    std::unique_ptr<Bus::Handle> closed_;
    std::unique_ptr<EventLoop::Timer> deadline_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // gone with the session
};

}  // namespace tk::portal
