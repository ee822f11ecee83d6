/*
 * Publishes itself as `instance`, the latest to start replacing the one before, then schedules its
 * object's removal.
 */
#include "level/TriggerEntering.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Debug.h"

void TriggerEntering::Start() {
    instance = this;
    Destroy(&gameObject(), lifetime);
}

void TriggerEntering::OnTriggerEnter(Engine::Collider& other) {
    if (other.CompareTag(Tag)) Engine::Debug::Log(Tag);
}
