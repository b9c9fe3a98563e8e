#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fake_bus.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/portal/request.h"

namespace tk::portal {

// The desktop portal's steps on the fake bus, answered as the portal `kFakePortal` would.
inline constexpr const char* kFakePortal = ":1.3";

// A stream the user shares: its node and the desktop pixels it shows.
struct SharedStream {
    std::uint32_t node;
    Rect area;
};

// Grants the newest request of `method` with `results`.
inline void Grant(FakeBus& bus, const std::string& method, Dict results) {
    FakeBus::MadeCall* call = bus.Newest(method);
    ASSERT_NE(call, nullptr) << method;
    const std::string token = *call->arguments.back().As<Dict>()->Find("handle_token")->As<std::string>();
    const std::string path = RequestPath(bus.UniqueName(), token);
    FakeBus::Reply(*call, kFakePortal, {ObjectPath{path}});
    bus.Emit({path, "org.freedesktop.portal.Request", "Response"}, kFakePortal,
             {std::uint32_t{0}, std::move(results)});
}

// Answers a screen cast's steps up to SelectSources, and returns the options it was asked with.
inline Dict SelectCastSources(FakeBus& bus) {
    FakeBus::Reply(*bus.Newest("Get"), kFakePortal, {std::uint32_t{7}});  // hidden, embedded, metadata
    Grant(bus, "CreateSession",
          {{"session_handle", ObjectPath{"/org/freedesktop/portal/desktop/session/1_7/s"}}});
    Dict options = *bus.Newest("SelectSources")->arguments.back().As<Dict>();
    Grant(bus, "SelectSources", {});
    return options;
}

// The rest of the start: the user shares `streams` (a(ua{sv}) in Start's answer), and the portal opens a
// PipeWire remote for each.
inline void StartCast(FakeBus& bus, const std::vector<SharedStream>& streams) {
    List entries;
    for (const SharedStream& stream : streams)
        entries.push_back(List{stream.node, Dict{{"position", List{stream.area.left, stream.area.top}},
                                                 {"size", List{stream.area.Width(), stream.area.Height()}},
                                                 {"source_type", std::uint32_t{1}}}});
    Grant(bus, "Start", {{"streams", entries}});
    for (std::size_t i = 0; i < streams.size(); ++i) {
        FakeBus::MadeCall* open = bus.Newest("OpenPipeWireRemote");
        ASSERT_NE(open, nullptr) << "remote " << i;
        FakeBus::Reply(*open, kFakePortal,
                       {SharedFd{std::make_shared<UniqueFd>(::open("/dev/null", O_RDONLY))}});
    }
}

}  // namespace tk::portal
