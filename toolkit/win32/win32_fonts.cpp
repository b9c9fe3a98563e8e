#include "toolkit/win32/win32_fonts.h"

#include <cmath>
#include <cwchar>

#include "toolkit/screen/window_scale.h"
#include "toolkit/win32/win32_text.h"

namespace tk::win32 {

namespace {

// Where a layout face is missing, the nearest that Wine or a bare system has: Wine brings its own
// Tahoma and MS Sans Serif, and Debian's Liberation Sans has Arial's metrics.
struct StandIn {
    std::string_view face;
    const wchar_t* choices[3];
};
constexpr StandIn kStandIns[] = {
    {"Arial", {L"Arial", L"Liberation Sans", L"Tahoma"}},
    {"Arial Black", {L"Arial Black", L"DejaVu Sans", L"Tahoma"}},
    {"MS Sans Serif", {L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma"}},
};
constexpr int kBlackWeight = FW_BLACK;

}  // namespace

Win32Fonts::Win32Fonts() : measure_(CreateCompatibleDC(nullptr)) {}

Win32Fonts::~Win32Fonts() {
    for (const auto& [key, font] : fonts_) DeleteObject(font);
    DeleteDC(measure_);
}

// Whether the font mapper gives the face itself when asked for it, rather than a fallback.
bool Win32Fonts::Installed(const std::wstring& face) const {
    LOGFONTW query{};
    query.lfHeight = -12;
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    const HFONT font = CreateFontIndirectW(&query);
    const HGDIOBJ previous = SelectObject(measure_, font);
    wchar_t given[LF_FACESIZE] = {};
    GetTextFaceW(measure_, LF_FACESIZE, given);
    SelectObject(measure_, previous);
    DeleteObject(font);
    return CompareStringOrdinal(given, -1, face.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring Win32Fonts::FaceFor(const std::string& face) {
    if (const auto it = faces_.find(face); it != faces_.end()) return it->second;
    std::wstring chosen = Widen(face);
    for (const StandIn& standIn : kStandIns) {
        if (standIn.face != face) continue;
        for (const wchar_t* choice : standIn.choices) {
            if (Installed(choice)) {
                chosen = choice;
                break;
            }
        }
    }
    return faces_.emplace(face, chosen).first->second;
}

LOGFONTW Win32Fonts::LogFontOf(const Font& font, const std::wstring& face) {
    LOGFONTW log{};
    log.lfHeight = -(font.height > 0 ? font.height : 1);  // the character height, without leading
    log.lfWeight = font.name == "Arial Black" ? kBlackWeight : (font.bold ? FW_BOLD : FW_NORMAL);
    log.lfItalic = font.italic;
    log.lfUnderline = font.underline;
    log.lfStrikeOut = font.strikeOut;
    log.lfCharSet = font.charset == Charset::EastEurope ? EASTEUROPE_CHARSET : DEFAULT_CHARSET;
    log.lfQuality = DEFAULT_QUALITY;
    wcsncpy(log.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return log;
}

HFONT Win32Fonts::Get(const Font& font) {
    const Key key{font.name, font.height, font.bold, font.italic, font.underline, font.strikeOut};
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const LOGFONTW log = LogFontOf(font, FaceFor(font.name));
    return fonts_.emplace(key, CreateFontIndirectW(&log)).first->second;
}

HFONT Win32Fonts::Get(const Font& font, double ratio) {
    Font scaled = font;
    scaled.height = ScaledEdge(font.height, ratio);
    return Get(scaled);
}

Size Win32Fonts::TextExtent(const Font& font, std::string_view text, double ratio) {
    const HGDIOBJ previous = SelectObject(measure_, Get(font, ratio));
    const std::wstring wide = Widen(text);
    SIZE size{};
    GetTextExtentPoint32W(measure_, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure_, &metrics);
    SelectObject(measure_, previous);
    // Rounded up, so that text fits the room laid out for it at every ratio.
    const auto logical = [ratio](LONG pixels) { return static_cast<int>(std::ceil(pixels / ratio - 1e-9)); };
    return {logical(size.cx), logical(metrics.tmHeight)};
}

}  // namespace tk::win32
