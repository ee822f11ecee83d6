#pragma once
// Bullet's dynamics world with the engine's pair rules in its continuous-collision sweeps.
//
// Bullet sweeps a fast body's sphere against whole collision objects and asks the dispatcher only
// about the pair of objects, never about the colliders inside a compound (a body with several
// colliders). A shot told to ignore such a body would be stopped at its faces every step: stuck to
// it when the body is kinematic, crawling along it when dynamic, and never reporting a contact.
// Here the sweeps that clamp a step's motion and make predictive contacts look at such a compound
// child by child and skip the children the moving collider ignores, as ordinary contacts do.

#include <btBulletDynamicsCommon.h>

namespace Engine {

class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void integrateTransforms(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    struct SweepHit {
        btScalar fraction = 1.0f;
        btVector3 normal{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };
    // Whether `body` moves far enough this step to be swept on its way to `predicted`.
    bool NeedsSweep(const btRigidBody& body, const btTransform& predicted) const;
    // The first hit of the body's swept sphere on its way to `predicted`; false when there is none.
    bool Sweep(btRigidBody& body, const btTransform& predicted, SweepHit& hit) const;
    // Boxes the body again when it has moved out of its broadphase box.
    void KeepBoxed(btRigidBody& body);
};

} // namespace Engine
