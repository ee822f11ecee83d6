/*
 * Sets up a world with its log captured from before its construction until after its destruction,
 * and splits a stretch of time into frames.
 */
#include "support/TestWorld.h"

#include "art/GameArt.h"

namespace Engine::Testing {

TestWorld::TestWorld(uint64_t seed, Platform platform, std::unique_ptr<PreferenceStore> preferences)
    : _log(std::make_shared<LogCapture>()) {
    Art::RegisterGameArt();
    Debug::AddSink(_log);
    WorldOptions options;
    options.seed = seed;
    options.preferences = std::move(preferences);
    _world = std::make_unique<World>(std::move(options));
    if (platform == Platform::Headless) _platform = HeadlessPlatform::Install(*_world);
    // Tests never reach the network or a browser unless they say so.
    _world->application().SetReachabilityProbe([] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
    _world->application().SetUrlOpener([](const std::string&) { return true; });
}

TestWorld::~TestWorld() {
    // The world goes first, while the sink is still attached, so what its teardown logs is
    // captured too.
    _world.reset();
    Debug::RemoveSink(_log);
}

void TestWorld::Step(double seconds) {
    // The tolerance keeps a rounding remainder from running as an extra, almost empty frame.
    // Step(0.04) runs two frames of 1/60 s and one of about 0.0067 s.
    while (seconds > 1e-9) {
        const double frame = seconds < kFrame ? seconds : kFrame;
        Frame(frame);
        seconds -= frame;
    }
}

} // namespace Engine::Testing
