#pragma once
// The mission scene's controller: its panels (play HUD, pause, level complete, game over, settings,
// exit prompt, the two advert notices), every button on them, pause and resume, the two outcomes
// and their result panels, unlocking the next level, Next / Replay / Main menu, the sound and tilt
// settings, and the rewarded-advert offers. The first outcome decides the panel; neither outcome
// changes the time scale, so the scene keeps running behind the result panel.

#include "combat/IGameOver.h"
#include "core/SingletonBehaviour.h"
#include "flight/PlayerController.h"
#include "monetization/ILevelCompletion.h"
#include "platform/math/Color.h"
#include "platform/runtime/Ref.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class Image;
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

    void ChangeSound(bool isOn);
    void ChangeGyro(bool isOn);

    void Start() override;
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
    Engine::Coroutine waitlevelComplete(bool isAds);
    Engine::Coroutine waitGameOver();
    Engine::Coroutine lateMenuGo();

    Engine::Ref<Preferences> _preferences;
    std::shared_ptr<Services::Property::IPropertyService> _propertyService;
    bool _isShowAds = false;
    bool _playHudShown = true;
    bool _flightHudShown = true;
};
