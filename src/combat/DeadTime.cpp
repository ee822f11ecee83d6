#include "combat/DeadTime.h"

#include "platform/runtime/GameObject.h"

void DeadTime::Start() { Destroy(&gameObject(), LifeTime); }
