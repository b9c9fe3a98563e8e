#include "resources/resources.h"

#include <array>

#include "resources/xpm/GLYPH_ABOUT.xpm"
#include "resources/xpm/GLYPH_BG.xpm"
#include "resources/xpm/GLYPH_EXIT.xpm"
#include "resources/xpm/GLYPH_FG.xpm"
#include "resources/xpm/GLYPH_HRULER.xpm"
#include "resources/xpm/GLYPH_MAGNIFIER.xpm"
#include "resources/xpm/GLYPH_MOVE.xpm"
#include "resources/xpm/GLYPH_PIPETTE.xpm"
#include "resources/xpm/GLYPH_VRULER.xpm"
#include "resources/xpm/GLYPH_WEBCOLOR.xpm"
#include "resources/xpm/HAND.xpm"
#include "resources/xpm/MAINICON.xpm"
#include "resources/xpm/MAIN_ARTWORK.xpm"
#include "resources/xpm/PALETTE_STRIP.xpm"
#include "resources/xpm/PIPE.xpm"
#include "resources/xpm/RULER_HRESIZE.xpm"
#include "resources/xpm/RULER_MOVE.xpm"
#include "resources/xpm/RULER_VRESIZE.xpm"

namespace huewick::resources {
namespace {

struct Entry {
    std::string_view name;
    const char* const* picture;
};

constexpr std::array kTable{
    Entry{"PIPE", PIPE_xpm},
    Entry{"HAND", HAND_xpm},
    Entry{"MAINICON", MAINICON_xpm},
    Entry{"MAIN_ARTWORK", MAIN_ARTWORK_xpm},
    Entry{"PALETTE_STRIP", PALETTE_STRIP_xpm},
    Entry{"GLYPH_BG", GLYPH_BG_xpm},
    Entry{"GLYPH_FG", GLYPH_FG_xpm},
    Entry{"GLYPH_VRULER", GLYPH_VRULER_xpm},
    Entry{"GLYPH_HRULER", GLYPH_HRULER_xpm},
    Entry{"GLYPH_PIPETTE", GLYPH_PIPETTE_xpm},
    Entry{"GLYPH_WEBCOLOR", GLYPH_WEBCOLOR_xpm},
    Entry{"GLYPH_MAGNIFIER", GLYPH_MAGNIFIER_xpm},
    Entry{"GLYPH_ABOUT", GLYPH_ABOUT_xpm},
    Entry{"GLYPH_EXIT", GLYPH_EXIT_xpm},
    Entry{"GLYPH_MOVE", GLYPH_MOVE_xpm},
    Entry{"RULER_MOVE", RULER_MOVE_xpm},
    Entry{"RULER_HRESIZE", RULER_HRESIZE_xpm},
    Entry{"RULER_VRESIZE", RULER_VRESIZE_xpm},
};

}  // namespace

const char* const* Find(std::string_view name) {
    for (const Entry& entry : kTable) {
        if (entry.name == name) return entry.picture;
    }
    return nullptr;
}

}  // namespace huewick::resources
