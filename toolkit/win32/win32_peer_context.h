#pragma once

#include "toolkit/screen/screen_source.h"
#include "toolkit/screen/win32/win32_api.h"

namespace tk::win32 {

class Win32Cursors;
class Win32Fonts;
class Win32Tooltips;

// The backend's shared tables that every peer draws on.
struct PeerContext {
    HINSTANCE instance;
    Win32Fonts& fonts;
    Win32Cursors& cursors;
    Win32Tooltips& tooltips;
    ScreenSource& screen;  // the monitors a form is placed and scaled by
};

}  // namespace tk::win32
