#pragma once
// Bullet's collision dispatcher with the engine's pair rules added: a body never touches the
// triggers riding on it, and colliders told to ignore each other never touch. Pairs inside compound
// shapes are filtered through Bullet's child-pair hooks, which this class installs.

#include <btBulletCollisionCommon.h>

namespace Engine {

class BulletDispatcher final : public btCollisionDispatcher {
public:
    explicit BulletDispatcher(btCollisionConfiguration* configuration);
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

} // namespace Engine
