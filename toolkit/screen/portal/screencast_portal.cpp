/*
 * Sets up a screen cast through a chain of asynchronous portal calls and hands the finished
 * streams to started_. A plain bus call reads the cursor modes; then Ask sends CreateSession,
 * SelectSources and Start as Requests, whose granted answers come through Answered to Continue. An
 * answer does not say which method it belongs to, so Continue goes by step_, which must be set
 * before the next Ask. OpenRemotes then fetches the PipeWire descriptors one after another.
 * Failures, missed deadlines and the portal's Closed signal go to End, which reports through
 * ended_.
 */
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

// Two numbers (ii), as a stream's position and size come.
std::optional<std::pair<int, int>> PairOf(const Dict* properties, const char* key) {
    const Value* value = properties ? properties->Find(key) : nullptr;
    const List* pair = value ? value->As<List>() : nullptr;
    // Anything but exactly two 32-bit signed integers counts as absent, so a malformed property
    // cannot be half read.
    if (!pair || pair->size() != 2 || !(*pair)[0].As<std::int32_t>() || !(*pair)[1].As<std::int32_t>())
        return std::nullopt;
    return std::pair{*(*pair)[0].As<std::int32_t>(), *(*pair)[1].As<std::int32_t>()};
}

// The streams of a Start answer, a(ua{sv}): each one's node and where it lies on the desktop.
std::vector<ScreenCastPortal::Stream> StreamsOf(const Dict& results) {
    std::vector<ScreenCastPortal::Stream> streams;
    const Value* value = results.Find("streams");
    const List* list = value ? value->As<List>() : nullptr;
    if (!list) return streams;
    for (const Value& entry : *list) {
        const List* stream = entry.As<List>();
        // A malformed entry is skipped without losing the others; only a list with no usable
        // stream at all makes the start fail.
        if (!stream || stream->size() < 2 || !(*stream)[0].As<std::uint32_t>()) continue;
        ScreenCastPortal::Stream s;
        s.node = *(*stream)[0].As<std::uint32_t>();
        const Dict* properties = (*stream)[1].As<Dict>();
        if (const auto position = PairOf(properties, "position"))
            s.origin = {position->first, position->second};
        // A zero or negative size is treated as not told, leaving the optional empty, while a
        // missing position leaves the origin at its default.
        if (const auto size = PairOf(properties, "size"); size && size->first > 0 && size->second > 0)
            s.size = Size{size->first, size->second};
        streams.push_back(std::move(s));
    }
    return streams;
}

// The session's path, which portals have sent as a string or as an object path.
ObjectPath SessionOf(const Dict& results) {
    // An empty path stands for a missing or unreadable handle, and Continue ends the session on
    // it.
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
    // Guards only the plain bus calls, in AskCursorModes and OpenRemotes; the steps sent through
    // Ask are timed by their Request.
    deadline_ = loop.MakeTimer([this] { End(FailureOf(Outcome::TimedOut)); });
    if (!bus_) {
        // Told once the caller is ready to hear it.
        step_ = Step::Over;
        loop.Later(std::chrono::milliseconds(0), [alive = std::weak_ptr<bool>(alive_), this] {
            // Calls ended_ directly because step_ is already Over, which would make End return
            // without a word. The weak pointer covers an object deleted before the loop gets here.
            if (!alive.expired()) ended_("no session bus");
        });
        return;
    }
    AskCursorModes();
}

ScreenCastPortal::~ScreenCastPortal() {
    // An empty path means CreateSession never gave a session, so there is nothing to close.
    if (!bus_ || session_.path.empty()) return;
    // Stops listening first, so the Closed signal for our own Close cannot call into an object
    // being destroyed.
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
                       // Kept so that a Closed signal can later be checked against the connection
                       // that answered here.
                       portal_ = reply.sender;
                       const std::uint32_t* modes =
                           reply.arguments.empty() ? nullptr : reply.arguments[0].As<std::uint32_t>();
                       // The reply is a bit mask: 7 contains bit 4 and selects metadata, while 3
                       // does not and falls back to hidden, as does a reply without a readable
                       // number.
                       cursorMode_ = modes && (*modes & kCursorMetadata) ? kCursorMetadata : kCursorHidden;
                       step_ = Step::CreateSession;
                       Ask("CreateSession", {},
                           {{"session_handle_token", "huewick" + std::to_string(getpid())}}, kAnswerTimeout);
                   });
}

void ScreenCastPortal::Ask(const std::string& method, List arguments, Dict options,
                           std::chrono::milliseconds timeout) {
    // This assignment destroys the previous Request, usually from inside that request's own answer
    // callback. It relies on Request::Finish calling back last and touching no member afterwards.
    request_ = std::make_unique<Request>(
        *bus_, loop_, kScreenCast, method, std::move(arguments), std::move(options), timeout,
        [this](Outcome outcome, const Dict& results) { Answered(outcome, results); });
}

void ScreenCastPortal::Answered(Outcome outcome, const Dict& results) {
    // An answer can still arrive after the session was closed or failed; it must not set the chain
    // going again.
    if (step_ == Step::Over) return;
    if (outcome != Outcome::Granted) return End(FailureOf(outcome));
    Continue(results);
}

void ScreenCastPortal::Continue(const Dict& results) {
    switch (step_) {
        case Step::CreateSession: {
            session_ = SessionOf(results);
            if (session_.path.empty()) return End("the portal gave no session");
            // Any program on the bus might emit such a signal, so the sender has to match portal_.
            // Listening starts as soon as the path is known, so a close during the remaining steps
            // is noticed too.
            closed_ = bus_->Listen({session_.path, kSession, "Closed"}, [this](const Message& closed) {
                if (closed.sender == portal_) End("the screen cast was closed");
            });
            // Every monitor: the magnifier and the picker follow the pointer over all of them.
            Dict options{{"types", kMonitorSource},
                         {"multiple", true},
                         {"cursor_mode", cursorMode_},
                         {"persist_mode", kPersistUntilRevoked}};
            // With no plausible token on disk the option is left out altogether, rather than sent
            // empty.
            if (const auto token = LoadRestoreToken(RestoreTokenPath())) options.Set("restore_token", *token);
            step_ = Step::SelectSources;
            return Ask("SelectSources", {session_}, std::move(options), kAnswerTimeout);
        }
        case Step::SelectSources:
            step_ = Step::Start;
            return Ask("Start", {session_, std::string()}, {}, kConsentTimeout);
        case Step::Start: {
            const Value* token = results.Find("restore_token");
            // A token from the portal overwrites the kept one at every start. Failing to save it
            // only costs a new consent dialog later, so the cast goes on after the warning.
            if (const std::string* text = token ? token->As<std::string>() : nullptr; text && !text->empty())
                if (!SaveRestoreToken(RestoreTokenPath(), *text))
                    std::fprintf(stderr,
                                 "huewick: the screen cast's consent could not be kept; the next cast asks "
                                 "again\n");
            streams_ = StreamsOf(results);
            if (streams_.empty()) return End("the portal gave no stream");
            step_ = Step::Remote;
            return OpenRemotes(0);
        }
        default:
            return;
    }
}

// A remote for each stream: each is received on a PipeWire connection of its own.
void ScreenCastPortal::OpenRemotes(std::size_t next) {
    // Ends the recursion: with two streams the calls come with next at 0, 1 and 2, and the last
    // one finds every remote filled in. The exchange passes the descriptors on to started_,
    // leaving streams_ empty.
    if (next == streams_.size()) {
        step_ = Step::Streaming;
        return started_(std::exchange(streams_, {}));
    }
    // Restarted for each stream, so three monitors may take up to three times kAnswerTimeout, 15
    // seconds, in all.
    deadline_->Start(kAnswerTimeout);
    call_ = bus_->Call({kPortalService, kPortalPath, kScreenCast, "OpenPipeWireRemote"}, {session_, Dict{}},
                       kAnswerTimeout, [this, next](const Message& reply) {
                           deadline_->Stop();
                           const SharedFd* fd =
                               reply.arguments.empty() ? nullptr : reply.arguments[0].As<SharedFd>();
                           if (reply.error != CallError::None || !fd || !fd->fd || !fd->fd->Valid())
                               return End("the portal gave no PipeWire remote");
                           // Moves the descriptor out of the reply, so that the stream owns it and
                           // it outlives the message.
                           streams_[next].remote = std::move(*fd->fd);
                           OpenRemotes(next + 1);
                       });
}

void ScreenCastPortal::End(const std::string& why) {
    // The deadline and a call's own timeout last equally long and can both report the same
    // silence; the second finds Over and is dropped.
    if (step_ == Step::Over) return;
    step_ = Step::Over;
    deadline_->Stop();
    ended_(why);
}

}  // namespace tk::portal
