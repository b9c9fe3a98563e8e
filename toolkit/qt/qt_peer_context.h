#pragma once

namespace tk::qt {

class QtCursors;
class QtFonts;

// The backend's shared tables that every peer draws on.
struct PeerContext {
    const QtFonts& fonts;
    QtCursors& cursors;
};

}  // namespace tk::qt
