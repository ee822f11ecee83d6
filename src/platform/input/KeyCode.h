#pragma once
// Keys of a keyboard, with the names the headless automation and the log use. A phone's back
// button arrives as Escape.

#include <string_view>

namespace Engine {

enum class KeyCode : int {
    None = 0,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count   // not a key: the number of codes
};

constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

// "Escape", "A", "Alpha7", "F10", ...; "None" for anything out of range.
std::string_view KeyCodeName(KeyCode key);
// The inverse of KeyCodeName, ignoring case; KeyCode::None for an unknown name.
KeyCode ParseKeyCode(std::string_view name);

} // namespace Engine
