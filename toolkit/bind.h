#pragma once

#include "toolkit/controls/control.h"

namespace tk {

// Mouse events of a control bound to a window's member handler.
template <class Window>
[[nodiscard]] MouseButtonHandler Bind(Window* window,
                                      void (Window::*handler)(MouseButton, ShiftState, int, int)) {
    return [window, handler](MouseButton b, ShiftState s, int x, int y) { (window->*handler)(b, s, x, y); };
}

template <class Window>
[[nodiscard]] MouseMoveHandler Bind(Window* window, void (Window::*handler)(ShiftState, int, int)) {
    return [window, handler](ShiftState s, int x, int y) { (window->*handler)(s, x, y); };
}

}  // namespace tk
