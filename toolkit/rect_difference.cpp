#include "toolkit/rect_difference.h"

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

}  // namespace tk
