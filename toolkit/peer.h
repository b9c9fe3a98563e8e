#pragma once

#include "toolkit/geometry.h"

namespace tk {

class Canvas;

// What part of a windowed control's model state changed; the peer reads the new state itself.
enum class Aspect {
    Bounds,
    Visible,
    Enabled,
    Text,       // caption, edit or memo text
    Selection,  // edit selection
    Colour,
    Font,
    Position,  // scroll-bar position or range
    Region,
    Style,  // border, stay-on-top, char case and similar settings
    Cursor,
    Focus,  // the control (or, for a form, the window itself) now holds the keyboard focus
};

// A backend's realisation of one windowed control. The model tells it what changed;
// the peer must not report the change back as user input.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Changed(Aspect aspect) = 0;
    // The graphic children painted in `area` (control coordinates) need repainting.
    virtual void Invalidate(const Rect& area) = 0;
    // Forms only: raise the window above its peers.
    virtual void BringToFront() {}
    // Forms only: the left button went down on the caption surface at `screen`; move the window
    // with the pointer until the button is released (the system's move, or by hand).
    virtual void BeginCaptionDrag(Point screen) { (void)screen; }
    // Forms only: the surface for direct drawing, kept until the window next repaints.
    virtual Canvas* DirectCanvas() { return nullptr; }
};

}  // namespace tk
