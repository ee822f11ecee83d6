/*
 * Keeps a list of clips and a playhead, and fires a clip's events as the playhead passes them.
 * Play selects a clip by index and rewinds; Update hands the frame time to Advance, which splits
 * it into turns and gives each stretch to FireEvents. Receivers may start, stop or replace clips
 * during an event, so Advance works on a copy of the clip and compares _generation to notice it.
 */
#include "platform/ui/Animation.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Animation::AddClip(AnimationClip clip) {
    for (auto& existing : _clips)
        if (existing.name == clip.name) {
            // Replacing in place keeps the clip's index, so _playing still points at the same
            // name.
            existing = std::move(clip);
            return;
        }
    _clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const auto& clip : _clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool Animation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    if (_clips.empty()) return false;
    return Play(_clips.front().name);
}

bool Animation::Play(std::string_view name) {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].name == name) {
            _playing = static_cast<int>(i);
            // Bumped even when the same clip restarts, so an Advance in progress does not
            // overwrite the new playhead.
            ++_generation;
            _time = 0.0f;
            _fresh = true;
            return true;
        }
    Debug::LogWarning(fmt::format("Animation on '{}' has no clip '{}'", gameObject().name(), name));
    return false;
}

void Animation::Stop() {
    _playing = -1;
    ++_generation;
    _time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const { return isPlaying() && _clips[_playing].name == name; }

const std::string& Animation::currentClip() const {
    static const std::string none;
    return isPlaying() ? _clips[_playing].name : none;
}

void Animation::OnEnable() {
    if (playAutomatically && !_clips.empty()) Play();
}

void Animation::Update() { Advance(static_cast<float>(gameObject().world().deltaTime())); }

// Covers times after `from` up to and including `to`, plus `from` itself with includeFrom. Steps 0
// to 0.5 and 0.5 to 1 thus fire an event at 0.5 once.
void Animation::FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    std::vector<const AnimationEvent*> due;
    for (const auto& e : clip.events)
        if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) due.push_back(&e);
    // Stable, so events with equal times fire in the order the clip lists them.
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    for (const AnimationEvent* e : due) {
        // A copy of what is needed: the receiver may replace this component's clips.
        const std::string name = e->functionName;
        const MessageArg arg = e->argument;
        bool received = false;
        for (const auto& c : gameObject().components())
            if (c->HasReceiver(name)) received = true;
        if (!received)
            Debug::LogWarning(fmt::format("Animation event '{}' on '{}' has no receiver", name, gameObject().name()));
        gameObject().SendMessage(name, arg);
    }
}

void Animation::Advance(float seconds) {
    // Written as a negation so that NaN is refused along with negative steps.
    if (!isPlaying() || !(seconds >= 0.0f)) return;
    const uint64_t generation = _generation;
    const AnimationClip clip = _clips[_playing];   // events may change the clip list
    const float end = Mathf::Max(clip.length, 0.0f);
    float from = _time;
    float remaining = seconds;
    bool includeFrom = _fresh;
    // Cleared before any event fires, so a Play called by a receiver can set it again.
    _fresh = false;
    // Turn by turn, so a long step over a looping clip fires each turn's events. The cap only guards
    // against a tiny clip length swallowing a frame.
    for (int turns = 0; turns < 1000; ++turns) {
        const float to = from + remaining;
        if (to < end) {
            FireEvents(clip, from, to, includeFrom);
            if (_generation == generation) _time = to;
            return;
        }
        FireEvents(clip, from, end, includeFrom);
        if (_generation != generation) return;   // an event started or stopped a clip
        // A clip without length stops even when looping, since its turns would use up no time.
        if (clip.wrapMode == WrapMode::Once || end <= 0.0f) {
            Stop();
            return;
        }
        // With length 1, from 0.75 and a step of 1.5, `to` is 2.25 and 1.25 remains; a full turn
        // leaves 0.25, where the playhead ends.
        remaining = to - end;
        from = 0.0f;
        includeFrom = true;
        _time = 0.0f;
    }
}

} // namespace Engine
