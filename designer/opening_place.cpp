#include "designer/opening_place.h"

#include <algorithm>
#include <array>

namespace huewick {

namespace {

bool Holds(const tk::Rect& outer, const tk::Rect& inner) { return inner.Intersect(outer) == inner; }

bool Meets(const tk::Rect& a, const tk::Rect& b) { return !a.Intersect(b).Empty(); }

// `r` moved the least distance onto `area`, its top-left kept on it where it is too large.
tk::Rect Onto(const tk::Rect& r, const tk::Rect& area) {
    const int left = std::max(area.left, std::min(r.left, area.right - r.Width()));
    const int top = std::max(area.top, std::min(r.top, area.bottom - r.Height()));
    return tk::Rect::FromBounds(left, top, r.Width(), r.Height());
}

// `r` put below, above, right of and left of `obstacle`, each moved onto `area` along the other axis.
std::array<tk::Rect, 4> Beside(const tk::Rect& r, const tk::Rect& obstacle, const tk::Rect& area) {
    const int w = r.Width();
    const int h = r.Height();
    const int left = std::max(area.left, std::min(r.left, area.right - w));
    const int top = std::max(area.top, std::min(r.top, area.bottom - h));
    return {
        tk::Rect::FromBounds(left, obstacle.bottom, w, h), tk::Rect::FromBounds(left, obstacle.top - h, w, h),
        tk::Rect::FromBounds(obstacle.right, top, w, h), tk::Rect::FromBounds(obstacle.left - w, top, w, h)};
}

}  // namespace

tk::Rect OpeningPlace(const tk::Rect& wanted, const tk::Rect& area, const tk::Rect& main,
                      const tk::Rect& toolbar) {
    if (Holds(area, wanted) && !Meets(wanted, main)) return wanted;
    const tk::Rect moved = Onto(Holds(area, wanted) ? wanted : wanted.Offset(area.left, area.top), area);
    if (!Meets(moved, main)) return moved;
    for (const tk::Rect& place : Beside(moved, main, area))
        if (Holds(area, place) && !Meets(place, main)) return place;
    for (const tk::Rect& place : Beside(moved, toolbar, area))
        if (Holds(area, place) && !Meets(place, toolbar)) return place;
    return moved;
}

}  // namespace huewick
