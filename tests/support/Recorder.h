/*
 * Hooks that mark a change of state pass through Note into the journal, in call order across the
 * recorders that share it, while the three update hooks only raise counters, so stepping frames
 * adds no entries.
 */
#pragma once
// A component that writes every lifecycle call it receives into a shared journal, as "name.Hook".

#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder() = default;
    Recorder(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}

    // Not owned, so it must outlive the component, OnDestroy included; when null, Note does
    // nothing but the counters still run.
    Journal* journal = nullptr;
    std::string label;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

} // namespace Engine::Testing
