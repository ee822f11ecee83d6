#pragma once
// Reads a play script. One step a line; `#` starts a comment; arguments are separated by spaces and
// tabs, and one that holds spaces (or is empty) is written in double quotes, inside which \" is a
// quote and \\ a backslash. Every step's arguments are checked here (their number, numbers,
// ranges, key names, on/off), so a script that parses only fails at run time on what the game does.
// A script may begin with a UTF-8 byte-order mark, as some editors write one.

#include "app/script/Script.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptParseError {
    int line = 0;
    std::string message;
};

class ScriptParser {
public:
    // The largest script read, in bytes: many times any script a person writes.
    static constexpr size_t kMaxBytes = size_t{4} << 20;
    // The longest wait, in seconds, of `wait`, `until`'s timeout, and a drag's or a stick push's
    // time: a day of game time. And the most frames `frames` waits (a day at 60 frames a second).
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr double kMaxFrames = 86400.0 * 60.0;
    // Pixels a tap or drag may name, either way of the window's corner; a slider's value; a tilt in g.
    static constexpr double kMaxPixels = 100000.0;
    static constexpr double kMaxSliderValue = 1000000.0;
    static constexpr double kMaxTilt = 16.0;

    // The script, or the first error (line number and why) in `error`.
    static std::optional<Script> Parse(std::string_view source, std::string name, ScriptParseError& error);

    // One line into its words; false with `why` for an unterminated quote.
    static bool Split(std::string_view line, std::vector<std::string>& words, std::string& text, std::string& why);

    // The words of an `expect` (after "expect") or of an `until` condition: an empty text when
    // they make a condition, else why not.
    static std::string CheckCondition(const std::vector<std::string>& words);
    // How many words the condition of an `until` takes (the rest is its timeout).
    static size_t ConditionLength(const std::vector<std::string>& words);

    // `text` as a message may echo it to a terminal: control characters (a NUL, an escape, a
    // carriage return...) written as \xNN; printable text, tabs and UTF-8 left as they are.
    static std::string Printable(std::string_view text);
};
