#include "app/DesktopRunner.h"

#include "app/FrameHook.h"
#include "app/StopSignals.h"
#include "app/replay/ReplayTheatre.h"

#include "platform/runtime/Debug.h"
#include "platform/input/InputModule.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/World.h"
#include "platform/backends/sdl/DesktopPlatform.h"
#include "shop/PlayerSettings.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kCountedFrame = 1.0 / 60.0;
// Without vsync (some drivers) the loop still should not spin faster than a fast monitor.
constexpr double kShortestFrame = 1.0 / 240.0;
constexpr int kAntialiasSamples = 4;

} // namespace

std::unique_ptr<DesktopRunner> DesktopRunner::Open(Engine::World& world, const GameOptions& options, std::string& error) {
    Engine::WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    // Screenshots and counted runs go as fast as the machine draws.
    window.vsync = options.screenshot.empty() && !options.frames;
    // The Controls screen's ANTI-ALIAS switch, read as the window opens: it takes effect at a start.
    window.samples = world.preferences().GetInt(PlayerSettings::kAntialiasKey, 1) != 0 ? kAntialiasSamples : 0;
    auto platform = Engine::DesktopPlatform::Install(world, window, error);
    if (!platform) return nullptr;
    std::unique_ptr<DesktopRunner> runner(new DesktopRunner(world, options));
    runner->_platform = std::move(platform);
    return runner;
}

// Both are kept by reference, so the caller's world and options must outlive the runner.
DesktopRunner::DesktopRunner(Engine::World& world, const GameOptions& options) : _world(world), _options(options) {}
DesktopRunner::~DesktopRunner() = default;

bool DesktopRunner::SaveScreenshot(const std::filesystem::path& file) const { return _platform->SaveScreenshot(file); }

void DesktopRunner::ApplyDisplaySettings(bool counted) {
    const Engine::DisplayModule& display = Engine::DisplayModule::Of(_world);
    if (display.settingsChangeCount() == _appliedSettings) return;
    _appliedSettings = display.settingsChangeCount();
    const Engine::DisplaySettings& s = display.settings();
    Engine::SdlWindow& window = _platform->window();
    // Counted runs (scripts, screenshots) keep the window as it opened, so their frames repeat.
    if (counted) return;
    window.SetFullscreen(s.fullscreen);
    if (s.vsync != window.vsync() && !window.SetVsync(s.vsync))
        Engine::Debug::LogWarning("Window: the driver offers no vsync; it stays off");
}

int DesktopRunner::Run(uint64_t& frames, FrameHook* script) {
    // A script's run is counted too, unless it is asked to keep to the wall clock (as a player's
    // run would, at the pace the game chooses: what a measurement of the idle game needs).
    const bool counted = _options.frames.has_value() || (script && !_options.realtime);
    auto last = Clock::now();
    while (!_world.application().quitRequested() && !StopSignals::Requested()) {
        if (script && !script->BeforeFrame()) break;
        if (_options.timeLimit && _world.time() >= *_options.timeLimit - 1e-9) break;
        if (_options.frames && frames >= *_options.frames) break;
        const auto now = Clock::now();
        const double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // A replay being watched plays its frames at the watcher's speed: none, one or several a frame shown.
        const int owed = ReplayTheatre::FramesOwed();
        if (owed == 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kCountedFrame));
            continue;
        }
        for (int i = 0; i < owed; ++i) _world.Frame(counted ? kCountedFrame : elapsed);
        ++frames;
        if (script) script->AfterFrame();
        if (!_options.screenshot.empty() && _options.frames && frames == *_options.frames &&
            !_platform->SaveScreenshot(_options.screenshot)) {
            std::fprintf(stderr, "contrail: fatal: --screenshot: cannot write %s\n", _options.screenshot.c_str());
            return 1;
        }
        // F12: a screenshot into the data folder, named after the frame.
        if (const auto* input = _world.GetModule<Engine::InputModule>(); input && input->KeyDown(Engine::KeyCode::F12))
            _platform->SaveScreenshot(_options.dataDir / fmt::format("screenshot-{:06}.png", frames));
        _platform->Present();
        _platform->ServeDeviceRequests(_world.application());
        if (frames == 1) Engine::Debug::Log("First frame presented");   // what start-up is timed to
        ApplyDisplaySettings(counted);
        if (counted) continue;
        const int cap = Engine::DisplayModule::Of(_world).settings().frameCap;
        const double capped = cap > 0 ? 1.0 / cap : 0.0;
        const FramePace::Rate rate = _pace.Next(_world);
        const double shortest = rate == FramePace::Rate::Still ? FramePace::kStillFrame
                                : rate == FramePace::Rate::Low ? FramePace::kLowFrame
                                : _platform->window().vsync()  ? capped
                                                               : std::max(kShortestFrame, capped);
        // A frame cap, or a pace below the full rate, holds frames back (vsync alone does not).
        Engine::DisplayModule::Of(_world).SetFramesHeldBack(rate != FramePace::Rate::Full || cap > 0);
        const auto due = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(shortest));
        // Standing still, the loop wakes at once for an input rather than at the next still frame.
        if (rate == FramePace::Rate::Still) {
            const double left = std::chrono::duration<double>(due - Clock::now()).count();
            if (_platform->WaitForEvent(left)) _pace.NoteInput(_world.unscaledTime());
        } else if (Clock::now() < due) {
            std::this_thread::sleep_until(due);
        }
    }
    return 0;
}
