#pragma once
// The test fixture world: the real runtime with null backends, an in-memory preference store,
// a fixed seed and frames stepped by hand.

#include "platform/runtime/Debug.h"
#include "platform/backends/null/HeadlessPlatform.h"
#include "platform/backends/null/NullAudio.h"
#include "platform/backends/scripted/ScriptedInput.h"
#include "platform/runtime/World.h"

#include <memory>

namespace Engine::Testing {

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Headless: the modules of a headless run (display, GUI recorder, scripted input, recording
    // audio). None: the bare runtime, for tests of what happens without them.
    enum class Platform { Headless, None };

    // `preferences`: the world's store (default: a fresh one in memory).
    explicit TestWorld(uint64_t seed = 1, Platform platform = Platform::Headless,
                       std::unique_ptr<PreferenceStore> preferences = nullptr);
    ~TestWorld();

    World& world() { return *_world; }
    World* operator->() { return _world.get(); }
    LogCapture& log() { return *_log; }
    ScriptedInput& input() { return *_platform.input; }
    NullAudio& audio() { return *_platform.audio; }

    // One frame of `seconds` (real time; game time advances by it times the time scale).
    void Frame(double seconds = kFrame) { _world->Frame(seconds); }
    // Frames of 1/60 s until `seconds` of real time have passed (the last one shorter if needed).
    void Step(double seconds);
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // A new active object, created inside a build scope so its components wake together.
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return _world->CreateGameObject(name, parent);
    }

private:
    std::unique_ptr<World> _world;
    std::shared_ptr<LogCapture> _log;
    HeadlessPlatform _platform;
};

} // namespace Engine::Testing
