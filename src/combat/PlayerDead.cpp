#include "combat/PlayerDead.h"

#include "combat/IGameOver.h"
#include "combat/IShotDown.h"
#include "combat/MissionParts.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"

void PlayerDead::OnDead(Engine::Ref<Engine::GameObject> killer) {
    Engine::GameObject* by = killer.get();
    Engine::Debug::Log(fmt::format("Player down{}{}", by ? " by " : "", by ? Engine::NameOf(*by) : ""));
    // The ground and the sea are the only killers tagged "Scene": anything else shot the jet down.
    const bool crashed = by && Engine::HasTag(*by, "Scene");
    // Brought down by an enemy (its fire or a collision with it), not by the ground.
    if (by && Engine::TagOf(*by) == "Enemy")
        if (IShotDown* report = FindMissionPart<IShotDown>()) report->ShotDown(transform().position(), transform().rotation());
    if (IGameOver* flow = FindMissionPart<IGameOver>())
        flow->Lose(crashed ? LossReason::Crashed : LossReason::ShotDown);
    else
        Engine::Debug::Log("PlayerDead: no mission is running; nothing to end");
}
