/*
 * Builds one object with an Animation and a component that records handler calls as text, then
 * moves playback on and checks the playing clip, its time and the calls received. Time moves
 * either directly through Advance or through the world's Step, which stands for game time. Each
 * test calls Build first, because the animation and receiver pointers are null until then.
 */
#include "platform/ui/Animation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

struct EventReceiver : Component {
    std::vector<std::string> calls;
    EventReceiver() {
        // The string is the name an animation event looks for, so it has to match the name used in
        // the clip's event list.
        Receive("Diamondsadd", &EventReceiver::Diamondsadd);
        Receive("Flash", &EventReceiver::Flash);
    }
    void Diamondsadd() { calls.push_back("Diamondsadd@" + std::to_string(Time::time())); }
    void Flash(float strength) { calls.push_back("Flash " + std::to_string(strength)); }
};

class AnimationFixture : public ::testing::Test {
protected:
    void Build(bool playAutomatically, WrapMode wrap) {
        // The flag and the clips are set after the component is added, yet pulse must already be
        // playing when Build returns, so the whole setup stays inside this scope.
        World::BuildScope scope(w.world());
        GameObject* g = w.Create("start mission");
        anim = g->AddComponent<Animation>();
        anim->playAutomatically = playAutomatically;
        AnimationClip pulse{"pulse", 1.0f, wrap, {}};
        // Added out of time order on purpose: the event at 0.5 goes in before the one at 0, while
        // the tests expect Flash first.
        pulse.events.push_back({0.5f, "Diamondsadd", {}});
        pulse.events.push_back({0.0f, "Flash", MessageArg(2.0f)});
        anim->AddClip(pulse);
        // Added second, so that pulse, the first clip, is the one expected to play by default.
        anim->AddClip({"idle", 2.0f, WrapMode::Loop, {}});
        receiver = g->AddComponent<EventReceiver>();
    }

    Testing::TestWorld w;
    Animation* anim = nullptr;
    EventReceiver* receiver = nullptr;
};

} // namespace

TEST_F(AnimationFixture, PlaysTheDefaultClipWhenEnabledAndStopsAtItsEnd) {
    Build(true, WrapMode::Once);
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    anim->Advance(0.25f);
    EXPECT_FLOAT_EQ(anim->time(), 0.25f);
    anim->Advance(0.5f);
    // Time is now 0.75, past the events at 0 and 0.5, so both have been called.
    EXPECT_EQ(receiver->calls.size(), 2u);
    // 0.75 + 0.5 goes beyond the clip's length of 1, which ends a clip that plays once.
    anim->Advance(0.5f);
    EXPECT_FALSE(anim->isPlaying());

    // Switched off and on again (how the reveal brings an element alive): it starts over.
    anim->SetEnabled(false);
    anim->SetEnabled(true);
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    EXPECT_FLOAT_EQ(anim->time(), 0.0f);
}

TEST_F(AnimationFixture, EventsCallReceiversAsPlaybackPassesThem) {
    Build(false, WrapMode::Loop);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->Play("pulse"));
    w.Step(0.75);   // game time drives it
    ASSERT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(receiver->calls[0], "Flash 2.000000");
    // Only the start is compared, since the rest of the text is the game time of the call.
    EXPECT_EQ(receiver->calls[1].rfind("Diamondsadd@", 0), 0u);

    // One long step over two and a half turns fires each turn's events in time order.
    receiver->calls.clear();
    // Playback goes from 0.75 to 3.25, passing 1, 1.5, 2, 2.5 and 3, and 3.25 wraps to 0.25.
    anim->Advance(2.5f);
    EXPECT_EQ(receiver->calls.size(), 5u);   // Flash, Diamondsadd, Flash, Diamondsadd, Flash
    EXPECT_TRUE(anim->IsPlaying("pulse"));
    EXPECT_NEAR(anim->time(), 0.25f, 1e-5f);
}

TEST_F(AnimationFixture, DisabledItHoldsStill) {
    Build(false, WrapMode::Once);
    anim->Play("pulse");
    anim->SetEnabled(false);   // the level screen switches the start-mission animation off
    w.Step(2.0);
    // Disabling holds the clip without ending it. Even the event at time 0 has not fired, so Play
    // alone does not call it.
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->time(), 0.0f);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimationFixture, UnknownClipsAndReceiversAreReported) {
    Build(false, WrapMode::Once);
    EXPECT_FALSE(anim->Play("wave"));
    EXPECT_TRUE(w.log().Contains("no clip 'wave'"));
    anim->AddClip({"broken", 1.0f, WrapMode::Once, {{0.1f, "NoSuchHandler", {}}}});
    anim->Play("broken");
    anim->Advance(0.2f);
    EXPECT_TRUE(w.log().Contains("NoSuchHandler"));
}
