/*
 * Follows one portal request from its call to its outcome on a fake bus and a fake loop. Building
 * an Asked sends the call; its helpers then play the portal's reply, the bus naming the portal's
 * owner and the Response signal, in whatever order a test needs. A Response counts only if it
 * comes from the portal's own connection, which the request learns from either of the first two.
 * The outcome goes to a callback that must run once, and a grant after the time-out goes to a
 * separate listener.
 */
#include "toolkit/screen/portal/request.h"

#include <gtest/gtest.h>

#include <optional>

#include "fake_bus.h"

namespace tk::portal {
namespace {

// The unique bus name behind the portal's reply and its true Response; kStranger is a different
// connection.
constexpr const char* kPortal = ":1.3";
constexpr const char* kStranger = ":1.99";
// By the portal's convention the caller's unique name loses its colon and its dots become
// underscores, so 1_7 is connection :1.7. Tests compare only the start of a path with this, as
// more of the token may follow.
const std::string kExpectedPath = "/org/freedesktop/portal/desktop/request/1_7/huewick";
// ResponseAt takes the interface and the name from here and puts in the path of the request at
// hand.
const Signal kResponseOn{"", "org.freedesktop.portal.Request", "Response"};

Signal ResponseAt(const std::string& path) { return {path, kResponseOn.interface, kResponseOn.name}; }

struct Heard {
    std::optional<Outcome> outcome;
    Dict results;
};

// A Screenshot request on the fake bus, its answer kept in `heard`.
struct Asked {
    FakeBus bus;
    FakeLoop loop;
    Heard heard;
    std::optional<Dict> late;
    // Declared last, so it is destroyed first, while the bus, the loop and the members its
    // callbacks write to still exist.
    std::unique_ptr<Request> request;

    // The call goes out during construction, so a test can answer it straight away. Without
    // `listenLate` the request gets an empty late listener.
    explicit Asked(bool listenLate = false) {
        request = std::make_unique<Request>(
            bus, loop, "org.freedesktop.portal.Screenshot", "Screenshot", List{std::string()},
            Dict{{"interactive", false}}, kAnswerTimeout,
            [this](Outcome outcome, const Dict& results) {
                EXPECT_FALSE(heard.outcome) << "answered twice";
                heard = {outcome, results};
            },
            listenLate ? Request::LateGrant([this](const Dict& results) { late = results; })
                       : Request::LateGrant());
    }

    // The path the request listens on: made from our name and its token.
    [[nodiscard]] std::string Path() {
        const auto& arguments = bus.Newest("Screenshot")->arguments;
        // The token is read back from the options, the last argument of the call, because the
        // request makes it up itself.
        const std::string token = *arguments.back().As<Dict>()->Find("handle_token")->As<std::string>();
        return "/org/freedesktop/portal/desktop/request/1_7/" + token;
    }
    void PortalReplies() { FakeBus::Reply(*bus.Newest("Screenshot"), kPortal, {ObjectPath{Path()}}); }
    // The bus itself answers this one, giving the unique name that owns the portal's well-known
    // name. It lets the request check senders before the portal has replied.
    void BusNamesOwner() {
        FakeBus::Reply(*bus.Newest("GetNameOwner"), "org.freedesktop.DBus", {std::string(kPortal)});
    }
    // The code is the portal's: 0 for granted, 1 for cancelled by the user, 2 for ended in some
    // other way.
    void Respond(const std::string& sender, std::uint32_t code, Dict results = {}) {
        bus.Emit(ResponseAt(Path()), sender, {code, std::move(results)});
    }
};

TEST(PortalRequest, CallsThePortalWithAHandleTokenAndTheCallersArguments) {
    Asked asked;
    const FakeBus::MadeCall* call = asked.bus.Newest("Screenshot");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->method.service, "org.freedesktop.portal.Desktop");
    EXPECT_EQ(call->method.path, "/org/freedesktop/portal/desktop");
    EXPECT_EQ(call->method.interface, "org.freedesktop.portal.Screenshot");
    ASSERT_EQ(call->arguments.size(), 2u);
    EXPECT_EQ(*call->arguments[0].As<std::string>(), "");
    const Dict& options = *call->arguments[1].As<Dict>();
    EXPECT_EQ(*options.Find("interactive")->As<bool>(), false);
    EXPECT_TRUE(asked.Path().starts_with(kExpectedPath));
    // The signal may arrive before the reply to the call, so a request that began to listen only
    // after the reply could miss its answer.
    EXPECT_EQ(asked.bus.Listening(), 1) << "listening before the call went out";
}

TEST(PortalRequest, IgnoresAResponseFromAnotherConnection) {
    Asked asked;
    asked.PortalReplies();
    // Path and code are right and only the sender differs, so nothing but the sender check can
    // turn this down.
    asked.Respond(kStranger, 0, {{"uri", "file:///tmp/planted.png"}});
    EXPECT_FALSE(asked.heard.outcome) << "a spoofed answer was believed";
    asked.Respond(kPortal, 0, {{"uri", "file:///tmp/real.png"}});
    ASSERT_EQ(asked.heard.outcome, Outcome::Granted);
    EXPECT_EQ(*asked.heard.results.Find("uri")->As<std::string>(), "file:///tmp/real.png");
    EXPECT_EQ(asked.bus.Listening(), 0) << "still listening after the answer";
}

TEST(PortalRequest, ResponsesBeforeTheReplyWaitUntilTheSenderIsKnown) {
    struct Case {
        const char* what;
        bool fromPortal;
        bool ownerFirst;  // the bus names the portal's owner before the portal's reply comes
    };
    const Case cases[] = {
        {"the portal's answer, its reply later", true, false},
        {"the portal's answer, the bus naming it", true, true},
        {"a stranger's answer, the reply later", false, false},
        {"a stranger's answer, the bus naming the portal", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Asked asked;
        // Neither the portal's reply nor its owner's name has come, so the request cannot judge
        // the sender yet and has to keep the response.
        asked.Respond(c.fromPortal ? kPortal : kStranger, 0);
        EXPECT_FALSE(asked.heard.outcome);
        if (c.ownerFirst)
            asked.BusNamesOwner();
        else
            asked.PortalReplies();
        // Once the sender is known the kept response is judged without being sent again: the
        // portal's is delivered, the stranger's dropped.
        EXPECT_EQ(asked.heard.outcome.has_value(), c.fromPortal);
    }
}

TEST(PortalRequest, NamesEveryWayARequestEnds) {
    struct Case {
        const char* what;
        std::function<void(Asked&)> happen;
        Outcome outcome;
    };
    // Failures of the call arrive as its reply, while the codes 1 and 2 arrive in a Response. A
    // missing reply and a missing Response both end as TimedOut.
    const Case cases[] = {
        {"granted", [](Asked& a) { a.PortalReplies(), a.Respond(kPortal, 0); }, Outcome::Granted},
        {"cancelled by the user", [](Asked& a) { a.PortalReplies(), a.Respond(kPortal, 1); },
         Outcome::Cancelled},
        {"ended by the desktop", [](Asked& a) { a.PortalReplies(), a.Respond(kPortal, 2); },
         Outcome::Refused},
        {"no portal on the bus",
         [](Asked& a) { FakeBus::Reply(*a.bus.Newest("Screenshot"), "", {}, CallError::NoService); },
         Outcome::NoPortal},
        {"the call failed",
         [](Asked& a) { FakeBus::Reply(*a.bus.Newest("Screenshot"), "", {}, CallError::Failed); },
         Outcome::CallFailed},
        {"the call never answered",
         [](Asked& a) { FakeBus::Reply(*a.bus.Newest("Screenshot"), "", {}, CallError::NoReply); },
         Outcome::TimedOut},
        {"no Response in time", [](Asked& a) { a.PortalReplies(), a.loop.Pass(kAnswerTimeout); },
         Outcome::TimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Asked asked;
        c.happen(asked);
        EXPECT_EQ(asked.heard.outcome, c.outcome);
    }
}

TEST(PortalRequest, ListensOnThePathThePortalNames) {
    Asked asked;
    const std::string own = "/org/freedesktop/portal/desktop/request/1_7/portals_own";
    // A portal may return another handle than the one made from the token, and the request must
    // then move to that path.
    FakeBus::Reply(*asked.bus.Newest("Screenshot"), kPortal, {ObjectPath{own}});
    asked.Respond(kPortal, 0);
    EXPECT_FALSE(asked.heard.outcome) << "an answer on the path the portal did not name";
    // Code 1 differs from the 0 sent to the old path, so Cancelled proves which of the two was
    // heard.
    asked.bus.Emit(ResponseAt(own), kPortal, {std::uint32_t{1}, Dict{}});
    EXPECT_EQ(asked.heard.outcome, Outcome::Cancelled);
}

TEST(PortalRequest, AGrantAfterTheTimeOutGoesToTheLateListenerOnly) {
    Asked asked(true);
    // Makes the portal's connection known while the call itself stays unanswered, so that late
    // senders can still be checked.
    asked.BusNamesOwner();
    asked.loop.Pass(kAnswerTimeout);
    ASSERT_EQ(asked.heard.outcome, Outcome::TimedOut);
    asked.Respond(kStranger, 0, {{"uri", "file:///tmp/planted.png"}});
    EXPECT_FALSE(asked.late);
    // The first callback would fail the test as answered twice if this grant reached it as well.
    asked.Respond(kPortal, 0, {{"uri", "file:///tmp/late.png"}});
    ASSERT_TRUE(asked.late);
    EXPECT_EQ(*asked.late->Find("uri")->As<std::string>(), "file:///tmp/late.png");
}

TEST(PortalRequest, AnsweringMayEndTheRequest) {
    FakeBus bus;
    FakeLoop loop;
    std::unique_ptr<Request> request;
    int answers = 0;
    // The callback destroys the request that is calling it, so the request must not touch its own
    // members once the callback has run.
    request = std::make_unique<Request>(bus, loop, "org.freedesktop.portal.Screenshot", "Screenshot", List{},
                                        Dict{}, kAnswerTimeout, [&](Outcome, const Dict&) {
                                            ++answers;
                                            request.reset();
                                        });
    const auto& arguments = bus.Newest("Screenshot")->arguments;
    const std::string path = "/org/freedesktop/portal/desktop/request/1_7/" +
                             *arguments.back().As<Dict>()->Find("handle_token")->As<std::string>();
    bus.Emit(ResponseAt(path), kPortal, {std::uint32_t{0}, Dict{}});
    // Both responses come before the sender is known, so both are waiting when the owner is named
    // below. Delivering the first destroys the request, and the second must then go nowhere.
    bus.Emit(ResponseAt(path), kPortal, {std::uint32_t{0}, Dict{}});
    FakeBus::Reply(*bus.Newest("GetNameOwner"), "org.freedesktop.DBus", {std::string(kPortal)});
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(request, nullptr);
}

}  // namespace
}  // namespace tk::portal
