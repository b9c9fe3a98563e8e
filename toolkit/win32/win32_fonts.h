#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// GDI fonts for model fonts, made once per face, height and style. A face the system lacks
// (Wine offers only the host's fonts and its own) is replaced by the first present stand-in.
class Win32Fonts {
public:
    Win32Fonts();
    ~Win32Fonts();
    Win32Fonts(const Win32Fonts&) = delete;
    Win32Fonts& operator=(const Win32Fonts&) = delete;

    // The font drawn at `ratio` screen pixels per logical pixel: its height scaled.
    [[nodiscard]] HFONT Get(const Font& font, double ratio);
    // The logical size of `text`, measured at the screen pixels of `ratio` and rounded up.
    [[nodiscard]] Size TextExtent(const Font& font, std::string_view text, double ratio);
    // The face that shows for `face` here.
    [[nodiscard]] std::wstring FaceFor(const std::string& face);
    [[nodiscard]] static LOGFONTW LogFontOf(const Font& font, const std::wstring& face);

private:
    using Key = std::tuple<std::string, int, bool, bool, bool, bool>;

    [[nodiscard]] bool Installed(const std::wstring& face) const;
    [[nodiscard]] HFONT Get(const Font& font);

    HDC measure_;
    std::map<Key, HFONT> fonts_;
    std::map<std::string, std::wstring> faces_;
};

}  // namespace tk::win32
