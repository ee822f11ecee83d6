#pragma once
// Runs the world's timed sequences: keeps each one's wait and resumes the due ones once a frame.

#include "platform/runtime/Coroutine.h"

#include "platform/runtime/StdCoroutine.h"
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Game clocks are sums of frame times: anything due at a frame boundary must not miss it by a
// rounding error. Seconds.
inline constexpr double kClockTolerance = 1e-7;

class Component;
class SequenceScheduler;

struct Sequence {
    enum class Wait { None, ScaledSeconds, RealSeconds, NextFrame };

    SequenceScheduler* scheduler = nullptr;
    uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    Coroutine root;
    std::coroutine_handle<> current;   // the innermost routine, the one to resume
    Wait wait = Wait::None;
    double wakeTime = 0.0;
    uint64_t suspendFrame = 0;
    bool finished = false;
    bool failed = false;
    bool cancelled = false;
    bool executing = false;   // on the call stack right now: destroyed only once it suspends

    void WaitScaled(float seconds);
    void WaitReal(float seconds);
    void WaitFrame();
};

class SequenceScheduler {
public:
    struct Clock {
        double time = 0.0;          // scaled game time
        double unscaledTime = 0.0;
        uint64_t frame = 0;
    };

    explicit SequenceScheduler(const Clock& clock) : _clock(clock) {}
    ~SequenceScheduler();

    CoroutineHandle Start(Component* owner, Coroutine routine, std::string name);
    void Stop(uint64_t id);
    void StopNamed(const Component* owner, std::string_view name);
    void StopAll(const Component* owner);
    void StopEverything();

    // Resumes every sequence whose wait is over; sequences started meanwhile wait for the next call.
    void RunDue();

    size_t runningCount() const;
    bool IsRunning(uint64_t id) const;

    const Clock& clock() const { return _clock; }

private:
    bool IsDue(const Sequence& s) const;
    void Resume(Sequence& s);
    void Cancel(Sequence& s);
    void Compact();

    const Clock& _clock;
    std::vector<std::unique_ptr<Sequence>> _sequences;
    int _depth = 0;   // sequences resuming right now (one may start another)
    uint64_t _nextId = 1;
    bool _needsCompact = false;
};

} // namespace Engine
