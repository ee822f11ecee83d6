/*
 * Passes the global pause, volume and group volume calls to the current world's audio module and
 * keeps no copy, so a value set while no module exists is lost.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioModule.h"
#include "platform/runtime/Debug.h"

#include <atomic>

namespace Engine {

namespace {
AudioModule* ModuleOrWarn(const char* what) {
    AudioModule* m = AudioModule::Current();
    static std::atomic<bool> warned{false};
    // The three setters share this flag: the first one called without a module is named in the
    // log, and later ones stay silent for the rest of the process.
    if (!m && !warned.exchange(true))
        Debug::LogWarning(fmt::format("AudioListener::{}: this world has no audio module", what));
    return m;
}
} // namespace

bool AudioListener::pause() {
    const AudioModule* m = AudioModule::Current();
    return m && m->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioModule* m = ModuleOrWarn("SetPause")) m->SetPaused(paused);
}

float AudioListener::volume() {
    const AudioModule* m = AudioModule::Current();
    return m ? m->volume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioModule* m = ModuleOrWarn("SetVolume")) m->SetVolume(volume);
}

float AudioListener::groupVolume(AudioGroup group) {
    const AudioModule* m = AudioModule::Current();
    return m ? m->groupVolume(group) : 1.0f;
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    if (AudioModule* m = ModuleOrWarn("SetGroupVolume")) m->SetGroupVolume(group, volume);
}

} // namespace Engine
