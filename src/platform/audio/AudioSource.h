#pragma once
// A component that plays sounds from its object's position.
//
// Time: playback runs on unscaled time, like a sound card: a game paused with time scale 0 keeps
// its music, and a clip of length L played with pitch p ends by itself L / p seconds of real time
// after it started (at the end of the first frame past that point). Global pause
// (AudioListener::SetPause) is what stops sound.
//
// Volume: the gain a voice is played at is volume × (one-shot scale) × AudioListener::volume ×
// the volume of the source's group × distance fall-off. The fall-off is mixed in by spatialBlend (0: a flat 2D sound, 1: fully 3D)
// and measured from the active AudioListener (none: no fall-off):
//   Logarithmic (default): 1 up to minDistance, then minDistance / distance, which stops falling
//                          at maxDistance;
//   Linear:                1 up to minDistance, falling in a straight line to 0 at maxDistance.
// `mute` silences without stopping. Changes to these fields reach playing sounds at the end of the
// frame.

#include "platform/audio/AudioClip.h"
#include "platform/runtime/Component.h"
#include "platform/math/Vector3.h"

namespace Engine {

class AudioModule;

enum class AudioRolloffMode { Logarithmic, Linear };
// Which of the player's two volumes a source follows (AudioListener::SetGroupVolume).
enum class AudioGroup { Effects, Music };

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;          // 0..1
    float pitch = 1.0f;           // playback rate; below 0 counts as 0
    bool loop = false;
    bool playOnAwake = true;      // play `clip` whenever the source becomes enabled
    bool mute = false;
    float spatialBlend = 0.0f;    // 0 = 2D, 1 = 3D
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AudioGroup group = AudioGroup::Effects;
    float minDistance = 1.0f;     // world units
    float maxDistance = 500.0f;
    // While this source plays anything, the Music group is ducked (AudioModule.h): a click over
    // the menu music.
    bool ducksMusic = false;

    // Plays `clip` from the start, replacing what this source was playing (its one-shots go on).
    // While audio is globally paused the sound is held and starts when the pause lifts.
    void Play();
    // Stops the clip and the one-shots of this source.
    void Stop();
    void Pause();     // the clip and the one-shots keep their place
    void UnPause();
    // The clip is playing: started and not stopped, finished or paused by Pause (a sound held back
    // by the global pause counts as playing). One-shots do not count.
    bool isPlaying() const;
    float time() const;   // seconds into the clip

    // Plays `clip` once over this source's settings, at volume × `volumeScale`, alongside anything
    // else it plays. Dropped while audio is globally paused: a shot belongs to its moment.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    // Plays `clip` once at a world point through a temporary 3D source (its minDistance the clip's
    // reach), which is destroyed after the clip has played. Dropped (nullptr) while audio is globally paused. Returns the temporary
    // object.
    static GameObject* PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
    AudioModule* Module() const;
};

} // namespace Engine
