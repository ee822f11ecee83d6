#pragma once
// The ears. As a component it marks where the player hears from (usually on the active camera);
// of several enabled listeners the one created first is used. Its static side is the global audio
// switch board: pause stops every sound (and holds new ones back), volume scales them all.

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    // Globals of the current world's audio; a world without audio reads as unpaused at volume 1
    // and ignores the setters (with one warning).
    static bool pause();
    static void SetPause(bool paused);
    static float volume();
    static void SetVolume(float volume);   // clamped to 0..1
    // The player's music and effects volumes, 0..1, on top of the global one.
    static float groupVolume(AudioGroup group);
    static void SetGroupVolume(AudioGroup group, float volume);
};

} // namespace Engine
