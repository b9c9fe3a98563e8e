#include "rulers/ruler_regions.h"

namespace huewick {
namespace {

constexpr int kPostWidth = 15;  // also the length of the cut corner
constexpr int kBarHeight = 12;
constexpr int kSpineWidth = 12;
constexpr int kArmHeight = 17;  // also the length of the cut corner

}  // namespace

std::vector<tk::Point> HorizontalRulerPolygon(int w, int h) {
    return {{kPostWidth, 0},
            {0, kPostWidth},
            {0, h},
            {w, h},
            {w, kPostWidth},
            {w - kPostWidth, 0},
            {w - kPostWidth, h - kBarHeight},
            {kPostWidth, h - kBarHeight}};
}

std::vector<tk::Point> VerticalRulerPolygon(int w, int h) {
    return {{0, 0},
            {0, h},
            {w - kArmHeight, h},
            {w, h - kArmHeight},
            {kSpineWidth, h - kArmHeight},
            {kSpineWidth, kArmHeight},
            {w, kArmHeight},
            {w - kArmHeight, 0}};
}

}  // namespace huewick
