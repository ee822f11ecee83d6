/*
 * Turns each damage message its object receives into one log line, then runs an optional callback.
 */
#include "scenes/HitReporter.h"

#include "combat/DamageManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"

HitReporter::HitReporter() { Receive(kApplyDamageMessage, &HitReporter::Report); }

void HitReporter::Report(DamagePackage package) {
    Engine::GameObject* by = package.Owner.get();
    const DamageManager* damage = GetComponent<DamageManager>();
    // An ownerless package is logged as from "nobody", a missing DamageManager as 0 HP.
    Engine::Debug::Log(fmt::format("Hit: '{}' took {} from '{}', {} HP left", name(), package.Damage,
                                   by ? Engine::NameOf(*by) : "nobody", damage ? damage->HP : 0));
    if (onHit) onHit();
}
