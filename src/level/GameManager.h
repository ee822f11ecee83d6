#pragma once
// The mission scene's controller: its panels (play HUD, pause, level complete, game over, settings,
// exit prompt, the two advert notices), every button on them, pause and resume, the two outcomes
// and their result panels, unlocking the next level, Next / Replay / Main menu, the sound and tilt
// settings, and the rewarded-advert offers. The first outcome decides: its panel, its figures and its
// one analytics event; later outcome calls change and log nothing, but for a skip bought after a
// loss, which completes the mission. Neither outcome stops the scene behind the result panel.
//
// The briefing holds the mission: while it shows, game time stands still as under the pause panel,
// and the start banner, its texts and the radio begin when it first closes.

#include "combat/IGameOver.h"
#include "core/SingletonBehaviour.h"
#include "flight/PlayerController.h"
#include "monetization/ILevelCompletion.h"
#include "monetization/Notification.h"
#include "platform/math/Color.h"
#include "platform/runtime/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Image;
class Text;
}
namespace Services::Property {
class IPropertyService;
}
class LevelManager;
class Preferences;

class GameManager : public SingletonBehaviour<GameManager>, public IGameOver, public ILevelCompletion {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;
    static inline const Engine::Color kShownColour{1, 1, 1, 1};
    static inline const Engine::Color kDimmedColour{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
    static constexpr float kMenuDelay = 0.5f;        // seconds before the main menu loads
    static constexpr float kResultSilence = 2.0f;    // seconds after the complete panel before all sound stops

    Engine::Ref<Engine::Image> gyroBtnOn, gyroBtnOff;
    Engine::Ref<Engine::Image> musicBtnOn, musicBtnOff;
    ObjectRef pnLevelComplete, pnGamePlay, pnGameOver, pnPause;
    ObjectRef nextButton;
    Engine::Ref<LevelManager> levelManager;
    bool isCompleted = false;
    bool isOver = false;
    bool completedByAdvert = false;   // the mission was skipped with a rewarded advert, not won
    ObjectRef levelComp, GameComp;
    ObjectRef settingPanel;
    ObjectRef Music;
    ObjectRef ExitPanel;
    ObjectRef AdsNotAvailable, InternetNotAvailable;
    ObjectRef _resultObjects, _adsObjects;
    // The mission's briefing: the jet's sights, markers and radar stay off while it shows, as they
    // would otherwise be drawn over its text.
    ObjectRef briefingPanel;
    // Its button's label: FLY! when it closes into flight, BACK when it returns to the pause panel.
    Engine::Ref<Engine::Text> briefingButtonLabel;
    // What shows when the briefing first closes: the start banner and its texts, the radio.
    std::vector<ObjectRef> startCue;
    // The advert offer that skips the mission: offered only where a skip still acts.
    ObjectRef levelSkipButton;
    // Why the mission was lost (None until it is, or while won), and the line the game-over panel shows.
    LossReason lossReason = LossReason::None;
    std::string lossText;
    Engine::Ref<Engine::Text> lossReasonText;
    // Tilt steering by gyroscope: one flag for the whole process, the one the player's controls read.
    static inline bool& gyroSettings = PlayerController::gyroSettings;

    GameManager();

    void btn_pause();
    void btn_resume();
    void btn_Next();
    void btn_Replay();
    void btn_MainMenu();
    void btn_moreFun() {}
    void SettingOn();
    void SetingBack();
    void ExitPanelOn();
    void ExitYes();
    void ExitNo();
    void WatchAddforCoin();
    void WatchAddforBullets();
    void WatchAddforMissiles();
    void LevelSkip();
    void GyroOn() { SetGyro(true); }
    void GyroOff() { SetGyro(false); }
    void SoundOn() { SetSound(true); }
    void SoundOff() { SetSound(false); }
    void ChangeSensitivity(float value);
    void ShowAdsNotAvailable();
    void ShowInternetNotAvailable();
    void BackFromAdsPanel();
    void GiveBullets(int value);
    void LevelComplete(bool isAds) override;
    void GameOver() override;
    void Lose(LossReason reason) override;
    // A loss with its own line (the player's own target, named by the mission data).
    void Lose(LossReason reason, const std::string& why);
    // The first outcome has come: the clock and the panels stay as it left them.
    bool ended() const { return isCompleted || isOver; }

    // The lines of an own target lost or under attack, from its name ("hangar") and whether the
    // mission has several of that name: "One of the hangars was destroyed", "Hangars under attack".
    static std::string OwnTargetLostText(const std::string& name, bool several);
    static std::string UnderAttackText(const std::string& name, bool several);
    static std::string LossTextOf(LossReason reason);
    // Takes a lost mission back from its failed panel to play (the diamond continue); false when
    // the mission is not lost, or already won.
    bool FlyOn();

    void ChangeSound(bool isOn);
    void ChangeGyro(bool isOn);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void LateUpdate() override;

    // The number of levels: the length of the level manager's Levels (24 in the game).
    int levelCount() const;

private:
    void LogEvent(std::string_view prefix);
    int level() const;
    void SetGyro(bool on);
    void SetSound(bool on);
    void ShowAds(const char* key);
    // The in-play HUD: its panel and the flight HUD the player's jet draws over the view (sights,
    // markers, radar, the weapon's crosshair), which would otherwise show through the pause and
    // result panels.
    void ShowPlayHud(bool visible);
    // The flight HUD alone; false when there is no jet yet to apply it to.
    bool ShowFlightHud(bool visible);
    bool BriefingShows() const;
    // The time scale of the panel a closing settings panel or exit prompt uncovers: stopped while
    // the pause panel (or, under the exit prompt, the settings panel) is still showing.
    float TimeScaleUnderneath(bool settingsCount) const;
    // The briefing opened or closed since the last frame: hold or release the mission.
    void FollowBriefing();
    // What Next stores for the level after `level` so that level selection opens it.
    static void StoreGroupKey(int next);
    // An outcome shown while the pause panel is open takes its place.
    void ReplacePausePanel();
    Engine::Coroutine waitlevelComplete(bool isAds);
    Engine::Coroutine waitGameOver();
    Engine::Coroutine lateMenuGo();

    Engine::Ref<Preferences> _preferences;
    std::shared_ptr<Services::Property::IPropertyService> _propertyService;
    bool _isShowAds = false;
    Notification::Subscription _onVideoClosed;
    bool _playHudShown = true;
    bool _flightHudShown = true;
    bool _briefingShown = false;
    bool _pauseUnderBriefing = false;
    bool _started = false;   // the briefing has closed once: the start cue has run
};
