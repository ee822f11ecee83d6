#pragma once
// A named stretch of animation time with events along it. Each event calls a named receiver on the
// components of the animated object when playback passes its time.

#include "platform/runtime/Component.h"

#include <string>
#include <vector>

namespace Engine {

enum class WrapMode { Once, Loop };

struct AnimationEvent {
    float time = 0.0f;          // seconds from the clip's start
    std::string functionName;   // the receiver called
    MessageArg argument;        // empty, or the value passed
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;   // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationEvent> events;
};

} // namespace Engine
