#pragma once
// How many of the display's pixels the 3D scene is drawn at. The scene goes into an offscreen target
// of that fraction of the display and is scaled up to it; the UI is drawn over it at full size.
//
// The player picks 50 %, 75 %, 100 % or AUTO. AUTO follows what a frame costs: the GPU's own time
// for the frame where the driver can time it, else the frame's wall time. It looks at a second of
// frames at a time and steps only between seconds:
//  - down when a second's frames miss the budget (a 60 Hz frame), by as much as the pixels it saves
//    should bring the cost back under the budget with room to spare;
//  - up, one step, when the cost predicted at the next step still leaves room. Wall time cannot show
//    room while frames wait on the display, so AUTO then tries a step up after some good seconds; a
//    step up that has to be taken back within two seconds doubles the wait before the next try, so
//    the picture never pumps between two sizes.
// Multisampling, where the window has it, is part of the same budget: the first second over the
// budget while the scene is multisampled drops the multisampling (the scene then goes through the
// offscreen target even at 100 %), before any step of the scale. It comes back only where the GPU
// times frames and a frame at 100 % without it leaves room for it, once a run at most.
// Where AUTO stands (scale and multisampling) is kept in the save and the next start resumes there,
// so a device that cannot afford multisampling does not allocate it at every start, and the picture
// does not step down at the start of each flight. Choosing AUTO again on the Controls screen starts
// it afresh from 100 %.
// The logic is pure: the GL backend feeds it each frame's times and keeps its standing.

#include <optional>
#include <string>

namespace Engine {

class PreferenceStore;

// Where AUTO stood: the scale and whether the scene was multisampled.
struct RenderScaleStanding {
    int percent = 100;
    bool multisampled = true;
    bool operator==(const RenderScaleStanding&) const = default;
};

class RenderScaleController {
public:
    static constexpr int kMinPercent = 50;
    static constexpr int kMaxPercent = 100;
    static constexpr int kStepPercent = 10;           // AUTO's steps: 50, 60 ... 100 %
    static constexpr double kBudgetMs = 1000.0 / 60.0;
    static constexpr double kEvidenceSeconds = 1.0;   // one decision per second of frames at most
    static constexpr double kSettledSeconds = 5.0;    // a scale kept this long is reported as settled
    static constexpr double kFirstProbeSeconds = 3.0;
    static constexpr double kLongestProbeSeconds = 64.0;
    static constexpr int kLongFramesAreLoad = 4;      // long frames in a row from which they are the load, not a hitch
    static constexpr double kMultisampleCost = 2.0;    // a multisampled frame's cost against a plain one's (assumed)
    static constexpr const char* kStandingKey = "RenderScaleAuto";   // "PERCENT" or "PERCENTm" (multisampled)

    // 0 for AUTO, else a percentage (kept in 50..100).
    void SetChoice(int percent);
    int choice() const { return _choice; }
    bool automatic() const { return _choice == 0; }

    // One frame: its wall time (seconds, from the last frame's start to this one's) and, when the GPU
    // could time it, the GPU's time for it (ms). Frames of a stall (a scene loading) are left out,
    // unless they keep coming: then they are what the scene costs on this device.
    // True when the scale changed.
    bool AddFrame(double wallSeconds, std::optional<double> gpuMs = std::nullopt);

    // Whether the window is multisampled, so the scene may be (on until AUTO drops it).
    void SetMultisampling(bool available) { _multisampleAvailable = _multisampled = available; }
    bool multisampled() const { return _multisampled; }

    // AUTO starts from where it stood before (multisampled only where the window is). Call after
    // SetChoice(0) and SetMultisampling.
    void Resume(const RenderScaleStanding& standing);
    RenderScaleStanding standing() const { return {_percent, _multisampled}; }
    // True once after each change of AUTO's standing: the moment to keep it.
    bool TakeMoved();

    // The standing kept in `store`, if one is there and well formed (else nothing, and a bad one is
    // said once in the log).
    static std::optional<RenderScaleStanding> LoadStanding(const PreferenceStore& store);
    static void KeepStanding(PreferenceStore& store, const RenderScaleStanding& standing);

    float scale() const { return static_cast<float>(_percent) / 100.0f; }
    int percent() const { return _percent; }
    // A line for the log when AUTO has just changed the scale or settled on one; empty otherwise.
    // Reading it clears it.
    std::string TakeReport();

private:
    bool Decide();
    bool StepTo(int percent, const char* why, double costMs);

    int _choice = 0;
    int _percent = kMaxPercent;
    // The current second's evidence.
    double _seconds = 0.0;
    int _frames = 0;
    int _slowFrames = 0;          // over 1.2 budgets of wall time
    double _wallMs = 0.0;
    double _gpuMs = 0.0;
    int _gpuFrames = 0;
    int _longFramesInRow = 0;
    // What came before.
    double _sinceStep = 0.0;      // seconds since the last change of scale
    double _goodSeconds = 0.0;    // seconds in a row within the budget
    double _probeWait = kFirstProbeSeconds;
    bool _lastStepUp = false;
    bool _settledReported = false;
    bool _multisampled = false;
    bool _multisampleAvailable = false;
    bool _multisampleRetried = false;   // multisampling came back once this run
    bool _moved = false;
    std::string _report;
};

} // namespace Engine
