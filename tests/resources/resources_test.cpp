#include "resources/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kNone = "None";
constexpr int kMaxArtworkGreys = 64;
constexpr int kMaxIconColours = 16;  // not counting None
// Dark blue glyphs need a light ground, white labels a dark one.
constexpr int kLightestUnderWhiteText = 100;
constexpr int kDarkestUnderGlyphs = 160;

struct Point {
    int x = 0;
    int y = 0;
};

// An XPM array read strictly by the conventions every resource keeps; each breach is a test failure.
struct Picture {
    int width = 0;
    int height = 0;
    std::optional<Point> hotSpot;
    std::map<std::string, std::string> colours;  // pixel code to "#RRGGBB" or "None"
    std::vector<std::vector<std::string>> pixels;

    [[nodiscard]] const std::string& At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
    [[nodiscard]] std::set<std::string> Used() const {
        std::set<std::string> used;
        for (const auto& row : pixels) used.insert(row.begin(), row.end());
        return used;
    }
};

// Whether value is "#RRGGBB" with upper-case digits.
[[nodiscard]] bool IsHexColour(std::string_view value) {
    if (value.size() != 7 || value[0] != '#') return false;
    for (char c : value.substr(1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

// Channel 0 (red), 1 (green) or 2 (blue) of a "#RRGGBB" colour.
[[nodiscard]] int Channel(const std::string& colour, int index) {
    return std::stoi(colour.substr(static_cast<std::size_t>(1 + 2 * index), 2), nullptr, 16);
}

[[nodiscard]] Picture ReadStrict(const char* const* xpm) {
    Picture picture;
    std::istringstream values(xpm[0]);
    int colourCount = 0;
    int cpp = 0;
    values >> picture.width >> picture.height >> colourCount >> cpp;
    Point hot;
    if (values >> hot.x >> hot.y) picture.hotSpot = hot;
    EXPECT_TRUE(cpp == 1 || cpp == 2) << "chars per pixel " << cpp;
    if (cpp != 1 && cpp != 2) return picture;

    for (int i = 1; i <= colourCount; ++i) {
        const std::string line = xpm[i];
        const std::string code = line.substr(0, static_cast<std::size_t>(cpp));
        const std::string rest = line.substr(static_cast<std::size_t>(cpp));
        EXPECT_EQ(rest.substr(0, 3), " c ") << "colour line \"" << line << "\" must use the c key only";
        const std::string value = rest.size() > 3 ? rest.substr(3) : std::string();
        EXPECT_TRUE(value == kNone || IsHexColour(value)) << "colour \"" << value << "\"";
        EXPECT_TRUE(picture.colours.emplace(code, value).second) << "pixel code \"" << code << "\" twice";
    }
    for (int y = 0; y < picture.height; ++y) {
        const std::string row = xpm[1 + colourCount + y];
        EXPECT_EQ(row.size(), static_cast<std::size_t>(picture.width * cpp)) << "row " << y;
        std::vector<std::string> line;
        for (std::size_t at = 0; at + static_cast<std::size_t>(cpp) <= row.size();
             at += static_cast<std::size_t>(cpp)) {
            const std::string code = row.substr(at, static_cast<std::size_t>(cpp));
            const auto found = picture.colours.find(code);
            EXPECT_NE(found, picture.colours.end()) << "row " << y << " uses undeclared \"" << code << "\"";
            line.push_back(found == picture.colours.end() ? std::string(kNone) : found->second);
        }
        line.resize(static_cast<std::size_t>(picture.width), std::string(kNone));
        picture.pixels.push_back(line);
    }
    return picture;
}

enum class Kind { kCursor, kIcon, kGreyArtwork, kGlyph, kRuler };

struct Case {
    std::string_view name;
    int width;
    int height;
    Kind kind;
    std::optional<Point> hotSpot = std::nullopt;
};

const Case kCases[] = {
    {"PIPE", 32, 32, Kind::kCursor, Point{0, 31}},
    {"HAND", 32, 32, Kind::kCursor, Point{11, 4}},
    {"MAINICON", 32, 32, Kind::kIcon},
    {"MAIN_ARTWORK", 454, 73, Kind::kGreyArtwork},
    {"PALETTE_STRIP", 362, 29, Kind::kGreyArtwork},
    {"GLYPH_BG", 15, 15, Kind::kGlyph},
    {"GLYPH_FG", 15, 15, Kind::kGlyph},
    {"GLYPH_VRULER", 15, 15, Kind::kGlyph},
    {"GLYPH_HRULER", 15, 15, Kind::kGlyph},
    {"GLYPH_PIPETTE", 15, 15, Kind::kGlyph},
    {"GLYPH_WEBCOLOR", 15, 15, Kind::kGlyph},
    {"GLYPH_MAGNIFIER", 15, 15, Kind::kGlyph},
    {"GLYPH_ABOUT", 15, 15, Kind::kGlyph},
    {"GLYPH_EXIT", 15, 15, Kind::kGlyph},
    {"GLYPH_MOVE", 15, 15, Kind::kGlyph},
    {"RULER_MOVE", 17, 17, Kind::kRuler},
    {"RULER_HRESIZE", 16, 16, Kind::kRuler},
    {"RULER_VRESIZE", 16, 16, Kind::kRuler},
};

void ExpectColoursWithin(const Picture& picture, const std::set<std::string>& allowed) {
    for (const std::string& colour : picture.Used()) {
        EXPECT_TRUE(allowed.count(colour)) << "colour " << colour;
    }
}

void CheckKind(const Case& c, const Picture& picture) {
    const std::set<std::string> used = picture.Used();
    switch (c.kind) {
        case Kind::kCursor:
            // #FF00FF is the pixel that inverts the screen.
            ExpectColoursWithin(picture, {"None", "#000000", "#FFFFFF", "#FF00FF"});
            ASSERT_TRUE(picture.hotSpot);
            EXPECT_NE(picture.At(picture.hotSpot->x, picture.hotSpot->y), kNone) << "hot spot on nothing";
            break;
        case Kind::kIcon:
            EXPECT_TRUE(used.count("None")) << "the icon has a mask";
            EXPECT_LE(used.size() - used.count("None"), static_cast<std::size_t>(kMaxIconColours));
            break;
        case Kind::kGreyArtwork:
            EXPECT_LE(used.size(), static_cast<std::size_t>(kMaxArtworkGreys));
            for (const std::string& colour : used) {
                ASSERT_NE(colour, kNone);
                EXPECT_TRUE(Channel(colour, 0) == Channel(colour, 1) &&
                            Channel(colour, 1) == Channel(colour, 2))
                    << colour << " is not grey";
            }
            break;
        case Kind::kGlyph:
            EXPECT_EQ(picture.At(0, c.height - 1), "#FFFFFF")
                << "the bottom-left colour is drawn transparent";
            EXPECT_TRUE(used.count("#000066")) << "dark blue drawing";
            if (c.name != "GLYPH_WEBCOLOR") ExpectColoursWithin(picture, {"#000066", "#FFFFFF"});
            break;
        case Kind::kRuler:
            ExpectColoursWithin(picture, {"#000000", "#FF8000"});
            EXPECT_TRUE(used.count("#FF8000"));
            break;
    }
}

TEST(Resources, EachPictureHasItsSizeHotSpotAndColours) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name));
        const char* const* xpm = huewick::resources::Find(c.name);
        ASSERT_NE(xpm, nullptr);
        const Picture picture = ReadStrict(xpm);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.hotSpot.has_value(), c.hotSpot.has_value());
        if (picture.hotSpot && c.hotSpot) {
            EXPECT_EQ(picture.hotSpot->x, c.hotSpot->x);
            EXPECT_EQ(picture.hotSpot->y, c.hotSpot->y);
        }
        if (picture.width == c.width && picture.height == c.height) CheckKind(c, picture);
    }
}

TEST(Resources, NamesAreExactAndEachHasItsOwnPicture) {
    std::set<const char* const*> seen;
    for (const Case& c : kCases) seen.insert(huewick::resources::Find(c.name));
    EXPECT_EQ(seen.size(), std::size(kCases));

    for (std::string_view unknown : {"", "pipe", "PIPE ", "GLYPH", "Huewick"}) {
        EXPECT_EQ(huewick::resources::Find(unknown), nullptr) << '"' << unknown << '"';
    }
}

TEST(Resources, OnlyThePipetteSaysSetInInvertingPixels) {
    EXPECT_TRUE(ReadStrict(huewick::resources::Find("PIPE")).Used().count("#FF00FF"));
    EXPECT_FALSE(ReadStrict(huewick::resources::Find("HAND")).Used().count("#FF00FF"));
}

TEST(Resources, RulerMoveArrowLosesNothingWhereTheHorizontalRulerCutsIt) {
    const Picture move = ReadStrict(huewick::resources::Find("RULER_MOVE"));
    ASSERT_EQ(move.width, 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(move.At(16, i), "#000000") << "last column, row " << i;
        EXPECT_EQ(move.At(i, 16), "#000000") << "last row, column " << i;
    }
}

// Window rectangles (inclusive) where text or glyphs lie over a picture drawn at (left, top).
struct Area {
    std::string_view what;
    int left;
    int top;
    int right;
    int bottom;
};

// The darkest and lightest grey of the picture under a window area.
[[nodiscard]] std::pair<int, int> GreyRange(const Picture& picture, Point origin, const Area& area) {
    int darkest = 255;
    int lightest = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const int grey = Channel(picture.At(x - origin.x, y - origin.y), 0);
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return {darkest, lightest};
}

TEST(Resources, ArtworkIsLightUnderTheGlyphsAndDarkUnderTheWhiteText) {
    const Picture art = ReadStrict(huewick::resources::Find("MAIN_ARTWORK"));
    ASSERT_EQ(art.width, 454);
    const Point artOrigin{1, 1};
    const Area glyphAreas[] = {
        {"BG and FG buttons", 112, 3, 158, 20},
        {"ruler to magnifier buttons", 297, 2, 374, 19},
        {"about, exit and move buttons", 402, 2, 451, 19},
    };
    for (const Area& area : glyphAreas) {
        EXPECT_GE(GreyRange(art, artOrigin, area).first, kDarkestUnderGlyphs) << area.what;
    }
    const Area textAreas[] = {
        {"R, G, B labels", 114, 27, 123, 69},
        {"value labels", 257, 27, 296, 69},
        {"BG, FG labels", 308, 33, 323, 66},
    };
    for (const Area& area : textAreas) {
        EXPECT_LE(GreyRange(art, artOrigin, area).second, kLightestUnderWhiteText) << area.what;
    }

    const Picture strip = ReadStrict(huewick::resources::Find("PALETTE_STRIP"));
    ASSERT_EQ(strip.width, 362);
    const Area captions[] = {
        {"palette caption", 101, 135, 329, 150},
        {"hover label", 389, 135, 455, 151},
    };
    for (const Area& area : captions) {
        EXPECT_LE(GreyRange(strip, {95, 129}, area).second, kLightestUnderWhiteText) << area.what;
    }
}

}  // namespace
