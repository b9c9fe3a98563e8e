#pragma once

// The Windows API for this backend. The model names the hit-test answers HTCLIENT and HTCAPTION
// with the system's values, and has a LoadCursor of its own; the system's macros would rewrite
// those names, so they give way (the backend calls LoadCursorA and LoadCursorW by name).
#include <windows.h>

#undef HTCLIENT
#undef HTCAPTION
#undef LoadCursor
