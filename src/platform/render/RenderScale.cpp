#include "platform/render/RenderScale.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A frame this long is a hitch (a scene loading, a page in the background), not the load, unless
// such frames keep coming.
constexpr double kStallSeconds = 0.25;
constexpr double kOverGpu = 0.9;          // GPU time over this share of the budget: too slow
constexpr double kRoomAfterStep = 0.75;   // a step up is taken when its predicted cost stays under this
constexpr double kTargetDown = 0.75;      // a step down aims at this share of the budget
constexpr double kSlowFrameShare = 0.1;   // wall time: more than this share of frames over 20 ms
constexpr double kTakenBackSeconds = 2.0 + RenderScaleController::kEvidenceSeconds;

} // namespace

void RenderScaleController::SetChoice(int percent) {
    _choice = percent == 0 ? 0 : std::clamp(percent, kMinPercent, kMaxPercent);
    if (_choice != 0) _percent = _choice;
    _seconds = 0.0;
    _frames = _slowFrames = _gpuFrames = 0;
    _wallMs = _gpuMs = 0.0;
    _sinceStep = _goodSeconds = 0.0;
    _settledReported = false;
}

bool RenderScaleController::AddFrame(double wallSeconds, std::optional<double> gpuMs) {
    if (!automatic()) return false;
    if (!(wallSeconds > 0.0)) return false;
    if (wallSeconds <= kStallSeconds) {
        _longFramesInRow = 0;
    } else if (++_longFramesInRow < kLongFramesAreLoad) {
        // The second this hitch fell in says nothing about the scene's load: start it again. Long
        // frames that keep coming are no hitch but the load on a device far too slow for the scale
        // in force, the very case for a smaller one: from the fourth in a row they count.
        _seconds = 0.0;
        _frames = _slowFrames = _gpuFrames = 0;
        _wallMs = _gpuMs = 0.0;
        return false;
    }
    _seconds += wallSeconds;
    _sinceStep += wallSeconds;
    ++_frames;
    _wallMs += wallSeconds * 1000.0;
    if (wallSeconds * 1000.0 > kBudgetMs * 1.2) ++_slowFrames;
    if (gpuMs && std::isfinite(*gpuMs) && *gpuMs >= 0.0) {
        _gpuMs += *gpuMs;
        ++_gpuFrames;
    }
    if (_seconds < kEvidenceSeconds) return false;
    const bool changed = Decide();
    _seconds = 0.0;
    _frames = _slowFrames = _gpuFrames = 0;
    _wallMs = _gpuMs = 0.0;
    if (!changed && !_settledReported && _sinceStep >= kSettledSeconds) {
        _settledReported = true;
        _report = fmt::format("Render scale: AUTO settled on {}%", _percent);
    }
    return changed;
}

bool RenderScaleController::Decide() {
    const bool timedByGpu = _gpuFrames * 2 >= _frames;
    const double wallMean = _wallMs / _frames;
    const double cost = timedByGpu ? _gpuMs / _gpuFrames : wallMean;
    const bool over = timedByGpu ? cost > kBudgetMs * kOverGpu
                                 : _slowFrames > kSlowFrameShare * _frames || wallMean > kBudgetMs * 1.1;
    if (over) {
        _goodSeconds = 0.0;
        if (_multisampled) {
            _multisampled = false;
            _report = fmt::format("Render scale: AUTO drops multisampling at {}% ({} time {:.1f} ms a frame)", _percent,
                                  timedByGpu ? "GPU" : "frame", cost);
            _sinceStep = 0.0;
            _settledReported = false;
            return true;
        }
        if (_percent <= kMinPercent) return false;
        // The scene's cost follows its pixels, the square of the scale.
        const double wanted = _percent * std::sqrt(kBudgetMs * kTargetDown / cost);
        int next = static_cast<int>(std::floor(wanted / kStepPercent)) * kStepPercent;
        next = std::clamp(std::min(next, _percent - kStepPercent), kMinPercent, kMaxPercent);
        if (_lastStepUp && _sinceStep <= kTakenBackSeconds) {
            // The step up just taken did not fit: back to where it came from, and a longer wait
            // before the next try.
            next = _percent - kStepPercent;
            _probeWait = std::min(_probeWait * 2.0, kLongestProbeSeconds);
        }
        _lastStepUp = false;
        return StepTo(next, timedByGpu ? "GPU" : "frame", cost);
    }
    _goodSeconds += _seconds;
    if (_percent >= kMaxPercent) return false;
    const int next = std::min(_percent + kStepPercent, kMaxPercent);
    const double grows = (static_cast<double>(next) / _percent) * (static_cast<double>(next) / _percent);
    const bool room = cost * grows < kBudgetMs * kRoomAfterStep;
    // Wall time that sits on the budget is waiting on the display: only a try shows whether there is room.
    const bool probe = !timedByGpu && _goodSeconds >= _probeWait;
    if (!room && !probe) return false;
    _lastStepUp = true;
    _goodSeconds = 0.0;
    return StepTo(next, timedByGpu ? "GPU" : "frame", cost);
}

bool RenderScaleController::StepTo(int percent, const char* why, double costMs) {
    if (percent == _percent) return false;
    _report = fmt::format("Render scale: AUTO {}% -> {}% ({} time {:.1f} ms a frame)", _percent, percent, why, costMs);
    _percent = percent;
    _sinceStep = 0.0;
    _settledReported = false;
    return true;
}

std::string RenderScaleController::TakeReport() {
    std::string out;
    out.swap(_report);
    return out;
}

} // namespace Engine
