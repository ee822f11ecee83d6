/*
 * Axis is applied unscaled, so the spin rate depends on the length of the physics step.
 */
#include "effects/Wheel.h"

#include "platform/runtime/Transform.h"

void Wheel::FixedUpdate() { transform().Rotate(Axis); }
