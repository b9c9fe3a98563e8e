#pragma once

#include "toolkit/application.h"

namespace huewick {

// Sets the title and creates the main window, which the others copy their cursors from.
void CreateMainWindow(tk::Application& application);
// Creates the hidden windows in their fixed order; the main window must exist.
void CreateHiddenWindows(tk::Application& application);
// Both, in order.
void CreateWindows(tk::Application& application);

// The whole program on `backend`: windows, then the message loop. Returns 0 if the loop returns.
[[nodiscard]] int RunProgram(tk::Backend& backend);

}  // namespace huewick
