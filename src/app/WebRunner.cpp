#include "app/WebRunner.h"

#include "app/DesktopRunner.h"
#include "app/FramePace.h"
#include "app/replay/ReplayTheatre.h"
#include "platform/backends/sdl/DesktopPlatform.h"
#include "platform/backends/web/BrowserDevice.h"
#include "platform/backends/web/BrowserStorage.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double kCountedFrame = 1.0 / 60.0;
// The browser's clock can give the same reading twice; every frame still moves time on.
constexpr double kShortestFrame = 1.0 / 1000.0;
// After a stall (a page in the background) the game goes on where it was instead of leaping ahead.
constexpr double kLongestFrame = 0.25;
// While the page is hidden there is no animation frame; a timer keeps the loop turning slowly (ms).
constexpr int kHiddenFrameMs = 250;
constexpr uint64_t kFrameReport = 600;   // frames between two frame-time lines in the log
// Animation frames per game frame at each pace (see FramePace): 60, 20 and 2 frames a second on a
// 60 Hz screen.
constexpr int kFrameInterval[] = {1, 3, 30};

struct Run {
    GameOptions options;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<DesktopRunner> desktop;
    std::shared_ptr<void> logSinks;   // last: the log outlives the world
    uint64_t frames = 0;
    double lastMs = -1.0;
    double workMs = 0.0;              // time spent in World::Frame since the last report
    uint64_t workFrames = 0;
    std::vector<float> sampledMs;     // each frame's work since the page last asked (contrail_frame_work)
    Engine::BrowserDevice device;
    bool hidden = false;
    FramePace pace;
    FramePace::Rate rate = FramePace::Rate::Full;
};

Run* g_run = nullptr;

bool Finished(const Run& run) {
    if (run.world->application().quitRequested()) return true;
    if (run.options.timeLimit && run.world->time() >= *run.options.timeLimit - 1e-9) return true;
    return run.options.frames && run.frames >= *run.options.frames;
}

void Stop() {
    emscripten_cancel_main_loop();
    Run* run = g_run;
    g_run = nullptr;
    run->world->preferences().Save();
    Engine::Debug::Log(fmt::format("Stopped after {} frames, {:.3f} s of game time", run->frames, run->world->time()));
    run->desktop.reset();
    run->world.reset();
    delete run;
    EM_ASM({
        if (Module.contrailStopped) Module.contrailStopped();
    });
}

// Paces the animation frames after what the game is doing (hidden pages keep their timer; counted
// runs go at every animation frame, so their frames come out the same).
int Interval(FramePace::Rate rate) { return kFrameInterval[static_cast<int>(rate)]; }

void SetPace(Run& run) {
    if (run.options.frames) return;
    const FramePace::Rate rate = run.pace.Next(*run.world);
    Engine::DisplayModule::Of(*run.world).SetFramesHeldBack(rate != FramePace::Rate::Full);
    if (rate == run.rate) return;
    run.rate = rate;
    if (!run.hidden) emscripten_set_main_loop_timing(EM_TIMING_RAF, Interval(rate));
    static const char* const kNames[] = {"the full rate", "the low rate", "the still rate"};
    Engine::Debug::Log(fmt::format("Browser: drawing at {}", kNames[static_cast<int>(rate)]));
}

void Frame() {
    Run& run = *g_run;
    if (Finished(run)) {
        Stop();
        return;
    }
    const double nowMs = emscripten_get_now();
    const double elapsed = run.lastMs < 0.0 ? kCountedFrame : (nowMs - run.lastMs) / 1000.0;
    run.lastMs = nowMs;
    const double dt = run.options.frames ? kCountedFrame : std::clamp(elapsed, kShortestFrame, kLongestFrame);
    const int owed = ReplayTheatre::FramesOwed();   // a replay being watched, at the watcher's speed
    if (owed == 0) return;
    for (int i = 0; i < owed; ++i) run.world->Frame(dt);
    const double workMs = emscripten_get_now() - nowMs;
    if (++run.frames == 1)
        Engine::Debug::Log(fmt::format("Browser: first frame drawn {:.0f} ms after the page started loading", emscripten_get_now()));
    run.desktop->platform().Present();
    run.device.Serve(run.world->application());
    SetPace(run);
    run.workMs += workMs;
    if (run.sampledMs.size() < 100000) run.sampledMs.push_back(static_cast<float>(workMs));
    if (++run.workFrames == kFrameReport) {
        Engine::Debug::Log(fmt::format("Browser: frame work {:.2f} ms on average over {} frames ({})",
                                       run.workMs / static_cast<double>(run.workFrames), run.workFrames,
                                       run.world->activeScene()));
        run.workMs = 0.0;
        run.workFrames = 0;
    }
}

} // namespace

void WebRunner::Start(std::unique_ptr<Engine::World> world, std::unique_ptr<DesktopRunner> desktop,
                      std::shared_ptr<void> logSinks, const GameOptions& options) {
    g_run = new Run{options, std::move(world), std::move(desktop), std::move(logSinks)};
    Engine::Debug::Log("Browser: main loop started");
    Engine::BrowserStorage::ReportIfRefused();
    // fps 0: the browser's animation frames. No simulated infinite loop: main returns normally and
    // the run lives on the heap.
    emscripten_set_main_loop(Frame, 0, 0);
}

void WebRunner::SetPageHidden(bool hidden) {
    if (!g_run) return;
    // A hidden page gets no animation frames, so the one already asked for would never come: the
    // loop starts over on the timer (and back on animation frames when the page shows again).
    g_run->hidden = hidden;
    emscripten_pause_main_loop();
    if (hidden) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kHiddenFrameMs);
    else emscripten_set_main_loop_timing(EM_TIMING_RAF, Interval(g_run->rate));
    emscripten_resume_main_loop();
}

// The game's work per frame since the last reset (ms): the mean for `percentile` 0, else that
// percentile of the frames (99: the slowest 1 %). Measurements read it from the page.
extern "C" EMSCRIPTEN_KEEPALIVE double contrail_frame_work(double percentile) {
    if (!g_run || g_run->sampledMs.empty()) return -1.0;
    std::vector<float> ms = g_run->sampledMs;
    if (percentile <= 0.0) {
        double sum = 0.0;
        for (const float m : ms) sum += m;
        return sum / static_cast<double>(ms.size());
    }
    const auto k = static_cast<size_t>(std::min(percentile, 100.0) / 100.0 * static_cast<double>(ms.size() - 1));
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(k), ms.end());
    return ms[k];
}

extern "C" EMSCRIPTEN_KEEPALIVE void contrail_frame_work_reset() {
    if (g_run) g_run->sampledMs.clear();
}

void WebRunner::InputArrived() {
    Run* run = g_run;
    if (!run || run->options.frames) return;
    run->pace.NoteInput(run->world->unscaledTime());
    if (run->rate != FramePace::Rate::Still) return;
    run->rate = FramePace::Rate::Low;
    if (!run->hidden) emscripten_set_main_loop_timing(EM_TIMING_RAF, Interval(run->rate));
}

extern "C" EMSCRIPTEN_KEEPALIVE void contrail_input() { WebRunner::InputArrived(); }
extern "C" EMSCRIPTEN_KEEPALIVE void contrail_page_hidden(int hidden) { WebRunner::SetPageHidden(hidden != 0); }
