#pragma once
// Plays named clips on its object: which clip, how far in, whether it is playing. Playback advances
// in Update by the scaled frame time, so it stops while the component is disabled or the object is
// inactive, and firing the events that it passes (in time order; a looping clip fires them again each
// turn). With playAutomatically, enabling the component plays the default clip from its start.

#include "platform/ui/AnimationClip.h"
#include "platform/runtime/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Animation : public Component {
public:
    bool playAutomatically = true;
    std::string defaultClip;   // empty: the first clip added

    void AddClip(AnimationClip clip);
    const std::vector<AnimationClip>& clips() const { return _clips; }
    const AnimationClip* GetClip(std::string_view name) const;

    // From the start; false (and a log line) for an unknown clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();

    bool isPlaying() const { return _playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    const std::string& currentClip() const;
    float time() const { return _time; }   // seconds into the current turn of the playing clip

    void OnEnable() override;
    void Update() override;
    // Advances playback by `seconds` as Update does.
    void Advance(float seconds);

private:
    void FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom);

    std::vector<AnimationClip> _clips;
    int _playing = -1;
    float _time = 0.0f;
    bool _fresh = false;   // nothing advanced since Play: events at exactly 0 are still due
    uint64_t _generation = 0;   // bumped by Play and Stop
};

} // namespace Engine
