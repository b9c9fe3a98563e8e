#pragma once

#include "app/command_line.h"
#include "toolkit/application.h"

namespace huewick {

class TForm1;

// Sets the title and creates the main window, which the others copy their cursors from.
void CreateMainWindow(tk::Application& application);
// Creates the hidden windows in their fixed order; the main window must exist.
void CreateHiddenWindows(tk::Application& application);
// Both, in order.
void CreateWindows(tk::Application& application);

// Gives the main window the colours `options` name, through its own buttons and bars as a user would;
// the background stays the colour chosen for editing, as at every start.
void ApplyStartColours(TForm1& form, const CommandLine& options);

// The whole program on `backend` as `options` ask: the windows, the main one shown (or under --pick
// only the picker, whose end ends the process), then the message loop. Returns 0 if the loop returns.
[[nodiscard]] int RunProgram(tk::Backend& backend, const CommandLine& options = {});

}  // namespace huewick
