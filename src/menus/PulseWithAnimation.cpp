/*
 * Scales the object by a sine of its animation's time, one full swing per clip length.
 */
#include "menus/PulseWithAnimation.h"

#include "platform/math/Mathf.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Animation.h"

void PulseWithAnimation::LateUpdate() {
    const auto* animation = GetComponent<Engine::Animation>();
    if (!animation || !animation->isActiveAndEnabled() || !animation->isPlaying()) return;
    const Engine::AnimationClip* clip = animation->GetClip(animation->currentClip());
    // A missing or zero-length clip counts as one second, which avoids a division by zero.
    const float length = clip && clip->length > 0.0f ? clip->length : 1.0f;
    // With amplitude 0.06 the scale is 1.06 a quarter through the clip and 0.94 at three quarters.
    const float s = 1.0f + amplitude * Engine::Mathf::Sin(2.0f * Engine::Mathf::PI * animation->time() / length);
    transform().SetLocalScale({s, s, 1.0f});
}
