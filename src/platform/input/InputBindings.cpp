/*
 * Keeps two tables, one of keys and one of pad buttons, indexed by action and slot, and fills both
 * from a single constant table of defaults. Rebinding goes through one template that serves both
 * tables and moves a value between slots instead of copying it. Loading starts from the defaults
 * and lays the stored text over them, so an absent or rejected entry leaves the default in place.
 * Saving writes the same space-separated words that loading parses, and the display texts share
 * that formatter with another separator.
 */
#include "platform/input/InputBindings.h"

#include "platform/runtime/Debug.h"
#include "platform/storage/PlayerPrefs.h"

#include <fmt/format.h>

#include <sstream>
#include <vector>

namespace Engine {

namespace {

// One row per action. Lookups such as LogicalKey and ActionName use the action's number as the row
// index, so the rows must stay in enum order. The array has a fixed size, so a forgotten row would
// still compile, as zeroes with a null name.
struct Default {
    InputAction action;
    const char* name;
    KeyCode logical;
    std::array<KeyCode, InputBindings::kSlots> keys;
    std::array<GamepadButton, InputBindings::kSlots> pad;
};

// The one table of defaults, in action order.
constexpr Default kDefaults[InputActionCount] = {
    {InputAction::SteerLeft, "SteerLeft", KeyCode::LeftArrow, {KeyCode::LeftArrow, KeyCode::A}, {}},
    {InputAction::SteerRight, "SteerRight", KeyCode::RightArrow, {KeyCode::RightArrow, KeyCode::D}, {}},
    {InputAction::SteerUp, "SteerUp", KeyCode::UpArrow, {KeyCode::UpArrow, KeyCode::W}, {}},
    {InputAction::SteerDown, "SteerDown", KeyCode::DownArrow, {KeyCode::DownArrow, KeyCode::S}, {}},
    {InputAction::Fire, "Fire", KeyCode::Space, {KeyCode::Space, KeyCode::None}, {GamepadButton::A, GamepadButton::RightTrigger}},
    {InputAction::Camera, "Camera", KeyCode::C, {KeyCode::C, KeyCode::None}, {GamepadButton::Y, GamepadButton::None}},
    {InputAction::Pause, "Pause", KeyCode::Escape, {KeyCode::Escape, KeyCode::None}, {GamepadButton::B, GamepadButton::Back}},
    {InputAction::NextTarget, "NextTarget", KeyCode::T, {KeyCode::T, KeyCode::None}, {GamepadButton::RightShoulder, GamepadButton::None}},
    {InputAction::Flares, "Flares", KeyCode::F, {KeyCode::F, KeyCode::None}, {GamepadButton::LeftTrigger, GamepadButton::None}},
};

constexpr const char* kPadNames[] = {"None", "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
                                     "LeftTrigger", "RightTrigger"};
// Checks only the number of names. Their order must follow the enum too, because the names are
// found by position: LeftTrigger is 9 in both.
static_assert(std::size(kPadNames) == static_cast<size_t>(GamepadButton::Count));

int Index(InputAction action) { return static_cast<int>(action); }
bool ValidSlot(int slot) { return slot >= 0 && slot < InputBindings::kSlots; }

// Splits on any run of whitespace, so extra spaces are harmless and blank text gives an empty
// list.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The stored slots of one action, or nothing when the text names something unknown or too many.
template <class T, class Parse>
std::optional<std::array<T, InputBindings::kSlots>> ParseSlots(const std::string& text, T none, Parse parse) {
    const auto words = Words(text);
    if (words.empty() || words.size() > InputBindings::kSlots) return std::nullopt;
    std::array<T, InputBindings::kSlots> slots;
    // Slots without a word stay empty: "Space" gives {Space, None}.
    slots.fill(none);
    for (size_t i = 0; i < words.size(); ++i) {
        slots[i] = parse(words[i]);
        // The parser answers an unknown word with the same value as the word "None", so only the
        // word itself tells a deliberately empty slot from a bad name. "None A" is accepted, while
        // one misspelt word rejects the whole entry.
        if (slots[i] == none && words[i] != "None") return std::nullopt;
    }
    // An entry of nothing but "None" is rejected, since it would leave the action with nothing to
    // work it.
    if (slots[0] == none && slots[1] == none) return std::nullopt;
    return slots;
}

template <class T, class Name>
std::string SlotsText(const std::array<T, InputBindings::kSlots>& slots, T none, Name name, const char* separator) {
    // Empty slots are skipped and the separator goes only between values, so {Space, None} gives
    // "Space" with nothing trailing.
    std::string text;
    for (T value : slots) {
        if (value == none) continue;
        if (!text.empty()) text += separator;
        text += name(value);
    }
    return text;
}

// The action's name is part of the stored key, so renaming an action in the default table orphans
// what players have saved under the old name.
std::string KeysKey(InputAction action) { return fmt::format("Bindings.Keys.{}", InputBindings::ActionName(action)); }
std::string PadKey(InputAction action) { return fmt::format("Bindings.Pad.{}", InputBindings::ActionName(action)); }

} // namespace

InputBindings::InputBindings() { ResetToDefaults(); }

void InputBindings::ResetToDefaults() {
    invertPitch = false;
    for (const Default& d : kDefaults) {
        _keys[Index(d.action)] = d.keys;
        _pad[Index(d.action)] = d.pad;
    }
}

// The checks run before the array is indexed, so a bad slot or InputAction::Count reads as None.
KeyCode InputBindings::Key(InputAction action, int slot) const {
    return ValidSlot(slot) && Index(action) < InputActionCount ? _keys[Index(action)][slot] : KeyCode::None;
}

GamepadButton InputBindings::Pad(InputAction action, int slot) const {
    return ValidSlot(slot) && Index(action) < InputActionCount ? _pad[Index(action)][slot] : GamepadButton::None;
}

std::optional<InputAction> InputBindings::ActionOfKey(KeyCode key) const {
    // Empty slots hold None, so without this test None would match the first of them, which in the
    // default table belongs to Fire.
    if (key == KeyCode::None) return std::nullopt;
    for (int a = 0; a < InputActionCount; ++a)
        for (KeyCode k : _keys[a])
            if (k == key) return static_cast<InputAction>(a);
    return std::nullopt;
}

std::optional<InputAction> InputBindings::ActionOfPad(GamepadButton button) const {
    // The steering rows have no pad buttons by default, so None would otherwise be found at once
    // in SteerLeft.
    if (button == GamepadButton::None) return std::nullopt;
    for (int a = 0; a < InputActionCount; ++a)
        for (GamepadButton b : _pad[a])
            if (b == button) return static_cast<InputAction>(a);
    return std::nullopt;
}

// BindPad, Load and Save all ask this, so an action it turns down can't be the target of a pad
// rebinding and has no pad entry read or written.
bool InputBindings::PadBindable(InputAction action) {
    return action == InputAction::Fire || action == InputAction::Camera || action == InputAction::Pause;
}

// Puts a value into a slot and, if another slot holds it, hands that slot the value being
// replaced. With the defaults, binding C to Fire's first slot gives Camera Space and reports
// Swapped. Binding C to Fire's empty second slot is refused, since Camera would end with nothing.
// LeftArrow in that same slot is allowed, because SteerLeft still has A.
template <class T>
InputBindings::Result InputBindings::Bind(Table<T>& table, InputAction action, int slot, T value, T none) {
    const int a = Index(action);
    if (!ValidSlot(slot) || a >= InputActionCount || value == none) return {Outcome::Refused, std::nullopt};
    // Already there counts as Bound. It also means that a match found below in the same action
    // must be in the other slot.
    if (table[a][slot] == value) return {};
    for (int b = 0; b < InputActionCount; ++b)
        for (int t = 0; t < kSlots; ++t) {
            if (table[b][t] != value) continue;
            // Read before either slot is written, because the swap overwrites it.
            const T replaced = table[a][slot];
            // The other action keeps what it has besides this one, or gets the one replaced.
            const bool keepsOne = replaced != none || (b == a) || table[b][1 - t] != none;
            if (!keepsOne) return {Outcome::Refused, static_cast<InputAction>(b)};
            table[b][t] = replaced;
            table[a][slot] = value;
            // Moving a value between an action's own two slots is no conflict: Space put into
            // Fire's second slot leaves {None, Space} and reports Bound.
            if (b == a) return {};
            return {Outcome::Swapped, static_cast<InputAction>(b)};
        }
    table[a][slot] = value;
    return {};
}

InputBindings::Result InputBindings::BindKey(InputAction action, int slot, KeyCode key) {
    return Bind(_keys, action, slot, key, KeyCode::None);
}

InputBindings::Result InputBindings::BindPad(InputAction action, int slot, GamepadButton button) {
    if (!PadBindable(action)) return {Outcome::Refused, std::nullopt};
    return Bind(_pad, action, slot, button, GamepadButton::None);
}

void InputBindings::Load() {
    // Resetting first makes the result depend on the store alone, not on the bindings held before
    // the call.
    ResetToDefaults();
    invertPitch = PlayerPrefs::GetInt("Bindings.InvertPitch", 0) != 0;
    for (const Default& d : kDefaults) {
        const int a = Index(d.action);
        if (const std::string key = KeysKey(d.action); PlayerPrefs::HasKey(key)) {
            const std::string text = PlayerPrefs::GetString(key);
            if (auto slots = ParseSlots(text, KeyCode::None, [](const std::string& w) { return ParseKeyCode(w); }))
                _keys[a] = *slots;
            else
                Debug::LogWarning(fmt::format("Input: the stored keys \"{}\" for {} are not known; {} keeps its default keys",
                                              text, d.name, d.name));
        }
        // The pad entry is handled apart from the key entry, so a bad one costs the action only
        // its default-or-stored pad buttons and not its keys.
        if (const std::string key = PadKey(d.action); PadBindable(d.action) && PlayerPrefs::HasKey(key)) {
            const std::string text = PlayerPrefs::GetString(key);
            if (auto slots = ParseSlots(text, GamepadButton::None, [](const std::string& w) { return ParsePadButton(w); }))
                _pad[a] = *slots;
            else
                Debug::LogWarning(fmt::format(
                    "Input: the stored pad buttons \"{}\" for {} are not known; {} keeps its default buttons", text, d.name, d.name));
        }
    }
    // A store edited by hand may give one key to two actions: the later action gets its defaults.
    for (int a = 0; a < InputActionCount; ++a)
        for (int s = 0; s < kSlots; ++s)
            for (int b = 0; b < a; ++b)
                for (int t = 0; t < kSlots; ++t)
                    if (_keys[a][s] != KeyCode::None && _keys[a][s] == _keys[b][t]) {
                        // The warning has to come before the reset, because it names the clashing
                        // key by reading it from the slots about to be replaced.
                        Debug::LogWarning(fmt::format("Input: {} is stored for both {} and {}; {} keeps its default keys",
                                                      KeyCodeName(_keys[a][s]), kDefaults[b].name, kDefaults[a].name,
                                                      kDefaults[a].name));
                        _keys[a] = kDefaults[a].keys;
                    }
}

void InputBindings::Save() const {
    PlayerPrefs::SetInt("Bindings.InvertPitch", invertPitch ? 1 : 0);
    for (const Default& d : kDefaults) {
        const int a = Index(d.action);
        PlayerPrefs::SetString(KeysKey(d.action), SlotsText(_keys[a], KeyCode::None, KeyCodeName, " "));
        if (PadBindable(d.action)) PlayerPrefs::SetString(PadKey(d.action), SlotsText(_pad[a], GamepadButton::None, PadButtonName, " "));
    }
    // The calls above only set values; this one saves the store itself, once for the whole set.
    PlayerPrefs::Save();
}

// Taken from the default table and not from the current bindings, so gameplay sees the same key
// however the player has rebound the action: Fire is Space even when it is worked by another key.
KeyCode InputBindings::LogicalKey(InputAction action) {
    return Index(action) < InputActionCount ? kDefaults[Index(action)].logical : KeyCode::None;
}

// The test for None keeps the empty default slots from making None count as a default key.
bool InputBindings::DefaultKey(KeyCode key) {
    for (const Default& d : kDefaults)
        for (KeyCode k : d.keys)
            if (k == key && k != KeyCode::None) return true;
    return false;
}

std::string_view InputBindings::ActionName(InputAction action) {
    return Index(action) < InputActionCount ? kDefaults[Index(action)].name : "None";
}

// The match is exact, including case, and "None" yields nothing because no row has that name.
std::optional<InputAction> InputBindings::ParseAction(std::string_view name) {
    for (const Default& d : kDefaults)
        if (name == d.name) return d.action;
    return std::nullopt;
}

std::string_view InputBindings::PadButtonName(GamepadButton button) {
    // The unsigned cast turns a negative value into a huge one, so a single comparison covers both
    // ends of the range.
    const auto i = static_cast<size_t>(button);
    return i < std::size(kPadNames) ? kPadNames[i] : "None";
}

GamepadButton InputBindings::ParsePadButton(std::string_view name) {
    // Starts at 1 because entry 0 is None, which is also the answer for an unknown name.
    for (size_t i = 1; i < std::size(kPadNames); ++i)
        if (name == kPadNames[i]) return static_cast<GamepadButton>(i);
    return GamepadButton::None;
}

// Indexes the table directly, so the action must be a real one and not InputAction::Count.
std::string InputBindings::KeysText(InputAction action) const {
    return SlotsText(_keys[Index(action)], KeyCode::None, KeyCodeName, " / ");
}

std::string InputBindings::PadText(InputAction action) const {
    if (!PadBindable(action)) return "stick";
    return SlotsText(_pad[Index(action)], GamepadButton::None, PadButtonName, " / ");
}

} // namespace Engine
