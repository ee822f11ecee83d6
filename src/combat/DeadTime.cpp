/*
 * The delay is handed over once, in Start, so LifeTime must be set before then.
 */
#include "combat/DeadTime.h"


void DeadTime::Start() { Destroy(&gameObject(), LifeTime); }
