#pragma once

#include "app/command_line.h"
#include "picker/picker_window.h"

namespace huewick {

// The end of the picker under --pick: prints the colour taken (and puts it on the clipboard when asked)
// and ends the process, 0 with a colour, 2 without one, 1 when the screen could not be read (which
// the picker has said) or the colour could not be printed.
void EndPick(const CommandLine& options, PickerEnd end, Channels colour);

}  // namespace huewick
