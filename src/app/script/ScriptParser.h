#pragma once
// Reads a play script. One step a line; `#` starts a comment; arguments are separated by spaces and
// tabs, and one that holds spaces (or is empty) is written in double quotes, inside which \" is a
// quote and \\ a backslash. Every step's arguments are checked here (their number, numbers,
// ranges, key names, on/off), so a script that parses only fails at run time on what the game does.

#include "app/script/Script.h"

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
    // The script, or the first error (line number and why) in `error`.
    static std::optional<Script> Parse(std::string_view source, std::string name, ScriptParseError& error);

    // One line into its words; false with `why` for an unterminated quote.
    static bool Split(std::string_view line, std::vector<std::string>& words, std::string& text, std::string& why);

    // The words of an `expect` (after "expect") or of an `until` condition: an empty text when
    // they make a condition, else why not.
    static std::string CheckCondition(const std::vector<std::string>& words);
    // How many words the condition of an `until` takes (the rest is its timeout).
    static size_t ConditionLength(const std::vector<std::string>& words);
};
