/*
 * Plays a parsed script one step at a time around the game's frames. Before a frame, BeforeFrame
 * carries out steps until one has to wait; after it, AfterFrame counts the frame and its time for
 * that step and takes a requested screenshot, so the two must be called in turn. Perform starts a
 * step through Begin and later asks Continue whether it is done. `_index` names the current step
 * and `_progress` holds its counts until it finishes. Every ending goes through Finish, after
 * which no further step runs.
 */
#include "app/script/ScriptRunner.h"

#include "app/script/ScriptDump.h"
#include "app/script/ScriptParser.h"
#include "platform/backends/adsim/SimulatedAdMediation.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kTolerance = 1e-6;   // seconds: frame times summed in floating point

// The parser has already read these words with the same function, so the conversion is not tested
// again.
double Arg(const ScriptStep& step, size_t i) { return std::strtod(step.args[i].c_str(), nullptr); }
float ArgF(const ScriptStep& step, size_t i) { return static_cast<float>(Arg(step, i)); }

std::string Describe(const ConditionResult& r) { return fmt::format("expected {}, found {}", r.expected, r.found); }

} // namespace

// `_conditions` is built from the member `_log`, which must therefore be declared before it in the
// class. The capture is new, so conditions see only what is logged from here on.
ScriptRunner::ScriptRunner(Engine::World& world, Script script, ScreenshotSaver screenshot)
    : _world(world),
      _script(std::move(script)),
      _screenshot(std::move(screenshot)),
      _log(std::make_shared<Engine::LogCapture>()),
      _conditions(world, _log),
      _player(world) {
    Engine::Debug::AddSink(_log);
}

ScriptRunner::~ScriptRunner() { Engine::Debug::RemoveSink(_log); }

// True asks for another frame; false means the script has ended, well or badly. Quick steps share
// one call: for `fire on`, `stick 0 1`, `frames 1` the first two finish at once and only the third
// waits.
bool ScriptRunner::BeforeFrame() {
    while (!_finished && _index < _script.steps.size()) {
        switch (Perform(_script.steps[_index])) {
        case Outcome::Done:
            ++_index;
            // Clearing `started` makes Perform begin the next step instead of continuing it.
            _progress = {};
            break;
        case Outcome::Wait: return true;
        case Outcome::Fail: Finish(_message); return false;
        case Outcome::Quit: Finish({}); return false;
        }
    }
    if (!_finished) Finish({});
    return false;
}

// Seconds of a wait in the frame just run: game time, or unscaled time while the game is stopped.
double ScriptRunner::FrameSeconds() const {
    return _world.timeScale() > 0.0 ? _world.deltaTime() : _world.unscaledDeltaTime();
}

void ScriptRunner::AfterFrame() {
    // Runs before the early return because the push outlives its step: `stick 0 1 2` is done at
    // once and held for 2 seconds while later steps go on.
    if (_stickSeconds) {
        *_stickSeconds -= FrameSeconds();
        if (*_stickSeconds <= kTolerance) {
            _player.Stick({0.0f, 0.0f});
            _stickSeconds.reset();
        }
    }
    if (_finished || _index >= _script.steps.size() || !_progress.started) return;
    ++_progress.frames;
    const ScriptStep& step = _script.steps[_index];
    if (step.verb == "wait") {
        // The game may stop in the middle of a wait. The flag keeps the notice to one line;
        // Perform sets it when the game was stopped from the start.
        if (_world.timeScale() <= 0.0 && !_progress.countingUnscaled) {
            _progress.countingUnscaled = true;
            Engine::Debug::Log(fmt::format("[Script] {}: the time scale is 0: counting unscaled time", step.line));
        }
        _progress.elapsed += FrameSeconds();
    }
    // Taken once, after the frame has run. An error is only stored here, and Continue turns it
    // into a failure before the next frame.
    if (_progress.screenshot && !_progress.screenshotTaken) {
        std::string error;
        if (!_screenshot(*_progress.screenshot, error)) _progress.screenshotError = error;
        _progress.screenshotTaken = true;
    }
}

// For a run that stops from outside: steps left over make it a failure, even if the current one
// was only waiting.
void ScriptRunner::RunEnded(const std::string& why) {
    if (_finished) return;
    if (_index >= _script.steps.size()) {
        Finish({});
        return;
    }
    const ScriptStep& step = _script.steps[_index];
    _message = fmt::format("contrail: script line {} ({}): the run ended ({}) before this step was done", step.line,
                           step.text, why);
    Finish(_message);
}

// An empty `failure` means success. Fire is released either way, so a script that ends after `fire
// on` does not leave it held.
void ScriptRunner::Finish(const std::string& failure) {
    _finished = true;
    _failure = failure;
    _player.Fire(false);
    if (failure.empty()) {
        Engine::Debug::Log(fmt::format("[Script] {}: done", _script.name));
        return;
    }
    Engine::Debug::Log(fmt::format("[Script] failed: {}", failure));
    std::fprintf(stderr, "%s\n", failure.c_str());
}

// Only composes the message and passes the outcome up; BeforeFrame is what ends the script with
// it.
ScriptRunner::Outcome ScriptRunner::Fail(std::string message) {
    const ScriptStep& step = _script.steps[_index];
    // What was found comes from the game and the script's own words: shown escaped, as the step is.
    _message = fmt::format("contrail: script line {} ({}): {}", step.line, step.text, ScriptParser::Printable(message));
    return Outcome::Fail;
}

// Called again before each frame while the step waits, but the log line and the start time belong
// to the first call only.
ScriptRunner::Outcome ScriptRunner::Perform(const ScriptStep& step) {
    if (_progress.started) return Continue(step);
    _progress.started = true;
    _progress.unscaledStart = _world.unscaledTime();
    std::string note;
    if (step.verb == "wait" && _world.timeScale() <= 0.0) {
        note = " (the time scale is 0: counting unscaled time)";
        _progress.countingUnscaled = true;
    }
    Engine::Debug::Log(fmt::format("[Script] {}: {}{}", step.line, step.text, note));
    return Begin(step);
}

// A failure is collected only once the player is idle, as an action under way may still fail.
ScriptRunner::Outcome ScriptRunner::WaitForPlayer() {
    if (_player.busy()) return Outcome::Wait;
    if (auto failure = _player.TakeFailure()) return Fail(*failure);
    return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Begin(const ScriptStep& step) {
    const std::string& v = step.verb;
    const auto& a = step.args;
    // Joins the two ways an input action can fail: an error returned at once, or one found while
    // it plays out.
    const auto acted = [&](const std::string& error) { return error.empty() ? WaitForPlayer() : Fail(error); };
    if (v == "wait" || v == "frames" || v == "until") return Continue(step);
    if (v == "click") return acted(_player.Click(a[0], a.size() > 1 ? std::optional<std::string>(a[1]) : std::nullopt));
    if (v == "tap") return acted(_player.Tap({ArgF(step, 0), ArgF(step, 1)}));
    if (v == "drag")
        return acted(_player.Drag({ArgF(step, 0), ArgF(step, 1)}, {ArgF(step, 2), ArgF(step, 3)}, a.size() > 4 ? Arg(step, 4) : 0.25));
    if (v == "slider") return acted(_player.MoveSlider(a[0], ArgF(step, 1)));
    if (v == "stick") {
        _player.Stick({ArgF(step, 0), ArgF(step, 1)});
        // Replaces any earlier countdown, so a push without a time stays until another `stick`
        // changes it.
        _stickSeconds = a.size() > 2 ? std::optional<double>(Arg(step, 2)) : std::nullopt;
        return Outcome::Done;
    }
    if (v == "fire") {
        _player.Fire(a[0] == "on");
        return Outcome::Done;
    }
    if (v == "tilt") {
        _player.Tilt({ArgF(step, 0), ArgF(step, 1), ArgF(step, 2)});
        return Outcome::Done;
    }
    if (v == "gyro") {
        _player.SetGyroscopePresent(a[0] == "on");
        return Outcome::Done;
    }
    if (v == "key") {
        _player.PressKey(Engine::ParseKeyCode(a[0]));
        return Outcome::Wait;   // the press shows in the next frame
    }
    if (v == "pause" || v == "resume") {
        _player.FocusLost(v == "pause");
        return WaitForPlayer();
    }
    if (v == "ads") {
        auto* ads = _world.GetModule<Engine::SimulatedAdMediation>();
        if (!ads) return Fail("this run has no ad simulator");
        // Dereferenced without a test because the parser refuses an unknown mode.
        ads->SetBehaviour(*Engine::ParseAdSimBehaviour(a[0]));
        return Outcome::Done;
    }
    if (v == "network") {
        const auto seen = a[0] == "on" ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                       : Engine::NetworkReachability::NotReachable;
        // The probe is called after this scope has ended, so it carries its answer by value.
        _world.application().SetReachabilityProbe([seen] { return seen; });
        return Outcome::Done;
    }
    if (v == "expect") {
        // Judged once, at this moment; `until` is the step that keeps asking.
        const ConditionResult r = _conditions.Check(a);
        return r.holds ? Outcome::Done : Fail(Describe(r));
    }
    if (v == "dump") {
        std::string error;
        return WriteSceneDump(_world, a[0], error) ? Outcome::Done : Fail("dump: " + error);
    }
    if (v == "screenshot") {
        if (!_screenshot) return Fail("a screenshot needs the window, and this run is headless");
        _progress.screenshot = std::filesystem::path(a[0]);
        // The picture is taken in AfterFrame, so the step needs the coming frame.
        return Outcome::Wait;
    }
    if (v == "quit") return Outcome::Quit;
    return Fail("a step this game does not know");
}

ScriptRunner::Outcome ScriptRunner::Continue(const ScriptStep& step) {
    const std::string& v = step.verb;
    // Frame times may add up to slightly less than the whole, say 0.9999999 for a wait of 1;
    // without the tolerance that would cost an extra frame.
    if (v == "wait") return _progress.elapsed + kTolerance >= Arg(step, 0) ? Outcome::Done : Outcome::Wait;
    // AfterFrame does the counting: `frames 3` is done before the fourth frame, and `frames 0`
    // without any.
    if (v == "frames") return _progress.frames >= static_cast<uint64_t>(Arg(step, 0)) ? Outcome::Done : Outcome::Wait;
    if (v == "until") {
        const size_t length = ScriptParser::ConditionLength(step.args);
        const std::vector<std::string> condition(step.args.begin(), step.args.begin() + static_cast<ptrdiff_t>(length));
        const double timeout = step.args.size() > length ? Arg(step, length) : kDefaultUntilSeconds;
        const ConditionResult r = _conditions.Check(condition);
        // Checked before the timeout, so a condition that comes true on the last frame still
        // passes.
        if (r.holds) return Outcome::Done;
        // Measured in unscaled time, so that a stopped game still reaches the timeout.
        const double waited = _world.unscaledTime() - _progress.unscaledStart;
        if (waited + kTolerance >= timeout) return Fail(fmt::format("timed out after {:g} s: {}", timeout, Describe(r)));
        return Outcome::Wait;
    }
    if (v == "key") return _progress.frames >= 1 ? Outcome::Done : Outcome::Wait;
    if (v == "screenshot") {
        if (!_progress.screenshotTaken) return Outcome::Wait;
        if (_progress.screenshotError) return Fail("screenshot: " + *_progress.screenshotError);
        return Outcome::Done;
    }
    // What remains are the actions the player carries out over several frames, such as a drag.
    return WaitForPlayer();
}
