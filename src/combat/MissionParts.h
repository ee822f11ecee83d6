#pragma once
// Finding the mission components combat reports to (IHudCounters, ICoinPayer, IEnemyCounter,
// IGameOver): the first active component of the current world that implements the interface, or
// none. A report to a part that is missing is dropped.

#include "platform/runtime/Object.h"
#include "platform/runtime/World.h"

template <class Part>
Part* FindMissionPart() {
    const auto found = Engine::Object::FindObjectsOfType<Part>();
    return found.empty() ? nullptr : found.front();
}
