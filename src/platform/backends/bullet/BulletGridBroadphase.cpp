/*
 * Keeps a proxy for each collision object and a box for it in the grid, tied together by the
 * grid's id, which is also the proxy's index in _proxies. Creating, moving or destroying a proxy
 * updates the grid at once, but new overlaps become pairs only in calculateOverlappingPairs, which
 * drops parted pairs and then adds those of moved boxes. Ray and box queries get ids from the grid
 * and hand the matching proxies to Bullet's callbacks.
 */
#include "platform/backends/bullet/BulletGridBroadphase.h"

#include "platform/backends/bullet/BulletMath.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

using namespace BulletMath;

struct BulletGridBroadphase::Proxy final : btBroadphaseProxy {
    using btBroadphaseProxy::btBroadphaseProxy;
    BoxGrid::Id id = 0;
};

namespace {

BoxGrid::Box BoxOf(const btVector3& aabbMin, const btVector3& aabbMax) {
    return {FromBullet(aabbMin), FromBullet(aabbMax)};
}

// Drops the pairs of moved boxes that no longer overlap.
struct PartedPairs final : btOverlapCallback {
    explicit PartedPairs(const BoxGrid& grid, BoxGrid::Id (*idOf)(const btBroadphaseProxy*)) : grid(grid), idOf(idOf) {}
    bool processOverlap(btBroadphasePair& pair) override {
        const BoxGrid::Id a = idOf(pair.m_pProxy0);
        const BoxGrid::Id b = idOf(pair.m_pProxy1);
        // Returning true makes the cache delete the pair. When neither box moved, the overlap
        // cannot have changed and is not tested again.
        return (grid.Moved(a) || grid.Moved(b)) && !grid.Overlap(a, b);
    }
    const BoxGrid& grid;
    BoxGrid::Id (*idOf)(const btBroadphaseProxy*);
};

} // namespace

BulletGridBroadphase::BulletGridBroadphase(float cellSize)
    : _grid(cellSize), _pairs(std::make_unique<btHashedOverlappingPairCache>()) {}

BulletGridBroadphase::~BulletGridBroadphase() = default;

// The cast holds only for proxies made by createProxy; Bullet hands them back as the base type.
BoxGrid::Id BulletGridBroadphase::IdOf(const btBroadphaseProxy* proxy) { return static_cast<const Proxy*>(proxy)->id; }

btBroadphaseProxy* BulletGridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int,
                                                     void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                     btDispatcher*) {
    auto proxy = std::make_unique<Proxy>(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
    // This number rises with each proxy, so it records the order of joining, which aabbTest sorts
    // by.
    proxy->m_uniqueId = ++_lastUniqueId;
    proxy->id = _grid.Add(BoxOf(aabbMin, aabbMax));
    Proxy* created = proxy.get();
    // The list grows to fit the id: id 5 with three slots makes six, and the slots between stay
    // empty.
    if (created->id >= _proxies.size()) _proxies.resize(created->id + 1);
    _proxies[created->id] = std::move(proxy);
    return created;
}

void BulletGridBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    const BoxGrid::Id id = IdOf(proxy);
    // Pairs point at the proxy, so they go while it is still alive. The id was read first because
    // the reset below frees the proxy.
    _pairs->removeOverlappingPairsContainingProxy(proxy, dispatcher);
    _grid.Remove(id);
    _proxies[id].reset();
}

void BulletGridBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                   btDispatcher*) {
    // The box is stored twice and both copies must agree: getAabb reads the proxy's, overlaps and
    // queries use the grid's.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    _grid.Move(IdOf(proxy), BoxOf(aabbMin, aabbMax));
}

void BulletGridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void BulletGridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                   const btVector3& aabbMin, const btVector3& aabbMax) {
    struct Visitor final : BoxGrid::RayVisitor {
        Visitor(std::vector<std::unique_ptr<Proxy>>& proxies, btBroadphaseRayCallback& callback)
            : proxies(proxies), callback(callback) {}
        float Visit(BoxGrid::Id id) override {
            callback.process(proxies[id].get());
            // A callback that found a hit has lowered this limit, which tells the grid how far
            // along the ray it still needs to look.
            return static_cast<float>(callback.m_lambda_max);
        }
        std::vector<std::unique_ptr<Proxy>>& proxies;
        btBroadphaseRayCallback& callback;
    } visitor(_proxies, rayCallback);
    _grid.WalkRay(FromBullet(rayFrom), FromBullet(rayTo), FromBullet(aabbMin), FromBullet(aabbMax), visitor);
}

void BulletGridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                                    btBroadphaseAabbCallback& callback) {
    std::vector<BoxGrid::Id> found;
    _grid.Query(BoxOf(aabbMin, aabbMax), found);
    // In the order the objects joined, whatever cells they were found in (an explosion hurts the
    // jets it reaches in this order).
    std::sort(found.begin(), found.end(), [this](BoxGrid::Id a, BoxGrid::Id b) {
        return _proxies[a]->m_uniqueId < _proxies[b]->m_uniqueId;
    });
    for (const BoxGrid::Id id : found) callback.process(_proxies[id].get());
}

void BulletGridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (!_grid.AnyMoved()) return;
    PartedPairs parted(_grid, &IdOf);
    _pairs->processAllOverlappingPairs(&parted, dispatcher);
    _found.clear();
    _grid.TakeOverlapsOfMoved(_found);
    // The cache applies the group and mask filter here, and a pair it already holds is kept with
    // its contacts rather than added twice.
    for (const auto& [a, b] : _found) _pairs->addOverlappingPair(_proxies[a].get(), _proxies[b].get());
}

void BulletGridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // No overall bounds are tracked, so the largest box Bullet knows stands in for them.
    aabbMin.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

void BulletGridBroadphase::printStats() {
    std::printf("grid broadphase: %zu boxes (%zu large) in %zu cells of %g, %d pairs\n", _grid.size(),
                _grid.largeCount(), _grid.occupiedCells(), static_cast<double>(_grid.cellSize()),
                _pairs->getNumOverlappingPairs());
}

} // namespace Engine
