// Finding by type and tag through the indexes, and named messages.

#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPaths.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Exercises the ways to reach objects without holding a pointer: look-ups by component type, tag,
// name or path, and messages sent to an object by a string name. Tests that need a world build
// their own TestWorld, keep the pointers returned at creation, and compare them with what the
// queries give back. Lists are compared as vectors, so order counts as much as content. Destroyed
// objects leave the results only at the end of a frame, so a Frame call stands between destroying
// and checking. The message tests read the receivers' fields to see what arrived.
class Base : public Component {};
class DerivedA : public Base {};
class DerivedB : public Base {};

TEST(Find, ByTypeIncludesDerivedTypesInCreationOrderAndOnlyActiveObjects) {
    TestWorld w;
    auto* a1 = w->CreateGameObject("a1")->AddComponent<DerivedA>();
    auto* b1 = w->CreateGameObject("b1")->AddComponent<DerivedB>();
    auto* a2 = w->CreateGameObject("a2")->AddComponent<DerivedA>();
    // The DerivedB component was made between the two DerivedA ones, so joining one type's list to
    // the next (a1, a2, b1) would fail: results of several types must be merged by creation.
    EXPECT_EQ(Object::FindObjectsOfType<Base>(), (std::vector<Base*>{a1, b1, a2}));
    EXPECT_EQ(Object::FindObjectsOfType<DerivedA>(), (std::vector<DerivedA*>{a1, a2}));
    EXPECT_EQ(Object::FindObjectOfType<DerivedB>(), b1);
    a1->gameObject().SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Base>(), b1);
    Object::Destroy(b1);
    w.Frame();
    // b1 is gone and a1 still exists but is inactive, which leaves a2 alone.
    EXPECT_EQ(Object::FindObjectsOfType<Base>(), (std::vector<Base*>{a2}));
    EXPECT_EQ(Object::FindObjectOfType<DerivedB>(), nullptr);
}

// Used by the next test only, so its first component appears after a look-up by Base has already
// been made.
class DerivedC : public Base {};

// A look-up by a base type remembers which concrete types are of it: types that appear after the
// first look-up, and types whose components were all gone when it was made, are still found.
TEST(Find, ByBaseTypeFindsTypesThatComeLaterOrComeBack) {
    TestWorld w;
    auto* b1 = w->CreateGameObject("b1")->AddComponent<DerivedB>();
    Object::Destroy(b1);
    w.Frame();
    EXPECT_TRUE(Object::FindObjectsOfType<Base>().empty());   // DerivedB's bucket is empty now
    auto* a1 = w->CreateGameObject("a1")->AddComponent<DerivedA>();
    EXPECT_EQ(Object::FindObjectsOfType<Base>(), (std::vector<Base*>{a1}));
    auto* b2 = w->CreateGameObject("b2")->AddComponent<DerivedB>();
    auto* c1 = w->CreateGameObject("c1")->AddComponent<DerivedC>();
    // Recorder does not derive from Base, so this component must stay out of the Base results
    // below.
    w->CreateGameObject("other")->AddComponent<Recorder>();
    EXPECT_EQ(Object::FindObjectsOfType<Base>(), (std::vector<Base*>{a1, b2, c1}));
    EXPECT_EQ(Object::FindObjectsOfType<DerivedC>(), (std::vector<DerivedC*>{c1}));
}

TEST(Find, TagIndexFollowsActivationTagChangesAndDestruction) {
    TestWorld w;
    auto* e1 = w->CreateGameObject("e1");
    auto* e2 = w->CreateGameObject("e2");
    auto* e3 = w->CreateGameObject("e3");
    e3->SetTag("Enemy");
    e1->SetTag("Enemy");
    e2->SetTag("Enemy");
    using List = std::vector<GameObject*>;
    EXPECT_EQ(Object::FindGameObjectsWithTag("Enemy"), (List{e1, e2, e3})) << "creation order, not tagging order";
    e1->SetActive(false);
    EXPECT_EQ(Object::FindGameObjectsWithTag("Enemy"), (List{e2, e3}));
    EXPECT_EQ(Object::FindWithTag("Enemy"), e2);
    e1->SetActive(true);
    e2->SetTag("Player");
    // e1 returns ahead of e3, not at the end: coming back to the index restores its place by
    // creation. e2 left this list when its tag changed.
    EXPECT_EQ(Object::FindGameObjectsWithTag("Enemy"), (List{e1, e3}));
    EXPECT_EQ(Object::FindWithTag("Player"), e2);
    Object::Destroy(e3);
    EXPECT_EQ(Object::FindGameObjectsWithTag("Enemy"), (List{e1, e3})) << "alive until the end of the frame";
    w.Frame();
    EXPECT_EQ(Object::FindGameObjectsWithTag("Enemy"), (List{e1}));
    EXPECT_EQ(Object::FindWithTag("Nobody"), nullptr);
    EXPECT_TRUE(e1->CompareTag("Enemy"));
}

TEST(Find, ChildOfAnInactiveParentIsNotFound) {
    TestWorld w;
    auto* parent = w->CreateGameObject("parent");
    auto* child = w->CreateGameObject("child", &parent->transform());
    child->SetTag("Targets");
    // The child's own active flag is untouched; the tag look-up has to follow the state it
    // inherits from its parent.
    parent->SetActive(false);
    EXPECT_EQ(Object::FindWithTag("Targets"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(Object::FindWithTag("Targets"), child);
}

// An aggregate, so a sender can build the argument in place, as in DamagePackageLike{30,
// "player"}.
struct DamagePackageLike {
    float damage = 0;
    std::string owner;
};

class Health : public Component {
public:
    float hp = 100;
    // What arrived, in order of arrival, so a test can check sequence as well as effect.
    std::vector<std::string> heard;
    Health() {
        // Handlers are bound to their message names in the constructor, so they are in place by
        // the time AddComponent returns. One takes an argument, the other none.
        Receive("ApplyDamage", &Health::ApplyDamage);
        Receive("OnDead", &Health::OnDead);
    }
    void ApplyDamage(DamagePackageLike package) {
        hp -= package.damage;
        heard.push_back("damage from " + package.owner);
    }
    void OnDead() { heard.push_back("dead"); }
};

class Scale : public Component {
public:
    float value = 0;
    Scale() { Receive("SetScale", &Scale::SetScale); }
    void SetScale(float v) { value = v; }
};

TEST(Find, ToolsWalkEveryObjectActiveOrNotWithItsPath) {
    TestWorld w;
    GameObject* menu = w->CreateGameObject("Menu");
    GameObject* panel = w->CreateGameObject("Panel", &menu->transform());
    GameObject* play = w->CreateGameObject("btn_Play", &panel->transform());
    GameObject* hud = w->CreateGameObject("HUD");
    GameObject* otherPlay = w->CreateGameObject("btn_Play", &hud->transform());
    GameObject* doomed = w->CreateGameObject("Doomed");
    // This also makes the Play button below the panel inactive in the hierarchy, while the one
    // under HUD stays active.
    panel->SetActive(false);
    Object::Destroy(doomed);
    w.Frame();

    EXPECT_EQ(w->RootObjects(), (std::vector<GameObject*>{menu, hud}));
    // Inactive objects are included and the destroyed one is not. The expected order is both
    // creation order and a walk of each root's tree, parent first.
    EXPECT_EQ(AllObjects(w.world()), (std::vector<GameObject*>{menu, panel, play, hud, otherPlay}));
    EXPECT_EQ(ObjectsNamed(w.world(), "btn_Play"), (std::vector<GameObject*>{play, otherPlay}));
    EXPECT_EQ(PathOf(*play), "Menu/Panel/btn_Play");
    EXPECT_EQ(w->Find("btn_Play"), otherPlay);   // Find sees active objects only
}

TEST(Messages, ArgumentsReadAsText) {
    struct Case {
        MessageArg arg;
        const char* text;
    };
    // An argument that was never given reads as empty text, numbers come without trailing zeros,
    // and a char reads as a question mark, not as its character.
    const Case cases[] = {{MessageArg{}, ""},         {MessageArg{5}, "5"},          {MessageArg{0.25f}, "0.25"},
                          {MessageArg{0.1}, "0.1"},   {MessageArg{true}, "true"},    {MessageArg{std::string("x y")}, "x y"},
                          {MessageArg{'c'}, "?"}};
    for (const Case& c : cases) EXPECT_EQ(MessageArgText(c.arg), c.text) << c.text;
}

TEST(Messages, ReachEveryReceiverOfTheObjectInOrderAndIgnoreTheRest) {
    TestWorld w;
    auto* jet = w->CreateGameObject("jet");
    auto* first = jet->AddComponent<Health>();
    jet->AddComponent<Recorder>();   // no receivers: not an error
    auto* second = jet->AddComponent<Health>();
    second->SetEnabled(false);       // disabled components still hear messages
    auto* other = w->CreateGameObject("other")->AddComponent<Health>();
    jet->SendMessage("ApplyDamage", DamagePackageLike{30, "player"});
    jet->SendMessage("OnDead");
    // A name that no component receives is dropped without a log line, unlike the wrong argument
    // type in the next test.
    jet->SendMessage("NoSuchMessage", 5);
    EXPECT_EQ(first->hp, 70);
    // Both Health components on the jet took the one message: 100 - 30 = 70 each.
    EXPECT_EQ(second->hp, 70);
    EXPECT_EQ(other->hp, 100) << "a message reaches one object only";
    EXPECT_EQ(first->heard, (std::vector<std::string>{"damage from player", "dead"}));
    EXPECT_FALSE(w.log().Contains("NoSuchMessage"));
}

TEST(Messages, NumbersConvertAndOtherTypesAreRefusedWithAWarning) {
    TestWorld w;
    auto* g = w->CreateGameObject("g");
    auto* scale = g->AddComponent<Scale>();
    g->SendMessage("SetScale", 2);   // an int reaches a float receiver
    EXPECT_EQ(scale->value, 2.0f);
    // The literal is a double, so this covers narrowing to the float receiver as well.
    g->SendMessage("SetScale", 0.5);
    EXPECT_EQ(scale->value, 0.5f);
    g->SendMessage("SetScale", std::string("big"));
    // The refused string never reached the handler, so the value of the previous message stands.
    EXPECT_EQ(scale->value, 0.5f);
    EXPECT_TRUE(w.log().Contains("SetScale on 'g' received an argument of the wrong type"));
    EXPECT_TRUE(scale->HasReceiver("SetScale"));
    // Called on the component itself, the result tells whether the name is registered there.
    EXPECT_TRUE(scale->InvokeReceiver("SetScale", 3.0f));
    EXPECT_FALSE(scale->InvokeReceiver("Missing"));
}

} // namespace
