// Level selection on a small screen of its own: the lock rules as a table of profiles and keys
// against the 24 buttons, the pick marker, and Play and Back with their waits.

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "menus/LevelSelection.h"
#include "monetization/AdsController.h"
#include "monetization/AnalyticsManager.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

namespace {

using Levels = std::set<int>;

// Builds a level-selection screen by hand and checks which levels it opens and what a pick, Play
// and Back do. SetUp creates the services in a bare world; Show writes the progress, builds the 24
// tiles and runs the screen's first frame; Open, Lock and Markers read the result back. The table
// states the whole set of open levels for each profile, and Range helps to write it: Range(9, 12,
// {1}) gives 1, 9, 10, 11 and 12. Progress has to be written before the screen is created.
Levels Range(int from, int to, Levels more = {}) {
    for (int k = from; k <= to; ++k) more.insert(k);
    return more;
}

// Which levels get a lock image of their own. This affects more than looks: on a fresh profile
// with multipleLocks on, images for all open 1, 9 and 17, while an image for level 9 alone opens
// only 1 and 9.
enum class LockImages { All, None, OnlyLevel9 };

// The defaults describe a fresh profile with an image for each lock, so a case names only what
// differs. The cases use designated initialisers, which must follow the order of declaration:
// moving a field here can stop them compiling.
struct Screen {
    int levelUnlock = 1;
    int level = 1;
    bool multipleLocks = true;
    LockImages images = LockImages::All;
    std::vector<std::pair<const char*, int>> keys;
};

struct LevelScreen : ::testing::Test {
    Engine::Testing::TestWorld w;
    LevelSelection* screen = nullptr;
    std::shared_ptr<Engine::Sprite> single = Engine::Sprite::Create(Engine::TextureLibrary::Get("white"), "single");
    std::vector<std::shared_ptr<Engine::Sprite>> perLevel;

    void SetUp() override {
        // The last pick outlives its screen, so one test's pick would otherwise reach the next.
        // The Back test relies on finding 0.
        LevelSelection::ForgetLastPick();
        // Empty scenes are enough, since the tests check only which scene became active.
        w->RegisterScene("LoadingScene", [](Engine::World&) {});
        w->RegisterScene("MainMenu", [](Engine::World&) {});
        Engine::World::BuildScope scope(w.world());
        w->CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
        w->CreateGameObject("Preferences")->AddComponent<Preferences>();
        w->CreateGameObject("AdsController")->AddComponent<AdsController>();
        w->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    }

    // Builds the screen over the given progress and runs its start.
    void Show(const Screen& s) {
        w.Frame();   // the profile loads
        // Written after the frame that loads the profile and before the screen exists, so the
        // screen starts from these values.
        Preferences::Instance()->SetLevelUnlock(s.levelUnlock);
        Preferences::Instance()->SetLevel(s.level);
        for (const auto& [key, value] : s.keys) Engine::PlayerPrefs::SetInt(key, value);
        {
            Engine::World::BuildScope scope(w.world());
            screen = w->CreateGameObject("LevelSelection")->AddComponent<LevelSelection>();
            screen->multipleLocks = s.multipleLocks;
            screen->lockSprite = single;
            // Levels count from 1 and the lists from 0: level k is at k - 1 in levels, Select and
            // perLevel alike.
            for (int k = 1; k <= 24; ++k) {
                Engine::GameObject* tile = w->CreateGameObject(fmt::format("Level{}", k));
                auto* button = tile->AddComponent<Engine::Button>();
                button->targetGraphic = tile->AddComponent<Engine::Image>();
                // The child's name matters, because Lock looks it up as "lock".
                w->CreateGameObject("lock", &button->transform())->AddComponent<Engine::Image>();
                screen->levels.push_back(button);
                const bool assigned = s.images == LockImages::All || (s.images == LockImages::OnlyLevel9 && k == 9);
                // A level without an image still adds a null entry, which keeps the later levels
                // at their own index. The list is only ever appended to, so a test calls Show
                // once.
                perLevel.push_back(assigned ? Engine::Sprite::Create(Engine::TextureLibrary::Get("white"), fmt::format("lock{}", k))
                                            : nullptr);
                screen->Select[k - 1] = w->CreateGameObject(fmt::format("Select{}", k));
                screen->Select[k - 1]->SetActive(false);
            }
            screen->multipleLockSprite = perLevel;
            Engine::GameObject* start = w->CreateGameObject("StartMission");
            // A looping clip does not end by itself, so the Play test can put the disabled
            // animation down to the button.
            start->AddComponent<Engine::Animation>()->AddClip({"Pulse", 1.0f, Engine::WrapMode::Loop, {}});
            start->SetActive(false);
            screen->startmission = start;
        }
        w.Frame();
    }
    // Asks the rule itself and not the tiles; LockTable checks separately that the tiles agree
    // with it.
    Levels Open() const {
        Levels open;
        for (int k = 1; k <= 24; ++k)
            if (screen->IsUnlocked(k)) open.insert(k);
        return open;
    }
    // Returns the level's lock only while it is switched on, so null stands for a hidden lock and
    // not for a missing one. A tile without a "lock" child would break the lookup.
    Engine::GameObject* Lock(int k) const { return screen->levels[k - 1]->transform().Find("lock")->gameObject().activeSelf() ? &screen->levels[k - 1]->transform().Find("lock")->gameObject() : nullptr; }
    // Returns every level whose marker shows, so a marker left on from an earlier pick appears as
    // an extra number.
    std::vector<int> Markers() const {
        std::vector<int> on;
        for (int k = 1; k <= 24; ++k)
            if (screen->Select[k - 1]->activeSelf()) on.push_back(k);
        return on;
    }
};

// open is the complete expected set: each level not listed must be locked.
struct LockCase {
    const char* what;
    Screen screen;
    Levels open;
};

// LevelScreen is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LockTable : public LevelScreen, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTable, OpensExactlyTheLevelsTheRulesAllow) {
    const LockCase& c = GetParam();
    Show(c.screen);
    EXPECT_EQ(Open(), c.open);
    for (int k = 1; k <= 24; ++k) {
        Engine::GameObject* lock = Lock(k);
        const bool faceShows = screen->levels[k - 1]->targetGraphic->enabled();
        if (c.open.count(k)) {
            EXPECT_EQ(lock, nullptr) << "level " << k << ": an open level hides its lock";
            EXPECT_TRUE(faceShows) << "level " << k << ": an open level shows its button";
            continue;
        }
        // An assertion that ends the test, because the lock is dereferenced just below.
        ASSERT_NE(lock, nullptr) << "level " << k << ": a locked level shows its lock";
        EXPECT_FALSE(faceShows) << "level " << k << ": only the lock tile shows, none of the button round it";
        // With multipleLocks on and no image assigned, the expected sprite is null; with it off,
        // every locked level shows the one shared sprite.
        const auto expected = c.screen.multipleLocks ? perLevel[k - 1] : single;
        EXPECT_EQ(lock->GetComponent<Engine::Image>()->sprite, expected) << "level " << k;
    }
}

// Groups begin at 1, 9 and 17. An unlock count of n opens 1 to n. A stored key opens its group up
// to its own level, but only with the value 1 and not for a group's first level, so "level17"
// opens nothing. The current level does the same only while multipleLocks is on. In the last row
// the count gives 1 to 10 and "level18" adds 17 and 18. Test names allow only letters and digits,
// so a case is named by its index and not by its description.
INSTANTIATE_TEST_SUITE_P(
    Progress, LockTable,
    ::testing::Values(
        LockCase{"fresh profile, per-level lock images", {}, {1, 9, 17}},
        LockCase{"fresh profile, one lock image", {.multipleLocks = false}, {1}},
        LockCase{"three levels completed", {.levelUnlock = 4, .multipleLocks = false}, Range(1, 4)},
        LockCase{"key level12", {.multipleLocks = false, .keys = {{"level12", 1}}}, Range(9, 12, {1})},
        LockCase{"key level20", {.multipleLocks = false, .keys = {{"level20", 1}}}, Range(17, 20, {1})},
        LockCase{"keys that do not count", {.multipleLocks = false, .keys = {{"level12", 2}, {"level17", 1}, {"level9", 1}}}, {1}},
        LockCase{"current level 23 opens 17 up to it", {.levelUnlock = 2, .level = 23, .images = LockImages::None},
                 Range(17, 23, {1, 2})},
        LockCase{"current level 12 without lock images", {.level = 12, .images = LockImages::None}, Range(9, 12, {1})},
        LockCase{"current level counts only with per-level locks", {.level = 12, .multipleLocks = false}, {1}},
        LockCase{"only level 9 has a lock image", {.images = LockImages::OnlyLevel9}, {1, 9}},
        // Each group's last mission opens on the same rules as the others.
        LockCase{"key level16", {.multipleLocks = false, .keys = {{"level16", 1}}}, Range(9, 16, {1})},
        LockCase{"key level24", {.multipleLocks = false, .keys = {{"level24", 1}}}, Range(17, 24, {1})},
        LockCase{"current level 16 opens 9 up to it", {.level = 16, .images = LockImages::None}, Range(9, 16, {1})},
        LockCase{"current level 24 opens 17 up to it", {.level = 24, .images = LockImages::None}, Range(17, 24, {1})},
        LockCase{"everything unlocked", {.levelUnlock = 24, .multipleLocks = false}, Range(1, 24)},
        LockCase{"unlock order and keys together", {.levelUnlock = 10, .level = 5, .keys = {{"level18", 1}}},
                 Range(1, 10, Range(17, 18))}),
    [](const ::testing::TestParamInfo<LockCase>& info) { return fmt::format("Case{}", info.index); });

TEST_F(LevelScreen, APickShowsOnlyItsMarkerAndIsStoredAtOnce) {
    Show({.levelUnlock = 24});
    screen->levels[4]->Press();   // buttons call btnSelectLevel with their number in the scenes
    screen->btnSelectLevel(5);
    EXPECT_EQ(Markers(), std::vector<int>{5});
    EXPECT_TRUE(screen->startmission->activeSelf());
    // Read straight from the property store with 0 as the fallback, so a pick held only in memory
    // would not pass.
    EXPECT_EQ(PropertyManager::Instance()->PropertyService()->GetInt(Services::Property::IPropertyService::Key::Level, 0), 5);
    // A second pick without reopening the screen: the first marker has to go out as the new one
    // comes on.
    screen->btnSelectLevel(12);
    EXPECT_EQ(Markers(), std::vector<int>{12});
    EXPECT_EQ(Preferences::Instance()->Level(), 12);
}

TEST_F(LevelScreen, PlayShowsTheBusyIndicatorAndLoadsTheLoadingScreenAfterTwoSeconds) {
    Show({});
    screen->btnSelectLevel(1);
    screen->playbutton();
    EXPECT_FALSE(screen->startmission->GetComponent<Engine::Animation>()->enabled());
    EXPECT_TRUE(w->application().activityIndicatorShown());
    EXPECT_TRUE(w.log().Contains("AnalyticsManager LogEvent LevelSelection_playbutton"));
    // 1.95 s and then 2.05 s bracket the two-second wait. No scene was entered before, so the
    // active name is still empty at the first check.
    w.Step(1.95);
    EXPECT_EQ(w->activeScene(), "");
    w.Step(0.1);
    EXPECT_EQ(w->activeScene(), "LoadingScene");
    // The screen has gone with the scene change, so its pointer must not be used any more; only
    // the static members can be asked.
    EXPECT_EQ(LevelSelection::instance(), nullptr);
    EXPECT_EQ(LevelSelection::LastPick(), 1) << "the pick outlives its screen";
}

TEST_F(LevelScreen, BackReturnsToTheMainMenuAfterOneSecond) {
    Show({});
    EXPECT_EQ(LevelSelection::LastPick(), 0);
    screen->btn_back();
    EXPECT_TRUE(w->application().activityIndicatorShown());
    // 0.95 s and then 1.05 s bracket the one-second wait.
    w.Step(0.95);
    EXPECT_EQ(w->activeScene(), "");
    w.Step(0.1);
    EXPECT_EQ(w->activeScene(), "MainMenu");
}

TEST_F(LevelScreen, TheScreenStartsGameTimeAgainAndSelectLeveChoosesTheLastLevel) {
    // Stopped before the screen is built, so the 1.0 read afterwards can only have come from its
    // start.
    w->SetTimeScale(0.0);
    Show({});
    EXPECT_EQ(w->timeScale(), 1.0);
    screen->SelectLeve();
    EXPECT_EQ(Preferences::Instance()->Level(), 24);
}

} // namespace
