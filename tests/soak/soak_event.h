#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/drawing/font.h"
#include "toolkit/geometry.h"
#include "toolkit/input.h"

namespace huewick::soak {

class ProgramMap;

// What one soak event does to the program; targets are indices into a ProgramMap.
enum class EventKind {
    Press,         // a mouse button goes down over a control
    Move,          // the pointer moves over a control
    Release,       // a mouse button comes up over a control
    Key,           // a key goes down while a window is active
    Scroll,        // the user moves a scroll bar (arrow, page or thumb)
    TypeMemo,      // the user types into a memo
    Tick,          // every running timer ticks once
    Menu,          // an item of the pop-up menu that the last event opened is chosen
    FontAnswer,    // the user answers the font dialog that is open
    Activate,      // the window system makes a window the active one
    CloseRequest,  // the window system's close command reaches a window
    Show,          // a window is shown as the main window's toolbar shows it
    CaptionMove,   // the window system moves a window dragged by its caption
    EndModal,      // the script of a modal window stops; the window is then hidden
};

// One event as plain data, so that a sequence can be replayed on a fresh program.
struct Event {
    EventKind kind = EventKind::Tick;
    int target = 0;  // a control (mouse, scroll, memo), form (key, window events) or menu item
    tk::MouseButton button = tk::MouseButton::Left;
    tk::ShiftState shift;
    tk::Point point;               // in the control's own coordinates; a caption move's offset
    int value = 0;                 // key code, scroll position or memo text number
    std::optional<tk::Font> font;  // the font confirmed in the dialog; none is cancel

    friend bool operator==(const Event&, const Event&) = default;
};

// An event of `kind` aimed at `target`, with everything else at its default.
[[nodiscard]] inline Event EventAt(EventKind kind, int target = 0) {
    Event event;
    event.kind = kind;
    event.target = target;
    return event;
}

// The texts that TypeMemo events type, by number.
inline constexpr int kMemoTexts = 4;
[[nodiscard]] std::string_view MemoText(int number);

// The event in one readable line, naming its target as the program's code names it.
[[nodiscard]] std::string Describe(const Event& event, const ProgramMap& map);

}  // namespace huewick::soak
