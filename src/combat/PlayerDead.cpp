#include "combat/PlayerDead.h"

#include "combat/IGameOver.h"
#include "combat/MissionParts.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"

void PlayerDead::OnDead(Engine::Ref<Engine::GameObject> killer) {
    Engine::GameObject* by = killer.get();
    Engine::Debug::Log(fmt::format("Player down{}{}", by ? " by " : "", by ? Engine::NameOf(*by) : ""));
    if (IGameOver* flow = FindMissionPart<IGameOver>())
        flow->GameOver();
    else
        Engine::Debug::Log("PlayerDead: no mission is running; nothing to end");
}
