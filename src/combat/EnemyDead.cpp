/*
 * Receives the death message through its base and does nothing with it.
 */
#include "combat/EnemyDead.h"

void EnemyDead::OnDead(Engine::Ref<Engine::GameObject>) {}
