#include "toolkit/qt/qt_startup_notice.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "toolkit/qt/qt_x11.h"

namespace tk::qt {

namespace {

constexpr const char* kStartupIdVariable = "DESKTOP_STARTUP_ID";
// A message goes out in client messages of 20 bytes each: the first of this type, the rest of the next.
constexpr std::size_t kChunk = 20;
constexpr const char* kBeginAtom = "_NET_STARTUP_INFO_BEGIN";
constexpr const char* kMoreAtom = "_NET_STARTUP_INFO";

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

}  // namespace

std::string& StartupNotice::Id() {
    static std::string id;
    return id;
}

void StartupNotice::TakeId() {
    const char* id = std::getenv(kStartupIdVariable);
    if (!id) return;
    Id() = id;
    unsetenv(kStartupIdVariable);
}

std::string StartupNotice::RemoveMessage(std::string_view id) {
    // A value with blanks, quotes or backslashes is quoted, its quotes and backslashes escaped.
    const bool plain = !id.empty() && id.find_first_of(" \"\\") == std::string_view::npos;
    std::string message = "remove: ID=";
    if (plain) return message.append(id);
    message += '"';
    for (char c : id) {
        if (c == '"' || c == '\\') message += '\\';
        message += c;
    }
    return message += '"';
}

void StartupNotice::WindowShown() {
    std::string& id = Id();
    if (id.empty()) return;
    const std::string message = RemoveMessage(id);
    id.clear();
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return;
    const xcb_atom_t begin = Atom(connection, kBeginAtom);
    const xcb_atom_t more = Atom(connection, kMoreAtom);
    // The text goes with its terminating zero.
    const std::size_t length = message.size() + 1;
    for (std::size_t sent = 0; sent < length; sent += kChunk) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = screen->root;
        event.type = sent == 0 ? begin : more;
        std::memcpy(event.data.data8, message.c_str() + sent, std::min(kChunk, length - sent));
        xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&event));
    }
    xcb_flush(connection);
}

}  // namespace tk::qt
