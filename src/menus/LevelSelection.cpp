/*
 * Works out which levels are open from the profile, the stored keys and the lock images, sets the
 * buttons to match, and handles the pick and the two ways out. The lock pass runs once, in Start,
 * so progress stored later shows only when the screen starts again. A pick goes straight into the
 * profile, whose Level the lock rules read in turn. Both exits show the busy indicator and change
 * scene from a coroutine that waits in game time.
 */
#include "menus/LevelSelection.h"

#include "core/Preferences.h"
#include "monetization/AnalyticsManager.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

#include <fmt/format.h>

namespace {
constexpr int kSecondGroupFirst = 9;
constexpr int kSecondGroupLast = 16;
constexpr int kThirdGroupFirst = 17;
constexpr float kLoadingDelay = 2.0f;   // seconds of game time before the loading screen
constexpr float kBackDelay = 1.0f;
} // namespace

LevelSelection::LevelSelection() {
    Receive("btnSelectLevel", &LevelSelection::btnSelectLevel);
    Receive("playbutton", &LevelSelection::playbutton);
    Receive("btn_back", &LevelSelection::btn_back);
    Receive("SelectLeve", &LevelSelection::SelectLeve);
}

// While the screen lives its own field answers, so a change made straight to `mylevelselect` is
// seen too; afterwards the static copy does.
std::optional<int32_t> LevelSelection::LastPick() {
    if (LevelSelection* live = _instance.get()) return live->mylevelselect;
    return _lastPick;
}

void LevelSelection::Start() {
    _instance = this;
    // Makes LastPick non-empty even before a button is pressed. The default 0 lies in no mission
    // group, so the menu then shows no play button.
    _lastPick = mylevelselect;
    _selectList.assign(Select.begin(), Select.end());
    Engine::Time::SetTimeScale(1.0f);
    LockPass();
}

// Levels are only ever opened here, never closed, so the order of the rules does not matter.
// Without a profile both numbers count as 1, which opens level 1 alone before the other rules.
std::array<bool, LevelSelection::kLevelCount> LevelSelection::OpenLevels(const LockImages& images) {
    const Preferences* profile = Preferences::Instance();
    const int32_t unlocked = profile ? profile->LevelUnlock() : 1;
    const int32_t level = profile ? profile->Level() : 1;
    std::array<bool, kLevelCount> open{};
    const auto openRange = [&](int from, int to) {
        for (int k = from; k <= to; ++k) open[static_cast<size_t>(k - 1)] = true;
    };
    // The group rules run after every locked level; once is the same, as they only open.
    bool anyLocked = false;
    for (int k = 1; k <= kLevelCount; ++k) {
        if (k <= unlocked) open[static_cast<size_t>(k - 1)] = true;
        else anyLocked = true;
    }
    // With LevelUnlock 3, Level 12 and lock images in use, levels 1..3 and 9..12 open while 4..8
    // stay locked. The comparisons are strict: Level 9 opens nothing here by itself, level 9 then
    // needing its image assigned; 17 works the same way.
    if (anyLocked && images.multipleLocks) {
        if (images.level9Assigned) openRange(kSecondGroupFirst, kSecondGroupFirst);
        if (level > kSecondGroupFirst && level <= kSecondGroupLast) openRange(kSecondGroupFirst, level);
        if (images.level17Assigned) openRange(kThirdGroupFirst, kThirdGroupFirst);
        if (level > kThirdGroupFirst && level <= kLevelCount) openRange(kThirdGroupFirst, level);
    }
    // These keys count with or without per-button lock images. "level12" set to 1 opens 9..12, and
    // "level20" opens 17..20. No key is read for 9 or 17, the groups' first levels.
    for (int key = kSecondGroupFirst + 1; key <= kLevelCount; ++key) {
        if (key == kThirdGroupFirst) continue;
        if (Engine::PlayerPrefs::GetInt(fmt::format("level{}", key), 0) != 1) continue;
        openRange(key <= kSecondGroupLast ? kSecondGroupFirst : kThirdGroupFirst, key);
    }
    return open;
}

void LevelSelection::LockPass() {
    // The size test comes first, so a list too short to reach level k counts as unassigned instead
    // of being read past its end.
    const auto assigned = [&](int k) {
        return static_cast<size_t>(k - 1) < multipleLockSprite.size() && multipleLockSprite[k - 1] != nullptr;
    };
    const auto open = OpenLevels({multipleLocks, assigned(kSecondGroupFirst), assigned(kThirdGroupFirst)});
    for (int k = 1; k <= kLevelCount; ++k) {
        if (open[static_cast<size_t>(k - 1)]) Unlock(k);
        else Lock(k);
    }
}

// Indexes `levels` unchecked: callers must have tested the range first, as Lock and Unlock do.
Engine::GameObject* LevelSelection::LockOverlay(int level) const {
    Engine::Button* button = levels[level - 1].get();
    if (!button) return nullptr;
    Engine::Transform* lock = button->transform().Find("lock");
    return lock ? &lock->gameObject() : nullptr;
}

// The cast turns level 0 into a huge index, so one test rejects both ends of the range. Only the
// overlay's picture is set, not whether it is active; a list too short for this level falls back
// to `lockSprite`.
void LevelSelection::Lock(int level) {
    if (static_cast<size_t>(level - 1) >= levels.size()) return;
    Engine::Button* button = levels[level - 1].get();
    if (!button) return;
    button->SetEnabled(false);
    if (Engine::Graphic* face = button->targetGraphic.get()) face->SetEnabled(false);
    if (Engine::GameObject* lock = LockOverlay(level))
        if (auto* image = Engine::ComponentOf<Engine::Image>(*lock))
            image->sprite = multipleLocks && static_cast<size_t>(level - 1) < multipleLockSprite.size()
                                ? multipleLockSprite[level - 1]
                                : lockSprite;
}

void LevelSelection::Unlock(int level) {
    if (static_cast<size_t>(level - 1) >= levels.size()) return;
    Engine::Button* button = levels[level - 1].get();
    if (!button) return;
    button->SetEnabled(true);
    if (Engine::Graphic* face = button->targetGraphic.get()) face->SetEnabled(true);
    if (Engine::GameObject* lock = LockOverlay(level)) Engine::SetActive(*lock, false);
}

// Reads the state the lock pass left on the button, so the answer holds only once Start has run.
bool LevelSelection::IsUnlocked(int level) const {
    if (static_cast<size_t>(level - 1) >= levels.size()) return false;
    const Engine::Button* button = levels[level - 1].get();
    return button && button->enabled();
}

void LevelSelection::btnSelectLevel(int32_t levelNum) {
    Engine::SetActive(startmission, true);
    mylevelselect = levelNum;
    _lastPick = levelNum;
    if (Preferences* profile = Preferences::Instance()) profile->SetLevel(levelNum);
    // Element j marks level j + 1, so picking 5 turns on element 4 and turns the others off.
    for (size_t j = 0; j < _selectList.size(); ++j)
        Engine::SetActive(_selectList[j], static_cast<int32_t>(j) + 1 == levelNum);
}

void LevelSelection::playbutton() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("LevelSelection_playbutton");
    if (Engine::GameObject* element = startmission.get())
        if (auto* animation = Engine::ComponentOf<Engine::Animation>(*element)) animation->SetEnabled(false);
    startDialog();
    StartCoroutine(LoadLoading(), "LoadLoading");
}

void LevelSelection::btn_back() {
    startDialog();
    StartCoroutine(Backtomenu(), "Backtomenu");
}

void LevelSelection::SelectLeve() {
    if (Preferences* profile = Preferences::Instance()) profile->SetLevel(kLevelCount);
}

void LevelSelection::startDialog() { Engine::Application::StartActivityIndicator(); }

Engine::Coroutine LevelSelection::LoadLoading() {
    co_await Engine::WaitForSeconds(kLoadingDelay);
    Engine::SceneManager::LoadScene("LoadingScene");
}

Engine::Coroutine LevelSelection::Backtomenu() {
    co_await Engine::WaitForSeconds(kBackDelay);
    Engine::SceneManager::LoadScene("MainMenu");
}
