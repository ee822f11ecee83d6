/*
 * Answers one question about the running world per call. Check picks a private method by the first
 * word; that method reads the world, its preferences or the captured log, and returns whether the
 * condition holds along with wording for what was expected and what was found. Nothing is
 * remembered between calls, so the same words can be asked again frame after frame while a step
 * waits. Argument counts are not tested here: the words must already have passed
 * ScriptParser::CheckCondition.
 */
#include "app/script/ScriptConditions.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/ObjectPaths.h"
#include "platform/runtime/World.h"
#include "platform/storage/PrefsJson.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

// The script's own lines ("[Script] 4: expect log ...") would always match.
constexpr std::string_view kScriptTag = "[Script]";

std::string List(const std::vector<std::string>& items) { return fmt::format("{}", fmt::join(items, ", ")); }

// The first active element of that name, or why there is none.
Engine::RectTransform* ActiveElement(const Engine::World& world, const std::string& name, std::string& why) {
    // Separates the two failures: the name exists nowhere, or it exists but on no object that is
    // both active and a UI element.
    bool any = false;
    for (Engine::GameObject* g : Engine::ObjectsNamed(world, name)) {
        any = true;
        if (!Engine::IsActiveInHierarchy(*g)) continue;
        if (auto* rect = Engine::ComponentOf<Engine::RectTransform>(*g)) return rect;
    }
    why = any ? fmt::format("no active screen element named '{}'", name) : fmt::format("no object named '{}'", name);
    return nullptr;
}

// Corners are rounded to whole pixels for the message only, while the tests use the exact values.
// Two rectangles that overlap by 0.2 pixels can therefore print the same edge.
std::string Shown(const Engine::Rect& r) {
    return fmt::format("({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", r.xMin(), r.yMin(), r.xMax(), r.yMax());
}

} // namespace

// The world is held by reference and must outlive this object. The capture is shared with the
// caller, who registers it as a log sink.
ScriptConditions::ScriptConditions(Engine::World& world, std::shared_ptr<Engine::LogCapture> log)
    : _world(world), _log(std::move(log)) {}

// Indexes the words without looking at their number, so an unchecked list could be read past its
// end. An optional last word goes on as a pointer, null when it was not written.
ConditionResult ScriptConditions::Check(const std::vector<std::string>& words) const {
    const std::string& kind = words[0];
    if (kind == "scene") return Scene(words[1]);
    if (kind == "active") return Active(words[1], true);
    if (kind == "inactive") return Active(words[1], false);
    if (kind == "text") return TextOf(words[1], words[2]);
    if (kind == "pref") return Pref(words[1], words.size() > 2 ? &words[2] : nullptr);
    if (kind == "log") return Log(words[1]);
    if (kind == "lines") return LogLines(words[1], std::stoi(words[2]));
    if (kind == "timescale") return TimeScale(std::stod(words[1]));
    if (kind == "inside") return Inside(words[1], words.size() > 2 ? &words[2] : nullptr);
    if (kind == "apart") return Apart(words[1], words[2]);
    return {false, kind, "a condition this game does not know"};
}

// An exact, case-sensitive match on the active scene's name.
ConditionResult ScriptConditions::Scene(const std::string& name) const {
    const std::string& active = _world.activeScene();
    return {active == name, fmt::format("scene '{}'", name), fmt::format("scene '{}'", active)};
}

// Several objects may share a name. With two called 'Panel', one active and one not, `active
// Panel` holds because one is enough, and `inactive Panel` fails because it needs all of them
// inactive.
ConditionResult ScriptConditions::Active(const std::string& name, bool wanted) const {
    const auto objects = Engine::ObjectsNamed(_world, name);
    std::vector<std::string> active, inactive;
    for (Engine::GameObject* g : objects)
        (Engine::IsActiveInHierarchy(*g) ? active : inactive).push_back(fmt::format("'{}'", Engine::PathOf(*g)));
    ConditionResult r;
    r.expected = fmt::format("an object named '{}' {}", name, wanted ? "active" : "present and none of that name active");
    // When any object of the name is active, only the active ones are listed, since they are what
    // makes `inactive` fail.
    if (objects.empty()) r.found = "no object of that name";
    else if (!active.empty()) r.found = fmt::format("active: {}", List(active));
    else r.found = fmt::format("inactive: {}", List(inactive));
    // A missing object is not taken for an inactive one: a misspelt name would pass.
    r.holds = wanted ? !active.empty() : !objects.empty() && active.empty();
    return r;
}

// The widget's whole string must equal `text`, case included; containing it is not enough. When
// nothing matches, `found` lists the reading of each text widget of that name.
ConditionResult ScriptConditions::TextOf(const std::string& name, const std::string& text) const {
    ConditionResult r;
    r.expected = fmt::format("'{}' to read \"{}\"", name, text);
    std::vector<std::string> readings;
    bool anyObject = false;
    // Active objects first: a hidden copy of a label should not decide.
    for (bool activePass : {true, false})
        for (Engine::GameObject* g : Engine::ObjectsNamed(_world, name)) {
            if (Engine::IsActiveInHierarchy(*g) != activePass) continue;
            anyObject = true;
            const Engine::Text* widget = Engine::ComponentOf<Engine::Text>(*g);
            if (!widget) continue;
            if (widget->text == text) {
                r.holds = true;
                r.found = fmt::format("\"{}\"", widget->text);
                return r;
            }
            readings.push_back(fmt::format("\"{}\"{}", widget->text, activePass ? "" : " (inactive)"));
        }
    // An object without a text widget gets its own message, so a wrong name can be told from a
    // name that sits on the label's parent.
    if (!anyObject) r.found = "no object of that name";
    else if (readings.empty()) r.found = "no text widget on it";
    else r.found = List(readings);
    return r;
}

// A null `value` asks only whether the key is present, whatever it holds.
ConditionResult ScriptConditions::Pref(const std::string& key, const std::string* value) const {
    ConditionResult r;
    r.expected = value ? fmt::format("pref '{}' = {}", key, *value) : fmt::format("pref '{}' in the store", key);
    // As `contrail prefs dump` prints it.
    const auto entries = nlohmann::ordered_json::parse(Engine::DumpPreferencesJson(_world.preferences()));
    for (const auto& entry : entries) {
        if (entry["key"] != key) continue;
        const auto& stored = entry["value"];
        // A string is taken bare here, without the quotes its JSON form has.
        const std::string shown = stored.is_string() ? stored.get<std::string>() : stored.dump();
        r.found = fmt::format("pref '{}' = {} ({})", key, stored.dump(), entry["type"].get<std::string>());
        // The comparison is between texts, not numbers. A stored string hello matches both hello
        // and "hello" with its quotes, and a stored integer 5 matches 5 but not 5.0.
        r.holds = !value || *value == shown || *value == stored.dump();
        return r;
    }
    r.found = fmt::format("no entry '{}' in the store", key);
    return r;
}

// Holds at the first line that contains `text` anywhere, however long ago in the script it was
// logged.
ConditionResult ScriptConditions::Log(const std::string& text) const {
    ConditionResult r;
    r.expected = fmt::format("a log line containing \"{}\"", text);
    size_t lines = 0;
    for (const std::string& line : _log->Lines()) {
        // Searching backwards from position 0 tests only the start of the line, so a game line
        // that mentions the tag further in still counts.
        if (line.rfind(kScriptTag, 0) == 0) continue;
        ++lines;
        if (line.find(text) != std::string::npos) {
            r.holds = true;
            r.found = fmt::format("\"{}\"", line);
            return r;
        }
    }
    r.found = fmt::format("none in {} lines since the script started", lines);
    return r;
}

// Counts lines, not occurrences: a line with the text twice adds one. Since the count must be
// equal, a wait for 1 is missed when two matching lines arrive between two checks.
ConditionResult ScriptConditions::LogLines(const std::string& text, int wanted) const {
    int lines = 0;
    for (const std::string& line : _log->Lines())
        if (line.rfind(kScriptTag, 0) != 0 && line.find(text) != std::string::npos) ++lines;
    return {lines == wanted, fmt::format("{} log line{} containing \"{}\"", wanted, wanted == 1 ? "" : "s", text),
            fmt::format("{}", lines)};
}

ConditionResult ScriptConditions::Inside(const std::string& name, const std::string* edge) const {
    ConditionResult r;
    r.expected = edge ? fmt::format("'{}' inside the screen, at the {}", name, *edge == "edge" ? "edge" : *edge + " edge")
                      : fmt::format("'{}' inside the screen", name);
    Engine::RectTransform* element = ActiveElement(_world, name, r.found);
    // ActiveElement has already put the reason in `found`, and `holds` is still false.
    if (!element) return r;
    const Engine::Rect at = element->screenRect();
    const float width = static_cast<float>(Engine::Screen::width()), height = static_cast<float>(Engine::Screen::height());
    constexpr float kSlack = 0.5f;   // pixels: rounding of a rectangle placed exactly on the edge
    // On a screen 1920 wide the right side counts as touched from 1919.5, and the inside test
    // below lets it reach 1920.5. An element at the right edge must end between those two.
    const bool left = at.xMin() <= kSlack, right = at.xMax() >= width - kSlack;
    const bool bottom = at.yMin() <= kSlack, top = at.yMax() >= height - kSlack;
    const bool inside = at.xMin() >= -kSlack && at.yMin() >= -kSlack && at.xMax() <= width + kSlack && at.yMax() <= height + kSlack;
    // Stays true when no edge was named, leaving the inside test to decide alone.
    bool touching = true;
    if (edge) {
        const std::string& e = *edge;
        // Any word other than the four sides means touching at least one of them; the parser lets
        // only "edge" through for that.
        touching = e == "left" ? left : e == "right" ? right : e == "top" ? top : e == "bottom" ? bottom : left || right || top || bottom;
    }
    r.holds = inside && touching;
    r.found = fmt::format("'{}' at {} on a {:.0f} x {:.0f} screen", name, Shown(at), width, height);
    return r;
}

// Both elements must exist and be active. A missing one fails the condition instead of passing as
// not overlapping.
ConditionResult ScriptConditions::Apart(const std::string& first, const std::string& second) const {
    ConditionResult r;
    r.expected = fmt::format("'{}' and '{}' apart on screen", first, second);
    Engine::RectTransform* a = ActiveElement(_world, first, r.found);
    if (!a) return r;
    Engine::RectTransform* b = ActiveElement(_world, second, r.found);
    if (!b) return r;
    const Engine::Rect ra = a->screenRect(), rb = b->screenRect();
    r.holds = !ra.Overlaps(rb);
    r.found = fmt::format("'{}' at {}, '{}' at {}", first, Shown(ra), second, Shown(rb));
    return r;
}

ConditionResult ScriptConditions::TimeScale(double value) const {
    // The tolerance covers values that passed through a float: 0.1 held as one differs from the
    // double 0.1 by about 1.5e-9.
    const double scale = _world.timeScale();
    return {std::fabs(scale - value) <= 1e-6, fmt::format("time scale {}", value), fmt::format("time scale {}", scale)};
}
