#pragma once
// Runs a play script against a running game, between its frames: the runner calls BeforeFrame
// before every frame and AfterFrame after it. Steps that act go through AutomatedPlayer, so a
// click is a finger on the screen that the UI's hit testing routes; steps that take time (wait,
// frames, until, a click's press and release) let frames pass. Every step performed is a log line
// ("[Script] 12: click btn_Play"); the first failure ends the run with one line on stderr naming
// the script line, what was expected and what was found.

#include "app/FrameHook.h"
#include "app/script/Script.h"
#include "app/script/ScriptConditions.h"
#include "platform/input/AutomatedPlayer.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class LogCapture;
class World;
}

class ScriptRunner : public FrameHook {
public:
    static constexpr int kFailed = 3;   // the exit status of a failed step or expect
    static constexpr double kDefaultUntilSeconds = 30.0;

    // Saves the frame just drawn as a PNG; empty in headless runs, where `screenshot` fails.
    using ScreenshotSaver = std::function<bool(const std::filesystem::path& file, std::string& error)>;

    ScriptRunner(Engine::World& world, Script script, ScreenshotSaver screenshot = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Performs steps until one needs frames to pass; false once the run should end (the script is
    // done, a step failed, or `quit`).
    bool BeforeFrame() override;
    void AfterFrame() override;
    // The run stopped on its own (a time limit, the game quit): a failure unless the script is done.
    void RunEnded(const std::string& why) override;

    bool finished() const { return _finished; }
    // 0 when every step ran and every expect held, else kFailed.
    int exitStatus() const override { return _failure.empty() ? 0 : kFailed; }
    const std::string& failure() const { return _failure; }

private:
    enum class Outcome { Done, Wait, Fail, Quit };
    struct Progress {
        bool started = false;
        uint64_t frames = 0;
        double elapsed = 0.0;        // wait: seconds counted
        double unscaledStart = 0.0;  // until
        bool countingUnscaled = false;
        std::optional<std::filesystem::path> screenshot;
        std::optional<std::string> screenshotError;
        bool screenshotTaken = false;
    };

    Outcome Perform(const ScriptStep& step);
    Outcome Begin(const ScriptStep& step);
    Outcome Continue(const ScriptStep& step);
    Outcome WaitForPlayer();
    Outcome Fail(std::string message);
    void Finish(const std::string& failure);
    double FrameSeconds() const;

    Engine::World& _world;
    Script _script;
    ScreenshotSaver _screenshot;
    std::shared_ptr<Engine::LogCapture> _log;
    ScriptConditions _conditions;
    Engine::AutomatedPlayer _player;
    size_t _index = 0;
    Progress _progress;
    std::string _message;   // of the failing step
    std::string _failure;
    std::optional<double> _stickSeconds;   // left of a timed stick push
    bool _finished = false;
};
