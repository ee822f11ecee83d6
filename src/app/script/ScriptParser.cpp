/*
 * Turns script text into steps that the runner can carry out without checking their arguments
 * again. Parse cuts the source into lines, Split cuts each line into words, and CheckStep tests
 * the words against what the verb takes, leaving conditions to CheckCondition. The checks report
 * by text, an empty one meaning that the word or step fits, and the first that is not empty ends
 * the parse with its line number. The functions keep no state between calls. A new verb or
 * condition must be added both here and where it is carried out.
 */
#include "app/script/ScriptParser.h"

#include "platform/backends/adsim/AdSimSettings.h"
#include "platform/input/KeyCode.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// The whole word as a finite number; nothing for a word with anything after its number (a NUL
// included) or space before it.
std::optional<double> Number(const std::string& word) {
    // strtod skips leading space by itself, so that has to be refused beforehand.
    if (word.empty() || std::isspace(static_cast<unsigned char>(word.front()))) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    // strtod also reads "inf" and "nan", and gives infinity for a number too large such as 1e999;
    // the finite test refuses them all.
    if (end != word.c_str() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Both bounds are allowed values.
std::optional<double> NumberIn(const std::string& word, double low, double high) {
    const auto v = Number(word);
    if (!v || *v < low || *v > high) return std::nullopt;
    return v;
}

// Each returns an empty text when the word fits, else why it does not.
std::string Seconds(const std::string& what, const std::string& word) {
    if (!NumberIn(word, 0.0, ScriptParser::kMaxSeconds))
        return fmt::format("{} must be a number of seconds from 0 to {}, not '{}'", what, ScriptParser::kMaxSeconds, word);
    return {};
}

std::string Coordinate(const std::string& what, const std::string& word) {
    if (!NumberIn(word, -ScriptParser::kMaxPixels, ScriptParser::kMaxPixels))
        return fmt::format("{} must be a number of pixels from {} to {}, not '{}'", what, -ScriptParser::kMaxPixels,
                           ScriptParser::kMaxPixels, word);
    return {};
}

std::string UnitRange(const std::string& what, const std::string& word) {
    const auto v = Number(word);
    if (!v || *v < -1.0 || *v > 1.0) return fmt::format("{} must be a number from -1 to 1, not '{}'", what, word);
    return {};
}

std::string OnOff(const std::string& verb, const std::string& word) {
    if (word != "on" && word != "off") return fmt::format("{} takes on or off, not '{}'", verb, word);
    return {};
}

// Callers run this before they index `args`, and return at once on a complaint or guard the index
// themselves.
std::string Arity(const std::string& verb, const std::vector<std::string>& args, size_t least, size_t most,
                  const char* usage) {
    if (args.size() < least || args.size() > most)
        return fmt::format("{} takes {} (got {} argument{})", verb, usage, args.size(), args.size() == 1 ? "" : "s");
    return {};
}

// The first non-empty text.
template <class... T>
std::string First(T&&... texts) {
    // All the arguments are evaluated before the call, even when the first is already a complaint.
    // A check that reads an optional word therefore needs its own size test where it is passed in.
    std::string found;
    ((found.empty() ? (void)(found = texts) : (void)0), ...);
    return found;
}

struct ConditionShape {
    const char* kind;
    size_t least, most;   // words after the kind
    const char* usage;
};

// One row per condition kind. A new kind also needs a branch in ScriptConditions::Check and its
// name in the messages that list the kinds.
constexpr ConditionShape kConditions[] = {
    {"scene", 1, 1, "scene NAME"},      {"active", 1, 1, "active NAME"}, {"inactive", 1, 1, "inactive NAME"},
    {"text", 2, 2, "text NAME TEXT"},   {"pref", 1, 2, "pref KEY [VALUE]"}, {"log", 1, 1, "log TEXT"},
    {"timescale", 1, 1, "timescale V"},   {"inside", 1, 2, "inside NAME [EDGE]"}, {"apart", 2, 2, "apart NAME NAME"},
    {"lines", 2, 2, "lines TEXT N"},
};

const ConditionShape* ShapeOf(const std::string& kind) {
    for (const auto& shape : kConditions)
        if (kind == shape.kind) return &shape;
    return nullptr;
}

// Returns the first complaint about a step, or an empty text. ScriptRunner::Begin indexes and
// converts the arguments on the strength of these checks, so loosening one here means adding a
// test there.
std::string CheckStep(const ScriptStep& step) {
    const std::string& v = step.verb;
    const auto& a = step.args;
    // The size test keeps a[0] from being read for a bare `wait`, because the arity complaint does
    // not stop the second argument from being evaluated.
    if (v == "wait") return First(Arity(v, a, 1, 1, "S (seconds)"), a.size() == 1 ? Seconds("wait S", a[0]) : "");
    if (v == "frames") {
        if (auto e = Arity(v, a, 1, 1, "N (a number of frames)"); !e.empty()) return e;
        const auto n = NumberIn(a[0], 0.0, ScriptParser::kMaxFrames);
        // Compares the value with its floor, so 120.5 is refused while 1e2 passes as 100, which
        // the runner reads the same way.
        if (!n || std::floor(*n) != *n)
            return fmt::format("frames N must be a whole number from 0 to {}, not '{}'", ScriptParser::kMaxFrames, a[0]);
        return {};
    }
    if (v == "until") {
        if (a.empty()) return "until takes a condition (as expect has) and an optional timeout in seconds";
        if (auto e = ScriptParser::CheckCondition(a); !e.empty()) return e;
        // The condition takes its words first and only one left over can be the timeout. `until
        // scene Main 10` has length 2 and a timeout of 10; `until pref KEY 5` has length 3 and no
        // timeout; `until pref KEY 5 20` has both.
        const size_t length = ScriptParser::ConditionLength(a);
        if (a.size() > length + 1) return fmt::format("until {}: too many arguments", a[0]);
        if (a.size() == length + 1) {
            const auto t = NumberIn(a.back(), 0.0, ScriptParser::kMaxSeconds);
            // Zero is refused here, though `wait 0` is accepted.
            if (!t || *t <= 0)
                return fmt::format("until TIMEOUT must be a positive number of seconds, at most {}, not '{}'",
                                   ScriptParser::kMaxSeconds, a.back());
        }
        return {};
    }
    // Only the number of words can be tested now; whether the named element exists is known when
    // the step runs.
    if (v == "click") return Arity(v, a, 1, 2, "NAME [ARG]");
    if (v == "tap") {
        if (auto e = Arity(v, a, 2, 2, "X Y"); !e.empty()) return e;
        return First(Coordinate("tap X", a[0]), Coordinate("tap Y", a[1]));
    }
    if (v == "drag") {
        if (auto e = Arity(v, a, 4, 5, "X1 Y1 X2 Y2 [S]"); !e.empty()) return e;
        return First(Coordinate("drag X1", a[0]), Coordinate("drag Y1", a[1]), Coordinate("drag X2", a[2]),
                     Coordinate("drag Y2", a[3]), a.size() == 5 ? Seconds("drag S", a[4]) : "");
    }
    if (v == "slider") {
        if (auto e = Arity(v, a, 2, 2, "NAME VALUE"); !e.empty()) return e;
        if (!NumberIn(a[1], -ScriptParser::kMaxSliderValue, ScriptParser::kMaxSliderValue))
            return fmt::format("slider VALUE must be a number from {} to {}, not '{}'", -ScriptParser::kMaxSliderValue,
                               ScriptParser::kMaxSliderValue, a[1]);
        return {};
    }
    if (v == "stick") {
        if (auto e = Arity(v, a, 2, 3, "X Y [S]"); !e.empty()) return e;
        return First(UnitRange("stick X", a[0]), UnitRange("stick Y", a[1]), a.size() == 3 ? Seconds("stick S", a[2]) : "");
    }
    if (v == "fire" || v == "gyro" || v == "network") {
        if (auto e = Arity(v, a, 1, 1, "on or off"); !e.empty()) return e;
        return OnOff(v, a[0]);
    }
    if (v == "tilt") {
        if (auto e = Arity(v, a, 3, 3, "X Y Z (g)"); !e.empty()) return e;
        // Indexing the literal "XYZ" with i names the axis in the message.
        for (size_t i = 0; i < 3; ++i)
            if (!NumberIn(a[i], -ScriptParser::kMaxTilt, ScriptParser::kMaxTilt))
                return fmt::format("tilt {} must be a number of g from {} to {}, not '{}'", "XYZ"[i], -ScriptParser::kMaxTilt,
                                   ScriptParser::kMaxTilt, a[i]);
        return {};
    }
    if (v == "key") {
        if (auto e = Arity(v, a, 1, 1, "NAME (Escape, Alpha7, ...)"); !e.empty()) return e;
        // None stands for an unknown name, so a script cannot press a key called None either.
        if (Engine::ParseKeyCode(a[0]) == Engine::KeyCode::None) return fmt::format("key: there is no key named '{}'", a[0]);
        return {};
    }
    if (v == "pause" || v == "resume" || v == "quit") return Arity(v, a, 0, 0, "no arguments");
    if (v == "ads") {
        if (auto e = Arity(v, a, 1, 1, "MODE"); !e.empty()) return e;
        // The runner dereferences the parsed mode without a test, which relies on this refusal.
        if (!Engine::ParseAdSimBehaviour(a[0]))
            return fmt::format("ads MODE must be one of {}, not '{}'", fmt::join(Engine::AdSimBehaviourNames(), ", "), a[0]);
        return {};
    }
    if (v == "expect") {
        if (a.empty()) return "expect takes a condition: scene, active, inactive, text, pref, log, lines, timescale, inside or apart";
        if (auto e = ScriptParser::CheckCondition(a); !e.empty()) return e;
        // CheckCondition leaves surplus words alone because `until` may carry one, so `expect` has
        // to refuse them itself.
        if (a.size() > ScriptParser::ConditionLength(a)) return fmt::format("expect {}: too many arguments", a[0]);
        return {};
    }
    if (v == "dump" || v == "screenshot") return Arity(v, a, 1, 1, "FILE");
    return fmt::format("unknown step '{}'", v);
}

} // namespace

// Walks the line once with two flags: `inQuotes`, and `haveWord`, which says that a word has begun
// even if it is still empty. That is how "" becomes an empty argument. Quotes do not end a word,
// so ab"c d"e is the single word abc de.
bool ScriptParser::Split(std::string_view line, std::vector<std::string>& words, std::string& text, std::string& why) {
    words.clear();
    size_t i = 0, end = line.size();
    bool inQuotes = false;
    std::string word;
    bool haveWord = false;
    size_t last = 0;   // end of the step's text, before a comment
    for (; i < end; ++i) {
        const char c = line[i];
        if (inQuotes) {
            // Only a quote or a backslash can be escaped; before any other character the backslash
            // is kept as written.
            if (c == '\\' && i + 1 < end && (line[i + 1] == '"' || line[i + 1] == '\\')) word += line[++i];
            else if (c == '"') inQuotes = false;
            else word += c;
            last = i + 1;
            continue;
        }
        // Outside quotes this ends the step even in the middle of a word: a#b gives a.
        if (c == '#') break;
        // The carriage return counts as a separator, so files with CRLF line ends read the same.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (haveWord) words.push_back(std::move(word));
            // A moved-from string has unspecified contents, so it is cleared before the next word
            // is built.
            word.clear();
            haveWord = false;
            continue;
        }
        if (c == '"') inQuotes = true;
        else word += c;
        haveWord = true;
        last = i + 1;
    }
    if (inQuotes) {
        why = "a quote is not closed";
        return false;
    }
    // The last word has no separator after it when the line or the comment ends it.
    if (haveWord) words.push_back(std::move(word));
    const size_t first = line.find_first_not_of(" \t");
    // For "  wait 2   # pause" `first` is 2 and `last` is 8, which gives "wait 2". On a line with
    // only a comment `last` stays 0 and the text is empty.
    text = first == std::string_view::npos || first >= last ? std::string() : std::string(line.substr(first, last - first));
    return true;
}

// The list must not be empty, as its first word is read at once; both callers in CheckStep test
// that beforehand.
std::string ScriptParser::CheckCondition(const std::vector<std::string>& words) {
    const ConditionShape* shape = ShapeOf(words[0]);
    if (!shape)
        return fmt::format("'{}' is not a condition: scene, active, inactive, text, pref, log, lines, timescale, inside or apart",
                           words[0]);
    // Only too few words are refused here; the caller judges any extra ones with ConditionLength.
    if (words.size() - 1 < shape->least) return fmt::format("{} needs {}", words[0], shape->usage);
    if (words[0] == "lines") {
        const auto n = Number(words[2]);
        // The range is tested before the cast because converting a double that does not fit a long
        // is undefined.
        if (!n || *n < 0 || *n > 1e6 || *n != static_cast<double>(static_cast<long>(*n)))
            return fmt::format("lines TEXT N must be a whole number of lines, 0 or more, not '{}'", words[2]);
    }
    if (words[0] == "inside" && words.size() > 2) {
        static const char* const edges[] = {"left", "right", "top", "bottom", "edge"};
        if (std::find(std::begin(edges), std::end(edges), words[2]) == std::end(edges))
            return fmt::format("inside NAME EDGE: EDGE is left, right, top, bottom or edge (any), not '{}'", words[2]);
    }
    if (words[0] == "timescale") {
        const auto v = Number(words[1]);
        if (!v || *v < 0) return fmt::format("timescale V must be a number, 0 or more, not '{}'", words[1]);
    }
    return {};
}

size_t ScriptParser::ConditionLength(const std::vector<std::string>& words) {
    const ConditionShape* shape = ShapeOf(words[0]);
    // An unknown kind claims all the words, leaving none over as a timeout.
    if (!shape) return words.size();
    // Optional words are the condition's while they last: `until pref KEY 5` compares with 5.
    return std::min(words.size(), 1 + shape->most);
}

std::string ScriptParser::Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed, which would make UTF-8 bytes negative and so below 0x20; as
        // unsigned they pass through unchanged. An escape character comes out as \x1b.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) out += fmt::format("\\x{:02x}", byte);
        else out += c;
    }
    return out;
}

// All or nothing: the first bad line discards the steps read so far. Blank and comment lines make
// no step but still count in the numbering.
std::optional<Script> ScriptParser::Parse(std::string_view source, std::string name, ScriptParseError& error) {
    Script script;
    script.name = std::move(name);
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Left in place, the mark would become part of the first word and make its verb unknown.
    if (source.substr(0, kByteOrderMark.size()) == kByteOrderMark) source.remove_prefix(kByteOrderMark.size());
    int number = 0;
    size_t start = 0;
    // A source ending in a newline gets one more pass over an empty line, which yields no step.
    // Without a final newline `start` moves past the size and the loop ends.
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        const std::string_view line = source.substr(start, end - start);
        start = end + 1;
        ++number;
        ScriptStep step;
        step.line = number;
        std::vector<std::string> words;
        std::string why;
        if (!Split(line, words, step.text, why)) {
            error = {number, why};
            return std::nullopt;
        }
        // Only the text for display is escaped; the arguments keep their exact characters.
        step.text = Printable(step.text);   // it is shown in the log and in messages
        if (words.empty()) continue;
        step.verb = words[0];
        step.args.assign(words.begin() + 1, words.end());
        if (std::string problem = CheckStep(step); !problem.empty()) {
            error = {number, Printable(problem)};
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
        if (end == source.size()) break;
    }
    return script;
}
