#pragma once

#include <string>

#include "toolkit/colour.h"

namespace tk {

enum class Charset { Default, EastEurope };

// A font as the windows name it: a face, a character height in pixels, a style and a colour.
struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    ColourValue colour = kWindowText;
    Charset charset = Charset::Default;

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace tk
