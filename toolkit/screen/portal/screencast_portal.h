#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "toolkit/geometry.h"
#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"
#include "toolkit/screen/portal/request.h"
#include "toolkit/screen/unique_fd.h"

namespace tk::portal {

// A ScreenCast session of the desktop portal (org.freedesktop.portal.ScreenCast): one monitor, the
// pointer sent as metadata beside the frames, the user's consent kept as a restore token in the
// user's configuration folder so that later sessions ask no more. Every step runs on the event
// loop and has a deadline, so a portal that does not answer never holds the program. The session
// closes with the object.
class ScreenCastPortal {
public:
    // The PipeWire remote the portal opened, its node and where on the desktop the node's frames begin.
    struct Stream {
        UniqueFd remote;
        std::uint32_t node = 0;
        Point origin;
    };
    using Started = std::function<void(Stream)>;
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
    void OpenRemote(std::uint32_t node, Point origin);
    void End(const std::string& why);

    Bus* bus_;
    EventLoop& loop_;
    Started started_;
    Ended ended_;
    Step step_ = Step::CursorModes;
    std::string portal_;  // the portal's unique name, once it has answered
    ObjectPath session_;
    std::uint32_t cursorMode_ = 0;
    std::unique_ptr<Request> request_;
    std::unique_ptr<Bus::Handle> call_;
    std::unique_ptr<Bus::Handle> closed_;
    std::unique_ptr<EventLoop::Timer> deadline_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // gone with the session
};

}  // namespace tk::portal
