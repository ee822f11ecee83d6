/*
 * Schedules the removal of its own object as soon as it starts.
 */
#include "combat/DeadTime.h"

#include "platform/GameObject.h"

void DeadTime::Start() { Destroy(&gameObject(), LifeTime); }
