#pragma once
// Low-poly meshes of the aircraft and weapons, built in code. Every mesh has its nose along +Z, +Y
// up and +X to the right wing (the world's convention), centred near its centre of mass, in world
// units (about metres): the jets are 12 long with a 9 to 10 wingspan, a missile 3 long.
//
// The player's two jets read apart at a glance: the missile jet is pale blue-grey with delta wings,
// one fin and white missiles under its wings; the gun jet is sand and olive with straight wings,
// twin fins and a long dark gun barrel in its nose. Enemy jets are swept-wing and dark, in the
// colour given.
//
// A tracer is unlit (drawn at its full colour) so it glows against the sky.

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"

#include <memory>

namespace Art {

using namespace Engine;

class AircraftMeshes {
public:
    static constexpr float kJetLength = 12.0f;

    static std::shared_ptr<Mesh> MissileJet();
    static std::shared_ptr<Mesh> GunJet();
    static std::shared_ptr<Mesh> EnemyJet(const Color& body = Color(0.55f, 0.12f, 0.1f));
    static std::shared_ptr<Mesh> Missile(const Color& body = Color(0.92f, 0.92f, 0.9f));
    // A glowing streak `length` long (along +Z, ending at the origin's front), for bullets.
    static std::shared_ptr<Mesh> Tracer(float length = 4.0f, const Color& color = Color(1.0f, 0.85f, 0.3f));
};

} // namespace Art
