#pragma once

#include <cstdint>

namespace tk {

enum class MouseButton { Left, Right, Middle };

// Held modifier keys and mouse buttons at the time of an event.
enum class Shift : std::uint8_t {
    None = 0,
    Shift = 1 << 0,
    Alt = 1 << 1,
    Ctrl = 1 << 2,
    Left = 1 << 3,
    Right = 1 << 4,
    Middle = 1 << 5,
};

struct ShiftState {
    std::uint8_t bits = 0;

    constexpr ShiftState() = default;
    constexpr ShiftState(Shift s) : bits(static_cast<std::uint8_t>(s)) {}  // NOLINT: a set of one
    [[nodiscard]] constexpr bool Has(Shift s) const { return (bits & static_cast<std::uint8_t>(s)) != 0; }
    [[nodiscard]] constexpr ShiftState Keys() const {  // Shift, Alt and Ctrl only
        ShiftState k;
        k.bits = bits & 0x07;
        return k;
    }
    friend constexpr ShiftState operator|(ShiftState a, ShiftState b) {
        ShiftState r;
        r.bits = a.bits | b.bits;
        return r;
    }
    friend constexpr bool operator==(ShiftState, ShiftState) = default;
};

constexpr ShiftState operator|(Shift a, Shift b) { return ShiftState(a) | ShiftState(b); }

// Virtual-key codes of the keys the windows look at.
namespace vk {
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
// Focus moves and scroll-bar keys.
inline constexpr int Tab = 9;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
}  // namespace vk

// Answers of the non-client hit test.
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;

}  // namespace tk
