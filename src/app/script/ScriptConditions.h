#pragma once
// The conditions of `expect` and `until`: what the game shows and holds right now.

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class LogCapture;
class World;
}

struct ConditionResult {
    bool holds = false;
    std::string expected;   // "scene 'MainMenu'"
    std::string found;      // "scene 'Boot'"
};

class ScriptConditions {
public:
    // `log` holds what was logged since the script started.
    ScriptConditions(Engine::World& world, std::shared_ptr<Engine::LogCapture> log);

    // `words`: the kind and its arguments, as the parser checked them ("scene", "MainMenu").
    ConditionResult Check(const std::vector<std::string>& words) const;

private:
    ConditionResult Scene(const std::string& name) const;
    ConditionResult Active(const std::string& name, bool wanted) const;
    ConditionResult TextOf(const std::string& name, const std::string& text) const;
    ConditionResult Pref(const std::string& key, const std::string* value) const;
    ConditionResult Log(const std::string& text) const;
    // Exactly `wanted` lines logged since the start contain `text` (0: none does).
    ConditionResult LogLines(const std::string& text, int wanted) const;
    ConditionResult TimeScale(double value) const;
    // The active element's screen rectangle lies inside the screen, touching `edge` when one is named.
    ConditionResult Inside(const std::string& name, const std::string* edge) const;
    // Two active elements' screen rectangles do not overlap.
    ConditionResult Apart(const std::string& first, const std::string& second) const;

    Engine::World& _world;
    std::shared_ptr<Engine::LogCapture> _log;
};
