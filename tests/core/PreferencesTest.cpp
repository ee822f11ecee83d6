/*
 * Checks how Preferences loads, changes and stores the player's values, together with the
 * PropertyManager that gives access to the store. Most tests fill the store first, start both
 * components through StartProfile, then compare the getters with the store or the log. That order
 * matters because the values are loaded during the start; a later change to the store is seen
 * after Reset. The cases cover defaults, key mapping, saturating sums, bad stored entries, a
 * restart and a manager started alone.
 */
#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/runtime/World.h"
#include "services/property/PrefsPropertyService.h"
#include "support/ScratchFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Key = Services::Property::IPropertyService::Key;
using Services::Property::DateTime;
using Services::Property::DateTimeKind;

// Borrowed pointers: the components belong to the world's objects, so a Profile must not be used
// after its world is gone.
struct Profile {
    PropertyManager* manager;
    Preferences* preferences;
};

// The two persistent singletons on their own objects, started by one frame.
Profile StartProfile(Engine::World& world) {
    Profile p{};
    {
        // Both components are added before the frame below runs, because a PropertyManager that
        // starts without a Preferences logs that and stops after its stamp.
        Engine::World::BuildScope scope(world);
        p.manager = world.CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
        p.preferences = world.CreateGameObject("Preferences")->AddComponent<Preferences>();
    }
    world.Frame(1.0 / 60.0);
    return p;
}

TEST(Preferences, FirstRunShowsTheStartingProfileAndWritesOnlyTheAdsStamp) {
    Engine::Testing::TestWorld w;
    // Taken before the start, so the stamp can't be less than a full minute ahead of it; the upper
    // bound further down leaves 30 seconds for a slow start.
    const DateTime before = DateTime::Now();
    const Profile p = StartProfile(w.world());

    EXPECT_EQ(p.preferences->Level(), 1);
    EXPECT_EQ(p.preferences->LevelUnlock(), 1);
    EXPECT_EQ(p.preferences->Score(), 0);
    EXPECT_EQ(p.preferences->Diamonds(), 0);
    EXPECT_EQ(p.preferences->Bullets(), 1000);
    EXPECT_EQ(p.preferences->Missiles(), 20);
    EXPECT_EQ(p.preferences->RateUs(), 1);
    EXPECT_EQ(p.preferences->Control(), 1);
    EXPECT_EQ(p.preferences->SwordSelected(), 1);
    EXPECT_EQ(p.preferences->Sword1Unlock(), 0);
    EXPECT_EQ(p.preferences->Sword2Unlock(), 0);

    // Defaults such as 1000 bullets must come from the getters without being written back, so the
    // stamp is the single entry in the store.
    const auto entries = w->preferences().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "NextShowingAdsDateTime");
    ASSERT_NE(p.manager->PropertyService(), nullptr);
    const auto stamp = p.manager->PropertyService()->GetDateTime(Key::NextShowingAdsDateTime, std::nullopt);
    ASSERT_TRUE(stamp);
    EXPECT_EQ(stamp->Kind(), DateTimeKind::Local);
    const int64_t ahead = stamp->Ticks() - before.Ticks();
    EXPECT_GE(ahead, DateTime::TicksPerMinute);
    EXPECT_LT(ahead, DateTime::TicksPerMinute + 30 * DateTime::TicksPerSecond);
}

TEST(Preferences, EachValueLoadsFromAndStoresUnderItsOwnKey) {
    struct Value {
        Key key;
        int32_t (Preferences::*get)() const;
        void (Preferences::*set)(int32_t);
    };
    const Value values[] = {
        {Key::Level, &Preferences::Level, &Preferences::SetLevel},
        {Key::LevelUnlock, &Preferences::LevelUnlock, &Preferences::SetLevelUnlock},
        {Key::Score, &Preferences::Score, &Preferences::SetScore},
        {Key::RateUs, &Preferences::RateUs, &Preferences::SetRateUs},
        {Key::SwordSelected, &Preferences::SwordSelected, &Preferences::SetSwordSelected},
        {Key::Sword1Unlock, &Preferences::Sword1Unlock, &Preferences::SetSword1Unlock},
        {Key::Sword2Unlock, &Preferences::Sword2Unlock, &Preferences::SetSword2Unlock},
        {Key::Control, &Preferences::Control, &Preferences::SetControl},
        {Key::Diamonds, &Preferences::Diamonds, &Preferences::SetDiamonds},
        {Key::Bullets, &Preferences::Bullets, &Preferences::SetBullets},
        {Key::Missiles, &Preferences::Missiles, &Preferences::SetMissiles},
    };
    Engine::Testing::TestWorld w;
    auto& store = w->preferences();
    int32_t n = 100;
    // Distinct numbers, Level 100 up to Missiles 110, make a swapped key show as a wrong value.
    // They must be in the store before the profile starts, since that is when they are loaded.
    for (const auto& v : values) store.SetInt(Services::Property::IPropertyService::KeyName(v.key), n++);
    const Profile p = StartProfile(w.world());

    n = 100;
    for (const auto& v : values) {
        const std::string name = Services::Property::IPropertyService::KeyName(v.key);
        // The increment happens inside the check, so the value written next differs in size as
        // well as sign: Level loads as 100 and is then set to -101.
        EXPECT_EQ((p.preferences->*v.get)(), n++) << "loaded " << name;
        (p.preferences->*v.set)(-n);   // stored as given, negative included
        EXPECT_EQ((p.preferences->*v.get)(), -n) << name;
        EXPECT_EQ(store.GetInt(name), -n) << "stored " << name;
    }
    // Reset reads the store again.
    store.SetInt("Bullets", 7);
    store.DeleteKey("Level");
    p.preferences->Reset();
    EXPECT_EQ(p.preferences->Bullets(), 7);
    EXPECT_EQ(p.preferences->Level(), 1);
}

TEST(Preferences, EveryChangeOfAPossessionStopsAtTheLimitsOfItsType) {
    using Add = void (Preferences::*)(int64_t);
    using Get = int32_t (Preferences::*)() const;
    const std::pair<Add, Get> possessions[] = {{&Preferences::AddScore, &Preferences::Score},
                                               {&Preferences::AddDiamonds, &Preferences::Diamonds},
                                               {&Preferences::AddBullets, &Preferences::Bullets},
                                               {&Preferences::AddMissiles, &Preferences::Missiles}};
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        int32_t start;
        int64_t delta;
        int32_t expected;
    };
    // The sum has to be formed in a wider type and then clamped. In the first row 2147483600 + 150
    // is 2147483750, which is 103 above the int32 maximum and would turn negative if it wrapped.
    const Case cases[] = {
        {2147483600, 150, kMax},            // a kill on a full purse
        {kMax, 1, kMax},
        {kMax - 1, 1, kMax},                // up to the limit exactly
        {10, -3, 7},
        {kMin, -1, kMin},
        {0, int64_t{kMax} * 4, kMax},       // a delta past any int32
        {0, -int64_t{kMax} * 4, kMin},
    };
    Engine::Testing::TestWorld w;
    const Profile p = StartProfile(w.world());
    for (const auto& [add, get] : possessions) {
        for (const Case& c : cases) {
            // The four possessions get the same start, so an Add that changed the wrong one would
            // leave the getter at c.start and fail wherever a change is expected.
            p.preferences->SetScore(c.start);
            p.preferences->SetDiamonds(c.start);
            p.preferences->SetBullets(c.start);
            p.preferences->SetMissiles(c.start);
            (p.preferences->*add)(c.delta);
            EXPECT_EQ((p.preferences->*get)(), c.expected) << c.start << " + " << c.delta;
        }
    }
    // The last case leaves Missiles at the minimum. Storing doesn't raise a negative to zero; that
    // happens on loading, as the next test shows.
    EXPECT_EQ(w->preferences().GetInt("Missiles"), kMin) << "stored as it is held";
}

TEST(Preferences, ANegativeStoredPossessionReadsAsZeroWithAWarning) {
    Engine::Testing::TestWorld w;
    auto& store = w->preferences();
    // This is what 2147483600 + 160 becomes when it wraps in 32 bits, a total that a sum without a
    // clamp could have left in a save.
    store.SetInt("Score", -2147483536);
    store.SetInt("Diamonds", -1);
    store.SetInt("Bullets", -5);
    store.SetInt("Missiles", -20);
    store.SetInt("Level", -3);   // not a possession: read as stored
    const Profile p = StartProfile(w.world());
    EXPECT_EQ(p.preferences->Score(), 0);
    EXPECT_EQ(p.preferences->Diamonds(), 0);
    EXPECT_EQ(p.preferences->Bullets(), 0);
    EXPECT_EQ(p.preferences->Missiles(), 0);
    EXPECT_EQ(p.preferences->Level(), -3);
    for (const char* key : {"Score is -2147483536", "Diamonds is -1", "Bullets is -5", "Missiles is -20"})
        EXPECT_EQ(w.log().Count(key), 1) << key;
    // Four in total, so the negative Level raised no such warning.
    EXPECT_EQ(w.log().Count("below zero"), 4);
}

TEST(Preferences, AValueStoredAsAnotherTypeIsSaidOnceAndReadsAsItsDefault) {
    Engine::Testing::TestWorld w;
    auto& store = w->preferences();
    // Text that looks like a number is not converted: Level falls back to 1, not 5.
    store.SetString("Level", "5");
    store.SetFloat("Bullets", 12.5f);
    const Profile p = StartProfile(w.world());
    p.preferences->Reset();   // read again: still one line each
    EXPECT_EQ(p.preferences->Level(), 1);
    EXPECT_EQ(p.preferences->Bullets(), 1000);
    EXPECT_EQ(w.log().Count("Level: the stored entry is not a whole number; that entry is skipped and 1 is used"), 1);
    EXPECT_EQ(w.log().Count("Bullets: the stored entry is not a whole number"), 1);
    EXPECT_EQ(store.GetString("Level"), "5") << "the entry stays as it was";
}

TEST(Preferences, AWritePersistsAcrossARestart) {
    Engine::Testing::ScratchFolder folder;
    const auto file = folder / "prefs.sqlite3";
    // Opens a new world on the same file, so the second boot can know only what the first one got
    // onto disk.
    auto boot = [&] {
        Engine::WorldOptions options;
        options.preferences = Engine::OpenSqlitePreferenceStore(file);
        return std::make_unique<Engine::World>(std::move(options));
    };
    {
        auto world = boot();
        const Profile p = StartProfile(*world);
        p.preferences->SetBullets(999);
        EXPECT_EQ(p.preferences->Bullets(), 999);
        // A second store reads the file while the first world is still running, so the 999 can't
        // come from a save made at shutdown.
        EXPECT_EQ(Engine::OpenSqlitePreferenceStore(file)->GetInt("Bullets"), 999);   // saved at once
    }
    auto world = boot();
    const Profile p = StartProfile(*world);
    EXPECT_EQ(p.preferences->Bullets(), 999);
    // Missiles was never set, so it still reads as its default after the restart.
    EXPECT_EQ(p.preferences->Missiles(), 20);
}

TEST(Preferences, PropertyManagerWithoutAProfileStopsAfterStampingAndSaysSo) {
    Engine::Testing::TestWorld w;
    auto* manager = w->CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
    w.Frame();
    EXPECT_TRUE(w.log().Contains("there is no Preferences"));
    ASSERT_NE(manager->PropertyService(), nullptr);
    // The stamp is made before the missing Preferences is noticed, so the key exists even though
    // the start was cut short.
    EXPECT_TRUE(manager->PropertyService()->HasKey(Key::NextShowingAdsDateTime));
}

} // namespace
