#include "toolkit/qt/qt_edge_monitors.h"

namespace tk::qt {

std::optional<std::array<std::uint32_t, 4>> EdgeMonitors(const std::vector<Rect>& monitors) {
    if (monitors.empty()) return std::nullopt;
    std::array<std::uint32_t, 4> edges{};
    for (std::uint32_t i = 1; i < monitors.size(); ++i) {
        const Rect& m = monitors[i];
        if (m.top < monitors[edges[0]].top) edges[0] = i;
        if (m.bottom > monitors[edges[1]].bottom) edges[1] = i;
        if (m.left < monitors[edges[2]].left) edges[2] = i;
        if (m.right > monitors[edges[3]].right) edges[3] = i;
    }
    return edges;
}

}  // namespace tk::qt
