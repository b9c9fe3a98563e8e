#include "toolkit/screen/desktop.h"

#include <algorithm>

namespace tk {

Rect BoundingBox(const std::vector<Monitor>& monitors) {
    if (monitors.empty()) return {};
    Rect box = monitors.front().pixels;
    for (const Monitor& monitor : monitors) {
        box.left = std::min(box.left, monitor.pixels.left);
        box.top = std::min(box.top, monitor.pixels.top);
        box.right = std::max(box.right, monitor.pixels.right);
        box.bottom = std::max(box.bottom, monitor.pixels.bottom);
    }
    return box;
}

std::vector<Rect> Uncovered(const Rect& area, const std::vector<Monitor>& monitors) {
    std::vector<Rect> shown;
    for (const Monitor& monitor : monitors) shown.push_back(monitor.pixels);
    return Without(area, shown);
}

void BlackenUncovered(Bitmap& copy, const Rect& area, const std::vector<Monitor>& monitors) {
    for (const Rect& part : Uncovered(area, monitors)) {
        for (int y = part.top; y < part.bottom; ++y) {
            ColourValue* row = copy.Row(y - area.top);
            if (!row) return;
            std::fill(row + (part.left - area.left), row + (part.right - area.left), kBlack);
        }
    }
}

}  // namespace tk
