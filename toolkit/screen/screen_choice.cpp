/*
 * Decides once per process how the screen is read and builds the source that does it. The
 * connection and three environment variables become a Session, ChooseScreenKind turns that into a
 * kind, and MakeScreenSource wraps the matching source so that monitor changes reach it. The
 * Wayland kinds are built on top of the X11 source, which is therefore made for each kind except
 * the backend's.
 */
#include "toolkit/screen/screen_choice.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/screen/wayland_session.h"
#include "toolkit/screen/x11/x11_screen_source.h"

namespace tk {

namespace {

struct Name {
    std::string_view name;
    ScreenKind kind;
};
// The accepted spellings, matched exactly and case-sensitively. The message in ChosenScreenKind
// lists them too, so a new entry has to be added there as well.
constexpr Name kNames[] = {{"x11", ScreenKind::X11},
                           {"wayland", ScreenKind::Wayland},
                           {"portal", ScreenKind::Portal},
                           {"screencopy", ScreenKind::Screencopy},
                           {"backend", ScreenKind::Backend}};

// A source that hears of monitor changes for as long as it lives.
class Watched final : public ScreenSource {
public:
    // Forwards each call to the wrapped source; its one addition is to tie the watch's lifetime to
    // that source.
    Watched(std::unique_ptr<ScreenSource> source, std::unique_ptr<ScreenHost::Watch> watch)
        : source_(std::move(source)), watch_(std::move(watch)) {}

    std::vector<Monitor> Monitors() override { return source_->Monitors(); }
    Point PointerPixel() override { return source_->PointerPixel(); }
    Point FollowPointerPixel() override { return source_->FollowPointerPixel(); }
    Bitmap Snapshot(const Rect& pixels) override { return source_->Snapshot(pixels); }
    void Freeze(const Rect& pixels) override { source_->Freeze(pixels); }
    void Thaw() override { source_->Thaw(); }
    std::string SnapshotFailure() const override { return source_->SnapshotFailure(); }
    Bitmap Read(const Rect& pixels) override { return source_->Read(pixels); }

private:
    std::unique_ptr<ScreenSource> source_;
    // Members are destroyed in reverse order, and the watch's callback holds a plain pointer into
    // source_, so this must stay declared after it.
    std::unique_ptr<ScreenHost::Watch> watch_;  // goes first
};

// An unset variable reads the same as an empty one. The view points into the environment's own
// storage, so it holds only while that variable is not changed.
std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::optional<ScreenKind> ScreenKindNamed(std::string_view asked) {
    for (const Name& name : kNames)
        if (name.name == asked) return name.kind;
    return std::nullopt;
}

// For example, "portal" with an X connection gives Portal, but without one it gives Backend;
// nothing asked, with both X and Wayland present, gives Wayland.
ScreenKind ChooseScreenKind(const Session& session) {
    const std::optional<ScreenKind> asked = ScreenKindNamed(session.asked);
    // Every kind but the backend's reads the screen through the X connection's monitors.
    if (asked && (session.x11 || *asked == ScreenKind::Backend)) return *asked;
    if (!session.x11) return ScreenKind::Backend;
    return session.wayland ? ScreenKind::Wayland : ScreenKind::X11;
}

Session SessionFromEnvironment(bool x11) {
    return {x11, !Variable("WAYLAND_DISPLAY").empty() || Variable("XDG_SESSION_TYPE") == "wayland",
            Variable("HUEWICK_SCREEN")};
}

ScreenKind ChosenScreenKind(bool x11) {
    // The lambda runs at the first call only, so `x11` of later calls has no effect.
    static const ScreenKind chosen = [x11] {
        const Session session = SessionFromEnvironment(x11);
        if (!session.asked.empty() && !ScreenKindNamed(session.asked))
            std::fprintf(
                stderr,
                "huewick: HUEWICK_SCREEN=%s names no way of reading the screen (x11, wayland, portal, "
                "screencopy, backend); the session's own is used\n",
                std::string(session.asked).c_str());
        // An unknown name yields no kind in ChooseScreenKind either, so the choice goes on as if
        // nothing had been asked.
        return ChooseScreenKind(session);
    }();
    return chosen;
}

std::unique_ptr<ScreenSource> MakeScreenSource(ScreenHost& host) {
    xcb_connection_t* connection = host.X11Connection();
    const ScreenKind kind = ChosenScreenKind(connection != nullptr);
    if (kind == ScreenKind::Backend) return host.BackendScreens();
    // On a Wayland session what lies outside is read through the compositor, but Xwayland keeps the
    // pointer inside its screen.
    auto x11 = std::make_unique<x11::X11ScreenSource>(
        connection, [&host](const Rect& pixels) { return host.PixelRatioOf(pixels); },
        kind == ScreenKind::X11 ? "what lies outside shows black"
                                : "the picker and the magnifier follow the pointer inside the X screen only");
    // The callback keeps a raw pointer because ownership of the X11 source moves on below. The
    // pointer stays good since the object itself does not move, only the unique_ptr that owns it.
    auto watch = host.WatchMonitors([monitors = x11.get()] { monitors->ForgetMonitors(); });
    if (kind == ScreenKind::X11) return std::make_unique<Watched>(std::move(x11), std::move(watch));
    // Wayland, the one kind left after Portal and Screencopy, tries screencopy first and falls
    // back to the portal.
    const LiveWay live = kind == ScreenKind::Portal       ? LiveWay::Portal
                         : kind == ScreenKind::Screencopy ? LiveWay::Screencopy
                                                          : LiveWay::ScreencopyElsePortal;
    return std::make_unique<Watched>(MakeWaylandSessionSource(std::move(x11), live, host), std::move(watch));
}

}  // namespace tk
