#pragma once

#include <string_view>

namespace tk::win32 {

// Hands a mail or web link to the shell (ShellExecuteA, no verb, SW_SHOWNORMAL); anything else is
// never run as a program or opened as a file.
void OpenLink(std::string_view text);

}  // namespace tk::win32
