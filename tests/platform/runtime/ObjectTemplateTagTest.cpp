// A template that names its root's tag: the root carries it from the moment it is built, before any
// component wakes, and code holding only the template can read it.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectTemplate.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

struct TagAtAwake : Component {
    std::string seen;
    void Awake() override { seen = gameObject().tag(); }
};

TEST(ObjectTemplateTag, TheRootCarriesTheTemplatesTagFromItsFirstAwake) {
    TestWorld w;
    const ObjectTemplate tagged("round", "Bullet", [](GameObject& g) { g.AddComponent<TagAtAwake>(); });
    const ObjectTemplate plain("crate", [](GameObject&) {});
    EXPECT_EQ(tagged.tag(), "Bullet");
    EXPECT_EQ(plain.tag(), "Untagged");

    GameObject* round = w->Instantiate(tagged, {1, 2, 3}, Quaternion::identity);
    EXPECT_EQ(round->tag(), "Bullet");
    EXPECT_EQ(round->GetComponent<TagAtAwake>()->seen, "Bullet");
    EXPECT_EQ(w->FindGameObjectsWithTag("Bullet"), std::vector<GameObject*>{round});
    EXPECT_EQ(w->Instantiate(plain, {}, Quaternion::identity)->tag(), "Untagged");
}

} // namespace
} // namespace Engine::Testing
