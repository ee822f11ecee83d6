// A component's own look-ups (siblings, children, parents) and those on an object it holds answer
// as the object's do: the same order, inactive objects skipped unless asked, components being
// destroyed never returned, and interfaces that sit beside Component found too.

#include "platform/runtime/GameObject.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Not related to Component, so a look-up by this type has to work from the object's real type and
// not from a Component base.
struct Marked {
    virtual ~Marked() = default;
    virtual int mark() const = 0;
};

class Probe : public Component {};

class Part : public Component, public Marked {
public:
    explicit Part(int id = 0) : id(id) {}
    int mark() const override { return id; }
    int id;
};

// Builds root with children a and b, and a1 under a. Only a has neither a Probe nor a Part, and
// switching it off also takes a1 out of the active tree.
class Lookups : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the world must come first and
    // each parent before its children.
    TestWorld w;
    GameObject* root = w->CreateGameObject("root");
    GameObject* a = w->CreateGameObject("a", &root->transform());
    GameObject* a1 = w->CreateGameObject("a1", &a->transform());
    GameObject* b = w->CreateGameObject("b", &root->transform());
    Probe* atRoot = root->AddComponent<Probe>();
    Probe* atA1 = a1->AddComponent<Probe>();
    // The parts are added as 1, 3, 2 while the hierarchy gives 1, 2, 3, so a look-up that returned
    // them in order of creation would fail the order test.
    Part* rootPart = root->AddComponent<Part>(1);
    Part* bPart = b->AddComponent<Part>(3);
    Part* a1Part = a1->AddComponent<Part>(2);
};

TEST_F(Lookups, AnswerAsTheObjectDoesFromEveryComponent) {
    for (bool inactiveA : {false, true}) {
        a->SetActive(!inactiveA);
        // The object's own answer is the expected value, so this test shows only that the two
        // agree; the order test below checks the answers themselves.
        for (Component* asker : std::vector<Component*>{atRoot, atA1, rootPart, bPart, a1Part}) {
            const GameObject& g = asker->gameObject();
            SCOPED_TRACE(g.name() + (inactiveA ? ", a inactive" : ""));
            EXPECT_EQ(asker->GetComponent<Part>(), g.GetComponent<Part>());
            EXPECT_EQ(asker->GetComponent<Marked>(), g.GetComponent<Marked>());
            EXPECT_EQ(asker->GetComponentInParent<Probe>(), g.GetComponentInParent<Probe>());
            for (bool includeInactive : {false, true}) {
                EXPECT_EQ(asker->GetComponentInChildren<Part>(includeInactive),
                          g.GetComponentInChildren<Part>(includeInactive));
                EXPECT_EQ(asker->GetComponentsInChildren<Marked>(includeInactive),
                          g.GetComponentsInChildren<Marked>(includeInactive));
            }
        }
    }
}

// The same look-ups on another object, for code that holds that object without its definition.
TEST_F(Lookups, AnswerAsTheObjectDoesOnAnObjectHeld) {
    for (bool inactiveA : {false, true}) {
        a->SetActive(!inactiveA);
        for (const GameObject* g : {root, a, a1, b}) {
            SCOPED_TRACE(g->name() + (inactiveA ? ", a inactive" : ""));
            EXPECT_EQ(ComponentOf<Part>(*g), g->GetComponent<Part>());
            EXPECT_EQ(ComponentOf<Marked>(*g), g->GetComponent<Marked>());
            // Asking for the base type compares the full component list of each object, including
            // a, which has no Part or Probe.
            EXPECT_EQ(ComponentsOf<Component>(*g), g->GetComponents<Component>());
            for (bool includeInactive : {false, true}) {
                EXPECT_EQ(ComponentInChildrenOf<Marked>(*g, includeInactive),
                          g->GetComponentInChildren<Marked>(includeInactive));
                EXPECT_EQ(ComponentsInChildrenOf<Part>(*g, includeInactive),
                          g->GetComponentsInChildren<Part>(includeInactive));
            }
        }
    }
}

TEST_F(Lookups, FollowTheHierarchyInOrder) {
    // Children are searched depth first: root, then a1 by way of a, then b.
    EXPECT_EQ(atRoot->GetComponentsInChildren<Part>(), (std::vector<Part*>{rootPart, a1Part, bPart}));
    // A search through the parents starts at the asker's own object, so a1's own Probe is found
    // before root's. b has none, so its search climbs to root.
    EXPECT_EQ(a1Part->GetComponentInParent<Probe>(), atA1);
    EXPECT_EQ(bPart->GetComponentInParent<Probe>(), atRoot);
    EXPECT_EQ(rootPart->GetComponentInParent<Part>(), rootPart);
    EXPECT_EQ(bPart->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(atA1->GetComponent<Marked>()->mark(), 2);

    a->SetActive(false);
    EXPECT_EQ(atRoot->GetComponentsInChildren<Part>(), (std::vector<Part*>{rootPart, bPart}));
    EXPECT_EQ(atRoot->GetComponentsInChildren<Part>(true), (std::vector<Part*>{rootPart, a1Part, bPart}));
    // Asked from inside an inactive branch, only includeInactive finds anything there.
    EXPECT_EQ(atA1->GetComponentInChildren<Part>(), nullptr);
    EXPECT_EQ(atA1->GetComponentInChildren<Part>(true), a1Part);
}

// A component on its way out looks for a replacement of its own kind and must not find itself.
class Leaver : public Part {
public:
    // The results are written through pointers to the test's own variables, because the component
    // is gone when the test reads them.
    Part** heir = nullptr;
    Part** heirOnObject = nullptr;
    void OnDestroy() override {
        *heir = GetComponent<Part>();
        *heirOnObject = ComponentOf<Part>(gameObject());
    }
};

TEST_F(Lookups, SkipAComponentBeingDestroyed) {
    GameObject* c = w->CreateGameObject("c");
    // Both start at a part on another object, which a look-up on c cannot return, so the test also
    // fails if OnDestroy never runs.
    Part* heir = rootPart;
    Part* heirOnObject = rootPart;
    auto* leaver = c->AddComponent<Leaver>();
    leaver->heir = &heir;
    leaver->heirOnObject = &heirOnObject;
    // Added after the leaver, which is a Part too and would be the first match if it were not
    // skipped.
    Part* next = c->AddComponent<Part>(5);
    Object::Destroy(c->GetComponent<Leaver>());
    // The destruction is carried out during this step, and OnDestroy does its look-ups then.
    w.Step(0.02);
    EXPECT_EQ(heir, next);
    EXPECT_EQ(heirOnObject, next);
    EXPECT_EQ(c->GetComponent<Part>(), next);
}

} // namespace
