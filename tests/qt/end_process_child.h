#pragma once

#include <optional>

namespace tk::qt_test {

// The exit code a child run of the test binary is asked to end with, if it is one.
[[nodiscard]] std::optional<int> EndProcessChildCode();
// The child run: shows a window, ends the process with `code` from within the message loop, or
// there raises the end signals its environment names.
int RunEndProcessChild(int code);

}  // namespace tk::qt_test
