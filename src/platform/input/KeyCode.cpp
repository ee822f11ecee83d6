/*
 * Maps key codes to names and back through one table indexed by the code's number, so both
 * directions agree.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>

namespace Engine {

namespace {
// Entries stand in the order of the KeyCode enum, since a code's value is its index: Backspace is
// 1. A name too many fails to compile; one too few leaves an empty name at the end.
constexpr std::array<std::string_view, KeyCodeCount> kNames = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for most negative values, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < KeyCodeCount ? kNames[index] : kNames[0];
}

KeyCode ParseKeyCode(std::string_view name) {
    // Index 0 is skipped: "None" ends in the same result as an unknown name.
    for (int i = 1; i < KeyCodeCount; ++i)
        if (SameIgnoringCase(kNames[i], name)) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

} // namespace Engine
