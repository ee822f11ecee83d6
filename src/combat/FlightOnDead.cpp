/*
 * Binds the death message in the constructor; being virtual, OnDead reaches an override.
 */
#include "combat/FlightOnDead.h"

#include "combat/DamagePackage.h"

FlightOnDead::FlightOnDead() { Receive(kOnDeadMessage, &FlightOnDead::OnDead); }

void FlightOnDead::OnDead(Engine::Ref<Engine::GameObject>) {}
