#pragma once

#include <string>
#include <string_view>

#include "toolkit/geometry.h"
#include "toolkit/input.h"

namespace tk {

class Control;
class Edit;
class Form;
class Memo;
class MenuItem;
class ScrollBar;
class Timer;
class WinControl;

// The one way input enters the model. Backends and tests call these with raw events of a
// windowed control, points in its client coordinates. The model finds the graphic child
// under the point, keeps the left button's capture, asks a form's hit-test hook, and
// opens pop-up menus after the right button's mouse-up handling. As on a real display, hidden
// windows and windows behind an open modal one receive nothing.

void MouseDown(WinControl& target, MouseButton button, ShiftState shift, Point p);
void MouseMove(WinControl& target, ShiftState shift, Point p);
void MouseUp(WinControl& target, MouseButton button, ShiftState shift, Point p);
// The pointer left the windowed control.
void MouseLeave(WinControl& target);

// What the pointer over `p` of `target` shows: a cursor number and a hint (empty for none).
[[nodiscard]] int CursorAt(WinControl& target, Point p);
[[nodiscard]] std::string HintAt(WinControl& target, Point p);
// The answer of the non-client hit test at `p` of the form's own surface.
[[nodiscard]] int HitTest(Form& form, Point p);

// A key went down in `form`: Tab and Shift+Tab (without Ctrl or Alt) move the focus in tab
// order; other keys go to the control holding the focus, or to the form's key handler while
// the form itself holds it.
void KeyDown(Form& form, int virtualKey, ShiftState shift);
// The platform gave `control` the keyboard focus: by a left-button press on it, or otherwise.
void FocusEntered(WinControl& control, bool byClick);
// The window system made `form` the active window.
void Activated(Form& form);
// The window system asked to close `form` (the close command, not a program call).
void CloseRequested(Form& form);
// The user moved the window (caption drag) to a new top-left corner.
void Moved(Form& form, Point topLeft);

void ScrollBarMoved(ScrollBar& bar, int position);
void EditTyped(Edit& edit, std::string_view text);
void MemoTyped(Memo& memo, std::string_view text);
void MenuChosen(MenuItem& item);
void TimerTick(Timer& timer);

// The control holding the mouse capture, if any (for tests and backends).
[[nodiscard]] Control* CaptureControl();
// A hidden window keeps no capture or hover: its release would never arrive.
void FormHidden(Form& form);
// Drops any capture or hover that `control` holds; called as it is destroyed.
void ForgetControl(const Control& control);

}  // namespace tk
