// Any text given to --script either parses or is refused with a line number inside the text.
#include "app/script/ScriptParser.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ScriptParseError error;
    const auto script = ScriptParser::Parse(text, "fuzz.script", error);
    if (!script) {
        const long lines = 1 + std::count(text.begin(), text.end(), '\n');
        if (error.message.empty() || error.line < 0 || error.line > lines) std::abort();
    }
    return 0;
}
