// What the engine gives a player's layout and settings: on-screen controls placed by objects, a
// canvas that follows the HUD scale, and sources that follow the music or the effects volume.

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/OnScreenControls.h"
#include "platform/render/DisplayModule.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(PlayerLayout, OnScreenControlsStandWhereTheirPlaceObjectsAreAndTakePointersThere) {
    Testing::TestWorld w;
    auto* controls = w.Create("Hud")->AddComponent<OnScreenControls>();
    // Without a place object the fire button stands at a built-in position, which the last check
    // shows is given up once a place is set.
    EXPECT_EQ(controls->fireCentre(), (Vector2{1180, 100}));
    GameObject* fire = w.Create("Fire");
    fire->transform().SetPosition({900, 400, 0});
    controls->firePlace = fire;
    // Only x and y of the place object's position count; its z is dropped.
    EXPECT_EQ(controls->fireCentre(), (Vector2{900, 400}));
    EXPECT_EQ(controls->stickCentre(), (Vector2{116, 116})) << "no place: the kit's own corner";
    EXPECT_TRUE(controls->WouldTake({900, 400}));
    EXPECT_FALSE(controls->WouldTake({1180, 100}));
}

TEST(PlayerLayout, ACanvasThatFollowsTheHudScaleGrowsWithItAndOthersDoNot) {
    Testing::TestWorld w;
    auto* hud = w.Create("Hud")->AddComponent<Canvas>();
    hud->followsHudScale = true;
    auto* menu = w.Create("Menu")->AddComponent<Canvas>();
    DisplaySettings s;
    s.hudScale = 1.5f;
    // The settings are handed over as a whole, so changing s afterwards has no effect until
    // SetSettings is called again. At 1280 by 720 the other canvas has a factor of 1, so the 1.5
    // is the HUD scale alone.
    DisplayModule::Of(w.world()).SetSettings(s);
    EXPECT_FLOAT_EQ(hud->ScaleFactorFor(1280, 720), 1.5f);
    EXPECT_FLOAT_EQ(menu->ScaleFactorFor(1280, 720), 1.0f);
    s.hudScale = 9.0f;
    DisplayModule::Of(w.world()).SetSettings(s);
    EXPECT_FLOAT_EQ(DisplayModule::Of(w.world()).settings().hudScale, 2.0f) << "kept in 0.5..2";
}

TEST(PlayerLayout, SourcesFollowTheVolumeOfTheirGroup) {
    Testing::TestWorld w;
    auto play = [&](const char* name, AudioGroup group) {
        auto* s = w.Create(name)->AddComponent<AudioSource>();
        s->clip = AudioClip::Tone(name, 440, 5);
        s->volume = 0.5f;
        s->group = group;
        s->Play();
        return s;
    };
    // Set before either source plays, so the recorded start already carries it.
    AudioListener::SetGroupVolume(AudioGroup::Music, 0.2f);
    play("tune", AudioGroup::Music);
    play("engine", AudioGroup::Effects);
    w.Frame();
    const auto volume = [&](const char* clip) {
        const auto starts = w.audio().Find(NullAudio::Record::Kind::Start, clip);
        // No real volume is negative, so a clip that never started fails the comparison instead of
        // reading the front of an empty list.
        return starts.empty() ? -1.0f : starts.front().volume;
    };
    // The source's own volume times its group's: 0.5 * 0.2 = 0.1. The effects group was not turned
    // down, so the other source keeps 0.5.
    EXPECT_FLOAT_EQ(volume("tune"), 0.1f);
    EXPECT_FLOAT_EQ(volume("engine"), 0.5f);
}

} // namespace
} // namespace Engine
