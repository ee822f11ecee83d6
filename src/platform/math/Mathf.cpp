#include "platform/math/Mathf.h"

#include "platform/runtime/Debug.h"

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // Critically damped spring with the exponential replaced by its rational approximation
    // (accurate to a fraction of a percent for the step sizes a game uses).
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Never overshoot: once past the target, sit on it.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

void Detail::ReportBadComponentIndex(const char* type, int index) {
    Debug::LogError(fmt::format("{} has no component {}; using the last one", type, index));
}

} // namespace Engine
