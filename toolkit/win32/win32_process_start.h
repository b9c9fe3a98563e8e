#pragma once

#include <string>
#include <vector>

namespace tk::win32 {

// What the process was started with, as the command line's reader wants it.

// The arguments after the program's name, split as the C runtime splits them, in UTF-8.
[[nodiscard]] std::vector<std::string> CommandLineArguments();

// A GUI program gets no console: where its starter left standard output or error nowhere (a console
// window without redirection), those streams are reopened onto the starter's console, if it has one.
// Streams redirected to a file or a pipe are kept. Called only when something is to be printed, so
// that a program started from a menu never touches a console.
void AttachParentConsole();

}  // namespace tk::win32
