#include "combat/HealActive.h"

#include "combat/DamageManager.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/GameObject.h"

void HealActive::OnTriggerEnter(Engine::Collider& other) {
    if (auto* damage = other.gameObject().GetComponent<DamageManager>()) damage->HP += HPFill;
}
