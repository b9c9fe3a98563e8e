#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/screen/event_loop.h"
#include "toolkit/screen/portal/bus.h"

namespace tk::portal {

inline constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
// A portal answers a request within a few seconds, unless it waits for the user.
inline constexpr std::chrono::milliseconds kAnswerTimeout{5000};

// What became of a portal request.
enum class Outcome {
    Granted,     // the results hold the answer
    Cancelled,   // the user said no
    Refused,     // the desktop ended the request otherwise
    NoPortal,    // nothing on the bus offers that portal or method
    CallFailed,  // the call itself came back with an error
    TimedOut,    // no answer in time
};

// The request path a portal answers on for `token`, from the caller's unique bus name.
[[nodiscard]] std::string RequestPath(const std::string& uniqueName, const std::string& token);

// One request of the desktop portal (org.freedesktop.portal.Request): the call carries a handle
// token of its own; the Response is listened for on the path made from it before the call, and on
// the one the call's reply names; only the connection that answered the call is believed, so another
// program on the bus cannot answer for the portal.
class Request {
public:
    using Answered = std::function<void(Outcome, const Dict& results)>;
    using LateGrant = std::function<void(const Dict& results)>;

    // Calls `method` of `interface` on the portal with `arguments` and then `options`, which gains the
    // handle token. `answered` runs once, from the loop, unless the request is gone first. A request
    // given `late` listens on after timing out, while it lives, and hands it the results of a grant
    // that comes too late.
    Request(Bus& bus, EventLoop& loop, const std::string& interface, const std::string& method,
            List arguments, Dict options, std::chrono::milliseconds timeout, Answered answered,
            LateGrant late = {});
    ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

private:
    void Replied(const Message& reply);
    // Believes Responses from `portal` from now on, and those heard before from it.
    void Trust(const std::string& portal);
    void Heard(const Message& response);
    void Take(const Message& response);
    void Finish(Outcome outcome, const Dict& results = {});

    Bus& bus_;
    std::string path_;            // where the Response is listened for
    std::string portal_;          // the unique name that answered the call; empty until it has
    std::vector<Message> early_;  // Responses heard before the call's reply said who may send them
    std::unique_ptr<Bus::Handle> listening_;
    std::unique_ptr<Bus::Handle> calling_;
    std::unique_ptr<Bus::Handle> asking_;  // who owns the portal's name
    std::unique_ptr<EventLoop::Timer> timer_;
    Answered answered_;
    LateGrant late_;
    bool timedOut_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // gone with the request
};

}  // namespace tk::portal
