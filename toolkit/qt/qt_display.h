#pragma once

#include <optional>
#include <string>

namespace tk::qt {

// Why Qt could not open its display, if it could not: Qt aborts in that case, so the program
// asks first. Only the X11 platform is checked; others are left to Qt.
[[nodiscard]] std::optional<std::string> DisplayProblem();

}  // namespace tk::qt
