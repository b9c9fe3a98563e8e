#pragma once

#include "toolkit/application.h"

namespace huewick {

// Sets the title and creates the windows in their fixed order; the main window first,
// since the others copy its cursors.
void CreateWindows(tk::Application& application);

// The whole program on `backend`: windows, then the message loop. Returns 0 if the loop returns.
[[nodiscard]] int RunProgram(tk::Backend& backend);

}  // namespace huewick
