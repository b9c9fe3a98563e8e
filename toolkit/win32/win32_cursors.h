#pragma once

#include <map>

#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

// Cursor numbers to cursors: the standard ones from the system, the program's own loaded by
// their resource name from the executable's cursor resources.
class Win32Cursors {
public:
    explicit Win32Cursors(HINSTANCE instance) : instance_(instance) {}

    // What `number` shows; `standard` for the default cursor and numbers without a cursor.
    [[nodiscard]] HCURSOR For(int number, HCURSOR standard);
    // The table entry `number` changed.
    void Forget(int number) { program_.erase(number); }

private:
    HINSTANCE instance_;
    std::map<int, HCURSOR> program_;
};

}  // namespace tk::win32
