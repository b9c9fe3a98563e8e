#include "toolkit/desktop.h"

#include <algorithm>

namespace tk {

namespace {

// `from` less `hole`, as up to four bands: above, below, then left and right of the hole.
void Subtract(const Rect& from, const Rect& hole, std::vector<Rect>& out) {
    const Rect cut = from.Intersect(hole);
    if (cut.Empty()) {
        out.push_back(from);
        return;
    }
    const Rect bands[] = {
        {from.left, from.top, from.right, cut.top},
        {from.left, cut.bottom, from.right, from.bottom},
        {from.left, cut.top, cut.left, cut.bottom},
        {cut.right, cut.top, from.right, cut.bottom},
    };
    for (const Rect& band : bands)
        if (!band.Empty()) out.push_back(band);
}

}  // namespace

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

std::vector<Rect> Without(const Rect& area, const std::vector<Rect>& holes) {
    std::vector<Rect> left;
    if (!area.Empty()) left.push_back(area);
    for (const Rect& hole : holes) {
        std::vector<Rect> next;
        for (const Rect& part : left) Subtract(part, hole, next);
        left.swap(next);
    }
    return left;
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
