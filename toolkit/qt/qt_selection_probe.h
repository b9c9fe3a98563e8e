#pragma once

#include <chrono>

namespace tk::qt {

// Whether the program that owns the X selection `selection` ("CLIPBOARD", "PRIMARY") answers a
// request for its targets within `within`, asked on a connection of our own. Also true when
// nobody owns it or the display cannot be reached: then nothing waits for an owner.
[[nodiscard]] bool SelectionOwnerAnswers(const char* selection, std::chrono::milliseconds within);

}  // namespace tk::qt
