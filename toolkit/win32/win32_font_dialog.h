#pragma once

#include "toolkit/drawing/font.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

class Win32Fonts;

// Runs ChooseFont owned by `owner`, starting from `font`; on confirmation stores the choice there. The
// dialog's heights are screen pixels of the system's resolution, `ratio` to a logical pixel.
[[nodiscard]] bool ChooseFontFor(Font& font, Win32Fonts& fonts, HWND owner, double ratio);

}  // namespace tk::win32
