/*
 * Adds to HP directly; colliders without a DamageManager are ignored.
 */
#include "combat/HealActive.h"

#include "combat/DamageManager.h"
#include "platform/physics/Collider.h"

void HealActive::OnTriggerEnter(Engine::Collider& other) {
    if (auto* damage = other.GetComponent<DamageManager>()) damage->HP += HPFill;
}
