/*
 * Sends one portal method call and turns the Response signal that follows into a single Outcome.
 * The constructor subscribes, starts the timer, then makes two bus calls side by side: the method
 * itself and a lookup of the portal's name owner. Whichever reply first yields a sender name
 * settles portal_ through Trust. Responses run from Heard to Take to Finish, but wait in early_
 * until that name is known. The timer, a failed call and a Response compete for Finish, where the
 * first to arrive empties answered_ and so shuts out the rest.
 */
#include "toolkit/screen/portal/request.h"

#include <atomic>
#include <utility>

namespace tk::portal {

namespace {

constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";
// The codes of org.freedesktop.portal.Request.Response.
constexpr std::uint32_t kResponseGranted = 0;
constexpr std::uint32_t kResponseCancelled = 1;

// Tokens are unique for the process, which is all the portal asks.
std::string NextToken() {
    static std::atomic<unsigned> requests{0};
    return "huewick" + std::to_string(++requests);
}

// Expects a real error: CallError::None would fall to the default and read as a failed call, so
// Replied tests for it first.
Outcome OutcomeOf(CallError error) {
    switch (error) {
        case CallError::NoReply:
            return Outcome::TimedOut;
        case CallError::NoService:
            return Outcome::NoPortal;
        default:
            return Outcome::CallFailed;
    }
}

}  // namespace

// For example, ":1.42" and "huewick3" give
// "/org/freedesktop/portal/desktop/request/1_42/huewick3".
std::string RequestPath(const std::string& uniqueName, const std::string& token) {
    std::string sender = uniqueName.starts_with(':') ? uniqueName.substr(1) : uniqueName;
    for (char& c : sender)
        if (c == '.') c = '_';
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

Request::Request(Bus& bus, EventLoop& loop, const std::string& interface, const std::string& method,
                 List arguments, Dict options, std::chrono::milliseconds timeout, Answered answered,
                 LateGrant late)
    : bus_(bus), answered_(std::move(answered)), late_(std::move(late)) {
    const std::string token = NextToken();
    path_ = RequestPath(bus.UniqueName(), token);
    // Before the call, so that no answer can come unheard.
    listening_ = bus.Listen({path_, kRequestInterface, "Response"}, [this](const Message& m) { Heard(m); });
    options.Set("handle_token", token);
    arguments.emplace_back(std::move(options));
    timer_ = loop.MakeTimer([this] { Finish(Outcome::TimedOut); });
    timer_->Start(timeout);
    calling_ = bus.Call({kPortalService, kPortalPath, interface, method}, std::move(arguments), timeout,
                        [this](const Message& reply) { Replied(reply); });
    // The bus itself names the portal's connection, also when the call's reply never comes.
    asking_ =
        bus.Call({"org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetNameOwner"},
                 {std::string(kPortalService)}, timeout, [this](const Message& reply) {
                     const std::string* owner =
                         reply.arguments.empty() ? nullptr : reply.arguments[0].As<std::string>();
                     if (reply.error == CallError::None && owner) Trust(*owner);
                 });
}

Request::~Request() = default;

void Request::Replied(const Message& reply) {
    if (!answered_ && !late_) return;
    if (reply.error != CallError::None) return Finish(OutcomeOf(reply.error));
    const ObjectPath* named = reply.arguments.empty() ? nullptr : reply.arguments.front().As<ObjectPath>();
    if (named && named->path != path_) {
        // An older portal names a request object of its own: what came on ours was not its answer.
        path_ = named->path;
        early_.clear();
        listening_ =
            bus_.Listen({path_, kRequestInterface, "Response"}, [this](const Message& m) { Heard(m); });
    }
    Trust(reply.sender);
}

void Request::Trust(const std::string& portal) {
    // The first name wins, whichever of the two bus calls brings it; an empty name is passed over
    // so that the other call can still supply one.
    if (!portal_.empty() || portal.empty()) return;
    portal_ = portal;
    // Moved to a local, so the loop still owns its messages if an answer destroys the request.
    const std::vector<Message> early = std::exchange(early_, {});
    const std::weak_ptr<bool> alive = alive_;
    for (const Message& response : early) {
        // Heard can reach the caller's callback, which may delete this object, so the check comes
        // before each use of it.
        if (alive.expired()) return;
        Heard(response);
    }
}

void Request::Heard(const Message& response) {
    if (portal_.empty()) {
        early_.push_back(response);
        return;
    }
    if (response.sender != portal_) return;
    Take(response);
}

void Request::Take(const Message& response) {
    const std::uint32_t* code =
        response.arguments.empty() ? nullptr : response.arguments[0].As<std::uint32_t>();
    const Dict* results = response.arguments.size() < 2 ? nullptr : response.arguments[1].As<Dict>();
    // Without a readable code the signal is ignored and the request goes on waiting; missing
    // results merely count as empty.
    if (!code) return;
    const Dict none;
    if (timedOut_) {
        if (*code == kResponseGranted && late_) {
            // Emptied before the call, so a second late grant finds nothing to run.
            const LateGrant late = std::exchange(late_, {});
            listening_.reset();
            late(results ? *results : none);
        }
        return;
    }
    Finish(*code == kResponseGranted     ? Outcome::Granted
           : *code == kResponseCancelled ? Outcome::Cancelled
                                         : Outcome::Refused,
           results ? *results : none);
}

// `answered` runs last: it may end the request.
void Request::Finish(Outcome outcome, const Dict& results) {
    if (!answered_) return;
    timer_->Stop();
    if (outcome == Outcome::TimedOut) {
        timedOut_ = true;
        if (!late_) listening_.reset();
    } else {
        listening_.reset();
    }
    // The local copy keeps the callback alive while it runs, even if it deletes the request that
    // held it.
    const Answered answered = std::exchange(answered_, {});
    answered(outcome, results);
}

}  // namespace tk::portal
