#include "toolkit/screen/portal/screencast_portal.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

#include "toolkit/screen/portal/restore_token.h"

namespace tk::portal {

namespace {

constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr const char* kSession = "org.freedesktop.portal.Session";
// Start may wait for the user at the share dialog.
constexpr std::chrono::milliseconds kConsentTimeout{120000};

constexpr std::uint32_t kMonitorSource = 1;
constexpr std::uint32_t kCursorHidden = 1;
constexpr std::uint32_t kCursorMetadata = 4;
constexpr std::uint32_t kPersistUntilRevoked = 2;

// The first stream of a Start answer: its node and where it lies on the desktop.
bool FirstStream(const Dict& results, std::uint32_t& node, Point& origin) {
    const Value* streams = results.Find("streams");
    const List* list = streams ? streams->As<List>() : nullptr;
    if (!list || list->empty()) return false;
    const List* stream = list->front().As<List>();
    if (!stream || stream->size() < 2 || !(*stream)[0].As<std::uint32_t>()) return false;
    node = *(*stream)[0].As<std::uint32_t>();
    const Dict* properties = (*stream)[1].As<Dict>();
    const Value* position = properties ? properties->Find("position") : nullptr;
    const List* xy = position ? position->As<List>() : nullptr;
    if (xy && xy->size() == 2 && (*xy)[0].As<std::int32_t>() && (*xy)[1].As<std::int32_t>())
        origin = {*(*xy)[0].As<std::int32_t>(), *(*xy)[1].As<std::int32_t>()};
    return true;
}

// The session's path, which portals have sent as a string or as an object path.
ObjectPath SessionOf(const Dict& results) {
    const Value* handle = results.Find("session_handle");
    if (!handle) return {};
    if (const ObjectPath* path = handle->As<ObjectPath>()) return *path;
    if (const std::string* text = handle->As<std::string>()) return {*text};
    return {};
}

std::string FailureOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Cancelled:
            return "the screen cast was refused";
        case Outcome::NoPortal:
            return "the desktop offers no screen-cast portal";
        case Outcome::TimedOut:
            return "the screen-cast portal did not answer";
        default:
            return "the screen-cast portal failed";
    }
}

}  // namespace

ScreenCastPortal::ScreenCastPortal(Bus* bus, EventLoop& loop, Started started, Ended ended)
    : bus_(bus), loop_(loop), started_(std::move(started)), ended_(std::move(ended)) {
    deadline_ = loop.MakeTimer([this] { End(FailureOf(Outcome::TimedOut)); });
    if (!bus_) {
        // Told once the caller is ready to hear it.
        step_ = Step::Over;
        loop.Later(std::chrono::milliseconds(0), [alive = std::weak_ptr<bool>(alive_), this] {
            if (!alive.expired()) ended_("no session bus");
        });
        return;
    }
    AskCursorModes();
}

ScreenCastPortal::~ScreenCastPortal() {
    if (!bus_ || session_.path.empty()) return;
    closed_.reset();
    // Nobody waits for the answer.
    bus_->Call({kPortalService, session_.path, kSession, "Close"}, {}, kAnswerTimeout, [](const Message&) {});
}

// The cursor as metadata where the portal offers it; else hidden, the pointer then coming from
// the X server.
void ScreenCastPortal::AskCursorModes() {
    deadline_->Start(kAnswerTimeout);
    call_ =
        bus_->Call({kPortalService, kPortalPath, "org.freedesktop.DBus.Properties", "Get"},
                   {std::string(kScreenCast), std::string("AvailableCursorModes")}, kAnswerTimeout,
                   [this](const Message& reply) {
                       deadline_->Stop();
                       if (reply.error != CallError::None)
                           return End(FailureOf(reply.error == CallError::NoService ? Outcome::NoPortal
                                                : reply.error == CallError::NoReply ? Outcome::TimedOut
                                                                                    : Outcome::CallFailed));
                       portal_ = reply.sender;
                       const std::uint32_t* modes =
                           reply.arguments.empty() ? nullptr : reply.arguments[0].As<std::uint32_t>();
                       cursorMode_ = modes && (*modes & kCursorMetadata) ? kCursorMetadata : kCursorHidden;
                       step_ = Step::CreateSession;
                       Ask("CreateSession", {},
                           {{"session_handle_token", "huewick" + std::to_string(getpid())}}, kAnswerTimeout);
                   });
}

void ScreenCastPortal::Ask(const std::string& method, List arguments, Dict options,
                           std::chrono::milliseconds timeout) {
    request_ = std::make_unique<Request>(
        *bus_, loop_, kScreenCast, method, std::move(arguments), std::move(options), timeout,
        [this](Outcome outcome, const Dict& results) { Answered(outcome, results); });
}

void ScreenCastPortal::Answered(Outcome outcome, const Dict& results) {
    if (step_ == Step::Over) return;
    if (outcome != Outcome::Granted) return End(FailureOf(outcome));
    Continue(results);
}

void ScreenCastPortal::Continue(const Dict& results) {
    switch (step_) {
        case Step::CreateSession: {
            session_ = SessionOf(results);
            if (session_.path.empty()) return End("the portal gave no session");
            closed_ = bus_->Listen({session_.path, kSession, "Closed"}, [this](const Message& closed) {
                if (closed.sender == portal_) End("the screen cast was closed");
            });
            Dict options{{"types", kMonitorSource},
                         {"multiple", false},
                         {"cursor_mode", cursorMode_},
                         {"persist_mode", kPersistUntilRevoked}};
            if (const auto token = LoadRestoreToken(RestoreTokenPath())) options.Set("restore_token", *token);
            step_ = Step::SelectSources;
            return Ask("SelectSources", {session_}, std::move(options), kAnswerTimeout);
        }
        case Step::SelectSources:
            step_ = Step::Start;
            return Ask("Start", {session_, std::string()}, {}, kConsentTimeout);
        case Step::Start: {
            const Value* token = results.Find("restore_token");
            if (const std::string* text = token ? token->As<std::string>() : nullptr; text && !text->empty())
                if (!SaveRestoreToken(RestoreTokenPath(), *text))
                    std::fprintf(stderr,
                                 "huewick: the screen cast's consent could not be kept; the next cast asks "
                                 "again\n");
            std::uint32_t node = 0;
            Point origin;
            if (!FirstStream(results, node, origin)) return End("the portal gave no stream");
            step_ = Step::Remote;
            return OpenRemote(node, origin);
        }
        default:
            return;
    }
}

void ScreenCastPortal::OpenRemote(std::uint32_t node, Point origin) {
    deadline_->Start(kAnswerTimeout);
    call_ = bus_->Call({kPortalService, kPortalPath, kScreenCast, "OpenPipeWireRemote"}, {session_, Dict{}},
                       kAnswerTimeout, [this, node, origin](const Message& reply) {
                           deadline_->Stop();
                           const SharedFd* fd =
                               reply.arguments.empty() ? nullptr : reply.arguments[0].As<SharedFd>();
                           if (reply.error != CallError::None || !fd || !fd->fd || !fd->fd->Valid())
                               return End("the portal gave no PipeWire remote");
                           step_ = Step::Streaming;
                           started_({std::move(*fd->fd), node, origin});
                       });
}

void ScreenCastPortal::End(const std::string& why) {
    if (step_ == Step::Over) return;
    step_ = Step::Over;
    deadline_->Stop();
    ended_(why);
}

}  // namespace tk::portal
