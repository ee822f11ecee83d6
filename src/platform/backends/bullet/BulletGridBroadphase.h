#pragma once
// Bullet's broadphase on the engine's BoxGrid: proxies are the grid's boxes, pairs live in Bullet's
// hashed pair cache. A moving body is looked up only against the boxes of its own cells, and rays
// and sweeps walk the cells they cross, so the broadphase's cost per body stays flat as a fight
// grows, where a tree's grows with its depth.
//
// Pairs follow the boxes exactly: a pair starts in the step its boxes first overlap and ends in the
// step they part (Bullet's tree keeps them a little longer and on slightly fattened boxes).

#include "platform/physics/BoxGrid.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class BulletGridBroadphase final : public btBroadphaseInterface {
public:
    explicit BulletGridBroadphase(float cellSize);
    ~BulletGridBroadphase() override;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    // Nearer cells are visited first; a callback that lowers its m_lambda_max as it finds hits ends
    // the walk there.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return _pairs.get(); }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return _pairs.get(); }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

    const BoxGrid& grid() const { return _grid; }

private:
    struct Proxy;
    static BoxGrid::Id IdOf(const btBroadphaseProxy* proxy);

    BoxGrid _grid;
    std::unique_ptr<btHashedOverlappingPairCache> _pairs;
    std::vector<std::unique_ptr<Proxy>> _proxies;   // by grid id
    int _lastUniqueId = 0;
    std::vector<std::pair<BoxGrid::Id, BoxGrid::Id>> _found;
};

} // namespace Engine
