#pragma once

#include <string>
#include <string_view>

namespace tk::win32 {

// UTF-8 as UTF-16 for the wide Win32 calls; invalid sequences become U+FFFD.
[[nodiscard]] std::wstring Widen(std::string_view text);
// UTF-16 as UTF-8.
[[nodiscard]] std::string Narrow(std::wstring_view text);
// Line breaks as a multi-line edit shows them (CR LF), from the model's LF.
[[nodiscard]] std::wstring WithCrLf(std::wstring_view text);
// Line breaks as the model keeps them (LF), from an edit's CR LF.
[[nodiscard]] std::wstring WithoutCr(std::wstring_view text);

}  // namespace tk::win32
