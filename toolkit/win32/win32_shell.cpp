#include "toolkit/win32/win32_shell.h"

#include <string>

#include "toolkit/screen/win32/win32_api.h"

// After windows.h, which it needs.
#include <shellapi.h>

namespace tk::win32 {

namespace {

constexpr std::string_view kShellSchemes[] = {"mailto:", "http:", "https:"};

}  // namespace

void OpenLink(std::string_view text) {
    for (std::string_view scheme : kShellSchemes) {
        if (text.substr(0, scheme.size()) == scheme) {
            ShellExecuteA(nullptr, nullptr, std::string(text).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
            return;
        }
    }
}

}  // namespace tk::win32
