#pragma once
// The level-selection screen: 24 level buttons in three mission groups of eight, locked or open by
// the progress rules, a marker on the level picked, and Play through the loading screen.
//
// A level k is open when k <= LevelUnlock; levels 9..16 and 17..24 also open through the per-level
// keys "level10".."level16" and "level18".."level24" (a key N opens its group's first level up to
// N), and, with per-button lock images, through the current Level (its group's first level up to
// it) and through the group's first level having its lock image assigned.
//
// The main menu reads the pick after this screen has gone (its mission-group panels show their play
// button when the pick lies in the group), so the pick of the last screen that started is kept for
// the whole run.

#include "platform/render/Sprite.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Button.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LevelSelection : public Engine::Component {
public:
    static constexpr int kLevelCount = 24;

    // Element k - 1 is the button of level k; each has a child "lock" with the lock overlay image.
    // A locked button's own face (its target graphic) is hidden, so only the lock tile shows.
    std::vector<Engine::Ref<Engine::Button>> levels;
    std::shared_ptr<Engine::Sprite> lockSprite;
    bool multipleLocks = false;
    std::vector<std::shared_ptr<Engine::Sprite>> multipleLockSprite;   // element k - 1: level k's lock image
    Engine::Ref<Engine::GameObject> startmission;
    int32_t mylevelselect = 0;
    // Select1 .. Select24: the marker of each level.
    std::array<Engine::Ref<Engine::GameObject>, kLevelCount> Select;

    // The last LevelSelection that started, while its scene is up.
    static LevelSelection* instance() { return _instance.get(); }
    // The pick of the last LevelSelection that started in this run, also once its scene has gone;
    // empty when none has started.
    static std::optional<int32_t> LastPick();
    // Forgets the kept pick, as a new run of the game starts without one.
    static void ForgetLastPick() { _lastPick.reset(); }

    LevelSelection();
    void Start() override;

    void btnSelectLevel(int32_t levelNum);
    void playbutton();
    void btn_back();
    void SelectLeve();
    // Shows the platform's large busy indicator; the splash screen calls it too.
    static void startDialog();

    bool IsUnlocked(int level) const;

    // What opens levels besides the stored progress: the screen's lock images.
    struct LockImages {
        bool multipleLocks = false;
        bool level9Assigned = false;    // multipleLockSprite[8]
        bool level17Assigned = false;   // multipleLockSprite[16]
    };
    // The levels the lock pass opens over the stored progress (the profile's LevelUnlock and Level,
    // the per-level keys): element k - 1 is level k. The main menu counts its groups with it.
    static std::array<bool, kLevelCount> OpenLevels(const LockImages& images);

private:
    void LockPass();
    void Lock(int level);
    void Unlock(int level);
    Engine::GameObject* LockOverlay(int level) const;
    Engine::Coroutine LoadLoading();
    Engine::Coroutine Backtomenu();

    std::vector<Engine::Ref<Engine::GameObject>> _selectList;

    inline static Engine::Ref<LevelSelection> _instance;
    inline static std::optional<int32_t> _lastPick;
};
