#include "platform/render/RenderScale.h"

#include "platform/runtime/Debug.h"
#include "platform/storage/PreferenceStore.h"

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
            _moved = true;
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
    if (_percent >= kMaxPercent) {
        // Multisampling comes back only on the GPU's word that a frame has room for it, and once a run:
        // if it has to go again, it stays off.
        const bool room = timedByGpu && cost * kMultisampleCost < kBudgetMs * kRoomAfterStep;
        if (!_multisampleAvailable || _multisampled || _multisampleRetried || !room) return false;
        _multisampleRetried = _multisampled = _moved = true;
        _goodSeconds = _sinceStep = 0.0;
        _settledReported = false;
        _report = fmt::format("Render scale: AUTO takes multisampling back at 100% (GPU time {:.1f} ms a frame)", cost);
        return true;
    }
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
    _moved = true;
    return true;
}

void RenderScaleController::Resume(const RenderScaleStanding& standing) {
    if (!automatic()) return;
    _percent = std::clamp(standing.percent / kStepPercent * kStepPercent, kMinPercent, kMaxPercent);
    _multisampled = _multisampleAvailable && standing.multisampled;
}

bool RenderScaleController::TakeMoved() {
    const bool moved = _moved;
    _moved = false;
    return moved;
}

std::optional<RenderScaleStanding> RenderScaleController::LoadStanding(const PreferenceStore& store) {
    if (!store.HasKey(kStandingKey)) return std::nullopt;
    const std::string text = store.GetString(kStandingKey);
    RenderScaleStanding standing;
    standing.multisampled = !text.empty() && text.back() == 'm';
    const std::string digits = standing.multisampled ? text.substr(0, text.size() - 1) : text;
    int percent = 0;
    bool ok = !digits.empty() && digits.size() <= 3;
    for (const char ch : digits) {
        ok = ok && ch >= '0' && ch <= '9';
        if (ok) percent = percent * 10 + (ch - '0');
    }
    if (!ok || percent < kMinPercent || percent > kMaxPercent || percent % kStepPercent != 0) {
        static bool warned = false;
        if (!warned)
            Debug::LogWarning(fmt::format("Settings: {} = \"{}\" is not a scale of 50..100% in steps of 10 (with \"m\" "
                                          "when multisampled); AUTO starts from 100%",
                                          kStandingKey, text));
        warned = true;
        return std::nullopt;
    }
    standing.percent = percent;
    return standing;
}

void RenderScaleController::KeepStanding(PreferenceStore& store, const RenderScaleStanding& standing) {
    store.SetString(kStandingKey, fmt::format("{}{}", standing.percent, standing.multisampled ? "m" : ""));
    store.Save();
}

std::string RenderScaleController::TakeReport() {
    std::string out;
    out.swap(_report);
    return out;
}

} // namespace Engine
