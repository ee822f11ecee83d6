#include "combat/EnemyDead.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"

// Who shot whom, for the mission logs: a jet that flew into the ground or was hit by no one's
// projectile has no killer.
void EnemyDead::OnDead(Engine::Ref<Engine::GameObject> killer) {
    Engine::GameObject* by = killer.get();
    Engine::Debug::Log(fmt::format("Kill: {} by {}{}{}", name(), by ? Engine::NameOf(*by) : "no one",
                                   by ? " of side " : "", by ? Engine::TagOf(*by) : ""));
}
