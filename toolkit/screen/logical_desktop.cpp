#include "toolkit/screen/logical_desktop.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace tk {

namespace {

// As in pixel_ratio.cpp: a product that misses a whole number by a rounding error is that number.
constexpr double kSlack = 1e-9;
// How much larger than the least a cover may be on each side, in logical pixels, and one more.
constexpr int kGrowths = 3;

int Down(double v) { return static_cast<int>(std::floor(v + kSlack)); }
int Up(double v) { return static_cast<int>(std::ceil(v - kSlack)); }
// Window systems round scaled lengths half away from zero.
int Nearest(double v) { return static_cast<int>(std::lround(v)); }

// The middle pixel of a rectangle, leaning up and left, as window systems take it.
Point Centre(const Rect& r) { return {(r.left + r.right - 1) / 2, (r.top + r.bottom - 1) / 2}; }

bool Intersects(const Rect& a, const Rect& b) { return !a.Intersect(b).Empty(); }

bool Holds(const Rect& outer, const Rect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

bool Valid(const std::vector<Monitor>& monitors, int index) {
    return index >= 0 && index < static_cast<int>(monitors.size());
}

// The window at the logical place that covers `pixels` in the frame of monitor `frame`.
Rect LogicalCoverIn(const Monitor& frame, const Rect& pixels) {
    const double f = frame.pixelRatio;
    const int x = frame.pixels.left;
    const int y = frame.pixels.top;
    return {x + Down((pixels.left - x) / f), y + Down((pixels.top - y) / f), x + Up((pixels.right - x) / f),
            y + Up((pixels.bottom - y) / f)};
}

// Where a window placed at `logical` ends, from whichever monitor it came: covering `pixels`, its
// place unchanged when the monitor it is then seen on reads it back. Empty where it does not.
std::optional<Cover> Kept(const std::vector<Monitor>& monitors, const Rect& logical, const Rect& pixels) {
    std::optional<Cover> kept;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const int on = MonitorForWindow(monitors, logical, static_cast<int>(i));
        if (!Valid(monitors, on)) return std::nullopt;
        const Rect covered = WindowPixels(monitors, logical, on);
        const int last = MonitorForPixels(monitors, covered, on);
        if (!Holds(covered, pixels) || (kept && kept->pixels != covered) ||
            WindowPixels(monitors, logical, last) != covered)
            return std::nullopt;
        kept = Cover{logical, covered, monitors[static_cast<std::size_t>(last)].pixelRatio};
    }
    return kept;
}

}  // namespace

Rect LogicalGeometry(const Monitor& monitor) {
    const Rect& p = monitor.pixels;
    return Rect::FromBounds(p.left, p.top, Nearest(p.Width() / monitor.pixelRatio),
                            Nearest(p.Height() / monitor.pixelRatio));
}

int MonitorForWindow(const std::vector<Monitor>& monitors, const Rect& logical, int current) {
    const Point centre = Centre(logical);
    if (Valid(monitors, current) &&
        LogicalGeometry(monitors[static_cast<std::size_t>(current)]).Contains(centre))
        return current;
    int fallback = current;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect geometry = LogicalGeometry(monitors[i]);
        if (geometry.Contains(centre)) return static_cast<int>(i);
        if (Intersects(geometry, logical)) fallback = static_cast<int>(i);
    }
    return fallback;
}

Rect WindowPixels(const std::vector<Monitor>& monitors, const Rect& logical, int on) {
    if (!Valid(monitors, on)) return logical;
    const Monitor& m = monitors[static_cast<std::size_t>(on)];
    const double f = m.pixelRatio;
    const int left = m.pixels.left + Nearest((logical.left - m.pixels.left) * f);
    const int top = m.pixels.top + Nearest((logical.top - m.pixels.top) * f);
    return Rect::FromBounds(left, top, Nearest(logical.Width() * f), Nearest(logical.Height() * f));
}

int MonitorForPixels(const std::vector<Monitor>& monitors, const Rect& pixels, int current) {
    const Point centre = Centre(pixels);
    if (Valid(monitors, current) && monitors[static_cast<std::size_t>(current)].pixels.Contains(centre))
        return current;
    int fallback = current;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (monitors[i].pixels.Contains(centre)) return static_cast<int>(i);
        if (Intersects(monitors[i].pixels, pixels)) fallback = static_cast<int>(i);
    }
    return fallback;
}

Rect LogicalPlace(const std::vector<Monitor>& monitors, const Rect& pixels, int current) {
    const int on = MonitorForPixels(monitors, pixels, current);
    if (!Valid(monitors, on)) return pixels;
    const Monitor& m = monitors[static_cast<std::size_t>(on)];
    const double f = m.pixelRatio;
    return Rect::FromBounds(m.pixels.left + Nearest((pixels.left - m.pixels.left) / f),
                            m.pixels.top + Nearest((pixels.top - m.pixels.top) / f),
                            Nearest(pixels.Width() / f), Nearest(pixels.Height() / f));
}

Cover CoverOf(const std::vector<Monitor>& monitors, const Rect& pixels) {
    if (monitors.empty()) return {pixels, pixels, 1.0};
    // Where rounding puts the window's centre across a seam, a window a logical pixel or two larger,
    // past the desktop's edge, keeps its place.
    for (const Monitor& frame : monitors) {
        const Rect least = LogicalCoverIn(frame, pixels);
        for (int grown = 0; grown < kGrowths * kGrowths * kGrowths * kGrowths; ++grown) {
            const Rect logical{least.left - grown % kGrowths, least.top - grown / kGrowths % kGrowths,
                               least.right + grown / (kGrowths * kGrowths) % kGrowths,
                               least.bottom + grown / (kGrowths * kGrowths * kGrowths)};
            if (const std::optional<Cover> kept = Kept(monitors, logical, pixels)) return *kept;
        }
    }
    const Monitor& primary = monitors.front();
    return {LogicalGeometry(primary), primary.pixels, primary.pixelRatio, false};
}

Point FirstPixelInCover(const Cover& cover, Point at) {
    return {cover.pixels.left + Up((at.x - cover.logical.left) * cover.ratio),
            cover.pixels.top + Up((at.y - cover.logical.top) * cover.ratio)};
}

Point PixelInCover(const Cover& cover, Point at, Point pointer) {
    const double f = cover.ratio;
    // Window systems round or cut the pointer's logical position: either is within a pixel of it.
    const bool near = std::abs((pointer.x - cover.pixels.left) / f - (at.x - cover.logical.left)) < 1.0 &&
                      std::abs((pointer.y - cover.pixels.top) / f - (at.y - cover.logical.top)) < 1.0;
    return near ? pointer : FirstPixelInCover(cover, at);
}

Point LogicalInCover(const Cover& cover, Point pixel) {
    const double f = cover.ratio;
    return {cover.logical.left + Down((pixel.x - cover.pixels.left) / f),
            cover.logical.top + Down((pixel.y - cover.pixels.top) / f)};
}

}  // namespace tk
