#include "toolkit/win32/win32_font_dialog.h"

#include <commdlg.h>

#include <cmath>

#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_fonts.h"
#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

bool ChooseFontFor(Font& font, Win32Fonts& fonts, HWND owner, double ratio) {
    Font shown = font;
    shown.height = ScaledEdge(font.height, ratio);
    LOGFONTW log = Win32Fonts::LogFontOf(shown, fonts.FaceFor(font.name));
    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.lpLogFont = &log;
    choose.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    choose.rgbColors = font.colour;
    if (!ChooseFontW(&choose)) return false;
    font.name = Narrow(log.lfFaceName);
    font.height = static_cast<int>(std::lround((log.lfHeight < 0 ? -log.lfHeight : log.lfHeight) / ratio));
    font.bold = log.lfWeight >= FW_BOLD;
    font.italic = log.lfItalic != 0;
    font.underline = log.lfUnderline != 0;
    font.strikeOut = log.lfStrikeOut != 0;
    font.colour = choose.rgbColors;
    return true;
}

}  // namespace tk::win32
