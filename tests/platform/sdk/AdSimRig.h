#pragma once
// A test world with the simulated ad-mediation SDK, a main-thread dispatcher and a scratch data
// folder for the SDK's event log. Step() lets the SDK's thread catch up after every frame, so each
// notification is handled in the frame that raised it and its queued work runs in the next one,
// as with a prompt SDK.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/MainThreadDispatcher.h"
#include "platform/backends/adsim/SimulatedAdMediation.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Testing {

// The key the tests initialise with; any 48 lowercase hexadecimal characters pass.
inline constexpr const char* kTestAppKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

class AdSimRig {
public:
    // `preferences`: the world's store (default: a fresh one in memory).
    explicit AdSimRig(AdSimSettings settings = {}, std::unique_ptr<PreferenceStore> preferences = nullptr)
        : w(1, TestWorld::Platform::Headless, std::move(preferences)) {
        MainThreadDispatcher::Drain();   // work left over from an earlier world is not ours
        settings.eventLogFile = data / "analytics.jsonl";
        sdk = w->AddModule(std::make_unique<SimulatedAdMediation>(std::move(settings)));
        w->CreateGameObject("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    }

    void Frame() {
        w.Frame();
        sdk->Flush();
    }
    void Step(double seconds) {
        for (; seconds > 1e-9; seconds -= TestWorld::kFrame) Frame();
    }
    void SetOnline(bool online) {
        w->application().SetReachabilityProbe([online] {
            return online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
        });
    }

    // Every line of the SDK's event log so far.
    // Objects keep their keys in the order written.
    std::vector<nlohmann::ordered_json> LoggedEvents() {
        sdk->Flush();
        std::vector<nlohmann::ordered_json> events;
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::ordered_json::parse(line));
        return events;
    }
    std::vector<std::string> LoggedEventNames() {
        std::vector<std::string> names;
        for (const auto& e : LoggedEvents()) names.push_back(e["event"]);
        return names;
    }

    ScratchFolder data;   // before the world: the SDK writes into it until the world goes
    TestWorld w;
    SimulatedAdMediation* sdk = nullptr;
};

} // namespace Engine::Testing
