// Renders the program icon as a PNG of the given side for the desktop's icon theme.
// Usage: icon_png SIDE OUTPUT.png

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "resources/resources.h"
#include "toolkit/drawing/xpm.h"
#include "tools/icon_png/png_encode.h"
#include "tools/icon_png/rgba_image.h"

namespace {

constexpr std::string_view kIconResource = "MAINICON";
constexpr int kMaxSide = 1024;  // well past hicolor's largest folder, 512x512

int Fail(const std::string& message) {
    std::fprintf(stderr, "icon_png: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: icon_png SIDE OUTPUT.png");
    const std::string_view sideText = argv[1];
    int side = 0;
    const auto [end, error] = std::from_chars(sideText.data(), sideText.data() + sideText.size(), side);
    if (error != std::errc{} || end != sideText.data() + sideText.size() || side < 1 || side > kMaxSide)
        return Fail("the side must be a whole number from 1 to " + std::to_string(kMaxSide) + ", not " +
                    std::string(sideText));

    const char* const* xpm = huewick::resources::Find(kIconResource);
    if (xpm == nullptr) return Fail("no compiled-in picture named " + std::string(kIconResource));
    const std::vector<std::uint8_t> png =
        huewick::icon_png::EncodePng(huewick::icon_png::ScaleToSquare(tk::ParseXpm(xpm), side));
    if (png.empty()) return Fail("the icon could not be encoded");

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        std::remove(argv[2]);  // a cut-short file must not pass for a finished icon
        return Fail("cannot write " + std::string(argv[2]));
    }
    return 0;
}
