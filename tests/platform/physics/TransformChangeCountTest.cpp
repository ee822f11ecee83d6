// The process-wide transform change counter the physics module uses to skip its pose comparisons.

#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Compares one process-wide counter before and after single transform operations. The lambda
// reports whether it moved since the last look and makes the new value the next baseline, so each
// check covers only what happened since the previous one.
TEST(TransformAnyChangeCount, MovesWithEveryWriteAndNeverWithReads) {
    TestWorld w;
    GameObject* parent = w.Create("parent");
    GameObject* child = w.Create("child");
    uint64_t seen = Transform::anyChangeCount();
    auto changed = [&] {
        const uint64_t now = Transform::anyChangeCount();
        const bool moved = now != seen;
        seen = now;
        return moved;
    };
    (void)child->transform().position();
    (void)child->transform().lossyScale();
    EXPECT_FALSE(changed());
    child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(changed());
    parent->transform().SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    EXPECT_TRUE(changed());
    child->transform().SetParent(&parent->transform());
    EXPECT_TRUE(changed());
    child->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(changed());
    // Frames in which nothing moves must leave the counter alone, or comparing it could never save
    // any work.
    w.Frames(3);
    EXPECT_FALSE(changed());
}

} // namespace
} // namespace Engine::Testing
