/*
 * Forwards a source's play, stop and pause calls to the current world's audio module, which holds
 * the voices. The source keeps no playback state here, so isPlaying and time read the module's
 * main voice for it. Starting a sound needs a clip and an active, enabled source, while stopping
 * and pausing skip those checks. Enabling a source that has playOnAwake and a clip plays it, and
 * disabling it stops it.
 */
#include "platform/AudioSource.h"

#include "platform/AudioModule.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"

#include <atomic>

namespace Engine {

namespace {
AudioModule* ModuleOrWarn() {
    AudioModule* m = AudioModule::Current();
    static std::atomic<bool> warned{false};
    // The exchange runs just when the module is missing, so the warning appears once per process,
    // whichever call meets it first.
    if (!m && !warned.exchange(true)) Debug::LogWarning("This world has no audio module: sounds are not played");
    return m;
}
} // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(fmt::format("AudioSource.{} on '{}': the source is disabled or inactive", what,
                                  gameObject().name()));
    return false;
}

void AudioSource::Play() {
    // An unset clip returns before CanPlay, so it is ignored without a warning.
    if (!clip || !CanPlay("Play")) return;
    if (AudioModule* m = ModuleOrWarn()) m->Play(*this);
}

void AudioSource::Stop() {
    if (AudioModule* m = AudioModule::Current()) m->Stop(*this);
}

void AudioSource::Pause() {
    if (AudioModule* m = AudioModule::Current()) m->SetSourcePaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioModule* m = AudioModule::Current()) m->SetSourcePaused(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioModule* m = AudioModule::Current();
    const auto* v = m ? m->MainVoice(*this) : nullptr;
    return v && !v->sourcePaused;
}

float AudioSource::time() const {
    const AudioModule* m = AudioModule::Current();
    const auto* v = m ? m->MainVoice(*this) : nullptr;
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    if (AudioModule* m = ModuleOrWarn()) m->PlayOneShot(*this, oneShot, volumeScale);
}

GameObject* AudioSource::PlayClipAtPoint(const AudioClipRef& clip, const Vector3& position, float volume) {
    AudioModule* m = ModuleOrWarn();
    // During a global pause the sound is dropped rather than held back, and the caller gets
    // nullptr as for an unset clip.
    if (!clip || !m || m->paused()) return nullptr;
    GameObject* carrier = GameObject::Create("One shot audio");
    carrier->transform().SetPosition(position);
    auto* source = carrier->AddComponent<AudioSource>();
    source->playOnAwake = false;   // it may wake later, inside a build scope: play exactly once
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1.0f;
    m->Play(*source);
    m->MarkTemporary(*source);
    return carrier;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // A disabled, deactivated or destroyed source falls silent.
    Stop();
}

} // namespace Engine
