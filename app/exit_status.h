#pragma once

namespace huewick {

// The program's exit statuses, as its manual page lists them.
constexpr int kExitDone = 0;       // as asked: the designer's loop ended, a colour was picked, text printed
constexpr int kExitFailure = 1;    // a command line that cannot be read; a pick with no screen to read
constexpr int kExitCancelled = 2;  // a pick closed without a colour
constexpr int kExitNoDisplay = 2;  // the designer with no display to show it on

}  // namespace huewick
