#include "soak_event.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "program_map.h"

namespace huewick::soak {

namespace {

constexpr std::array<std::string_view, kMemoTexts> kTexts{"", "Test text", "Two\nlines", "x"};

// The text in double quotes, a line break written as \n.
[[nodiscard]] std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

// "Left", "Right" or "Middle".
[[nodiscard]] std::string ButtonName(tk::MouseButton button) {
    switch (button) {
        case tk::MouseButton::Left:
            return "Left";
        case tk::MouseButton::Right:
            return "Right";
        case tk::MouseButton::Middle:
            return "Middle";
    }
    return "?";
}

// The held keys and buttons in brackets after a blank, or nothing when none is held.
[[nodiscard]] std::string ShiftNames(tk::ShiftState shift) {
    std::string out;
    for (const auto& [bit, name] :
         {std::pair{tk::Shift::Shift, "Shift"}, std::pair{tk::Shift::Alt, "Alt"},
          std::pair{tk::Shift::Ctrl, "Ctrl"}, std::pair{tk::Shift::Left, "held Left"},
          std::pair{tk::Shift::Right, "held Right"}, std::pair{tk::Shift::Middle, "held Middle"}})
        if (shift.Has(bit)) out += (out.empty() ? "" : "+") + std::string(name);
    return out.empty() ? "" : " [" + out + "]";
}

// An arrow key's name, or "key" and the virtual-key code.
[[nodiscard]] std::string KeyName(int key) {
    switch (key) {
        case tk::vk::Left:
            return "Left";
        case tk::vk::Up:
            return "Up";
        case tk::vk::Right:
            return "Right";
        case tk::vk::Down:
            return "Down";
        default:
            return "key " + std::to_string(key);
    }
}

// "(x,y)".
[[nodiscard]] std::string PointText(tk::Point p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

// The face, size, style and colour value of a font.
[[nodiscard]] std::string FontText(const tk::Font& f) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", static_cast<unsigned>(f.colour));
    std::string out = Quoted(f.name) + " " + std::to_string(f.height);
    for (const auto& [on, name] : std::initializer_list<std::pair<bool, const char*>>{
             {f.bold, "bold"}, {f.italic, "italic"}, {f.underline, "underline"}, {f.strikeOut, "strike-out"}})
        if (on) out += std::string(" ") + name;
    return out + ", colour value " + colour;
}

// A press or release: the verb, button, point, control and held keys.
[[nodiscard]] std::string MouseText(const char* verb, const Event& e, const ProgramMap& map) {
    return std::string(verb) + " " + ButtonName(e.button) + " at " + PointText(e.point) + " of " +
           map.ControlName(e.target) + ShiftNames(e.shift);
}

}  // namespace

std::string_view MemoText(int number) { return kTexts.at(static_cast<std::size_t>(number) % kTexts.size()); }

std::string Describe(const Event& e, const ProgramMap& map) {
    switch (e.kind) {
        case EventKind::Press:
            return MouseText("press", e, map);
        case EventKind::Release:
            return MouseText("release", e, map);
        case EventKind::Move:
            return "move to " + PointText(e.point) + " of " + map.ControlName(e.target) + ShiftNames(e.shift);
        case EventKind::Key:
            return "key " + KeyName(e.value) + ShiftNames(e.shift) + " on " + map.FormName(e.target);
        case EventKind::Scroll:
            return "scroll " + map.ControlName(e.target) + " to " + std::to_string(e.value);
        case EventKind::TypeMemo:
            return "type " + Quoted(MemoText(e.value)) + " into " + map.ControlName(e.target);
        case EventKind::Tick:
            return "timer tick";
        case EventKind::Menu:
            return "choose " + map.MenuItemName(e.target);
        case EventKind::FontAnswer:
            return e.font ? "font dialog: confirm " + FontText(*e.font) : "font dialog: cancel";
        case EventKind::Activate:
            return "activate " + map.FormName(e.target);
        case EventKind::CloseRequest:
            return "close command to " + map.FormName(e.target);
        case EventKind::Show:
            return "show " + map.FormName(e.target);
        case EventKind::CaptionMove:
            return "caption drag of " + map.FormName(e.target) + " by " + PointText(e.point);
        case EventKind::EndModal:
            return "modal script ends (the window is hidden)";
    }
    return "?";
}

}  // namespace huewick::soak
