#include "designer/magnifier_geometry.h"

namespace huewick {
namespace {

constexpr int kCompactWindowHeight = 75;  // the window is 75 or 152 high
constexpr int kCompactFrameBottom = 74;
constexpr int kExpandedFrameBottom = 151;
constexpr int kSourceReach = 5;   // the pointer's pixel is column 5 and row 5 of the square
constexpr int kColumnLeft = 456;  // the main window's panel ends at x 455
constexpr int kFrameRight = 548;  // also the destination's exclusive right edge
constexpr int kPictureTop = 1;    // below the top frame line

}  // namespace

MagnifierGeometry MagnifierFor(tk::Point pointer, int windowHeight) {
    const int h = windowHeight == kCompactWindowHeight ? kCompactFrameBottom : kExpandedFrameBottom;
    return {
        h,
        {pointer.x - kSourceReach, pointer.y - kSourceReach, pointer.x + kSourceReach,
         pointer.y + kSourceReach},
        {kColumnLeft, kPictureTop, kFrameRight, h},
        {{
            {{kColumnLeft, 0}, {kFrameRight + 1, 0}},
            {{kFrameRight, 0}, {kFrameRight, h + 1}},
            {{kFrameRight, h}, {kColumnLeft, h}},
        }},
    };
}

}  // namespace huewick
