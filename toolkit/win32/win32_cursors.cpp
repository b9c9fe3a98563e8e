#include "toolkit/win32/win32_cursors.h"

#include "toolkit/application.h"

namespace tk::win32 {

HCURSOR Win32Cursors::For(int number, HCURSOR standard) {
    if (number == cursor::HandPoint) return LoadCursorW(nullptr, IDC_HAND);
    if (number == cursor::Arrow) return LoadCursorW(nullptr, IDC_ARROW);
    if (number <= 0) return standard;
    if (const auto it = program_.find(number); it != program_.end())
        return it->second ? it->second : standard;
    const CursorShape* shape = App().GetScreen().Cursor(number);
    // Shared cursors from resources need no destroying.
    const HCURSOR loaded =
        shape && !shape->resource.empty() ? LoadCursorA(instance_, shape->resource.c_str()) : nullptr;
    program_.emplace(number, loaded);
    return loaded ? loaded : standard;
}

}  // namespace tk::win32
