#include "level/GameManager.h"

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "hud/Indicator.h"
#include "hud/RadarSystem.h"
#include "level/LevelManager.h"
#include "level/Statistics.h"
#include "level/Timers.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cctype>

using Key = Services::Property::IPropertyService::Key;

namespace {
void Colour(const Engine::Ref<Engine::Image>& image, const Engine::Color& colour) {
    if (Engine::Image* i = image.get()) i->color = colour;
}
} // namespace

GameManager::GameManager() {
    Receive("btn_pause", &GameManager::btn_pause);
    Receive("btn_resume", &GameManager::btn_resume);
    Receive("btn_Next", &GameManager::btn_Next);
    Receive("btn_Replay", &GameManager::btn_Replay);
    Receive("btn_MainMenu", &GameManager::btn_MainMenu);
    Receive("btn_moreFun", &GameManager::btn_moreFun);
    Receive("SettingOn", &GameManager::SettingOn);
    Receive("SetingBack", &GameManager::SetingBack);
    Receive("ExitPanelOn", &GameManager::ExitPanelOn);
    Receive("ExitYes", &GameManager::ExitYes);
    Receive("ExitNo", &GameManager::ExitNo);
    Receive("WatchAddforCoin", &GameManager::WatchAddforCoin);
    Receive("WatchAddforBullets", &GameManager::WatchAddforBullets);
    Receive("WatchAddforMissiles", &GameManager::WatchAddforMissiles);
    Receive("LevelSkip", &GameManager::LevelSkip);
    Receive("GyroOn", &GameManager::GyroOn);
    Receive("GyroOff", &GameManager::GyroOff);
    Receive("SoundOn", &GameManager::SoundOn);
    Receive("SoundOff", &GameManager::SoundOff);
    Receive("ChangeSensitivity", &GameManager::ChangeSensitivity);
    Receive("ShowAdsNotAvailable", &GameManager::ShowAdsNotAvailable);
    Receive("ShowInternetNotAvailable", &GameManager::ShowInternetNotAvailable);
    Receive("BackFromAdsPanel", &GameManager::BackFromAdsPanel);
    Receive("GiveBullets", &GameManager::GiveBullets);
}

int GameManager::level() const {
    const Preferences* p = _preferences.get();
    return p ? p->Level() : 1;
}

int GameManager::levelCount() const {
    const LevelManager* levels = levelManager.get();
    return levels ? static_cast<int>(levels->Levels.size()) : 0;
}

void GameManager::LogEvent(std::string_view prefix) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEvent(std::string(prefix) + std::to_string(level()));
}

void GameManager::Start() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent("GameManager_Start");
    if (PropertyManager* owner = PropertyManager::Instance()) _propertyService = owner->SharedPropertyService();
    _preferences = Preferences::Instance();
    Engine::Time::SetTimeScale(1.0f);
    Engine::AudioListener::SetPause(false);
    if (!levelManager) levelManager = Object::FindObjectOfType<LevelManager>();
    const auto* store = _propertyService.get();
    ChangeSound(store ? store->GetBool(Key::SoundEnabled, false) : false);
    ChangeGyro(store ? store->GetBool(Key::GyroEnabled, false) : false);
}

void GameManager::OnEnable() {
    if (AdsController* ads = AdsController::Instance())
        _onVideoClosed = ads->OnRewardVideoClosed.Subscribe([self = Engine::Ref<GameManager>(this)] {
            if (GameManager* flow = self.get()) flow->_isShowAds = false;
        });
}

void GameManager::OnDisable() { _onVideoClosed.Reset(); }

void GameManager::btn_pause() {
    LogEvent("GameManager_btn_pause_");
    Engine::Time::SetTimeScale(0.0f);
    ShowPlayHud(false);
    SetActive(pnPause, true);
    SetActive(_adsObjects, true);
    if (AdsController* ads = AdsController::Instance()) ads->ShowBanner();
}

void GameManager::btn_resume() {
    LogEvent("GameManager_btn_resume_");
    Engine::Time::SetTimeScale(1.0f);
    ShowPlayHud(true);
    SetActive(pnPause, false);
    SetActive(_adsObjects, false);
    if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
}

void GameManager::btn_Next() {
    Preferences* p = _preferences.get();
    if (p && p->Level() < levelCount()) p->SetLevel(p->Level() + 1);
    LogEvent("GameManager_btn_Next_");
    StoreGroupKey(level());
    Engine::SceneManager::LoadScene("GamePlay");
}

void GameManager::StoreGroupKey(int next) {
    if ((next >= 10 && next <= 16) || (next >= 18 && next <= 24)) {
        Engine::PlayerPrefs::SetInt("level" + std::to_string(next), 1);
        Engine::PlayerPrefs::Save();
    }
}

void GameManager::btn_Replay() {
    LogEvent("GameManager_btn_Replay_");
    if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
    Engine::World* world = Engine::World::Current();
    if (world && world->HasScene("LoadingScene")) {
        Engine::SceneManager::LoadScene("LoadingScene");
    } else {
        Engine::Debug::Log("GameManager: no \"LoadingScene\" yet; replaying through \"GamePlay\" directly");
        Engine::SceneManager::LoadScene("GamePlay");
    }
}

void GameManager::btn_MainMenu() {
    LogEvent("GameManager_btn_MainMenu_");
    if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
    Engine::Time::SetTimeScale(1.0f);
    StartCoroutine(lateMenuGo(), "lateMenuGo");
}

Engine::Coroutine GameManager::lateMenuGo() {
    co_await Engine::WaitForSeconds(kMenuDelay);
    Engine::SceneManager::LoadScene("MainMenu");
}

void GameManager::SettingOn() {
    LogEvent("GameManager_SettingOn_");
    Engine::Time::SetTimeScale(0.0f);
    SetActive(settingPanel, true);
}

void GameManager::SetingBack() {
    LogEvent("GameManager_SetingBack_");
    if (AdsController* ads = AdsController::Instance()) ads->ShowAds();
    SetActive(settingPanel, false);
    Engine::Time::SetTimeScale(TimeScaleUnderneath(false));
}

void GameManager::ExitPanelOn() {
    Engine::Time::SetTimeScale(0.0f);
    SetActive(ExitPanel, true);
}

void GameManager::ExitYes() { Engine::Application::Quit(); }

void GameManager::ExitNo() {
    SetActive(ExitPanel, false);
    Engine::Time::SetTimeScale(TimeScaleUnderneath(true));
}

float GameManager::TimeScaleUnderneath(bool settingsCount) const {
    const auto showing = [](const ObjectRef& object) {
        const Engine::GameObject* g = object.get();
        return g && Engine::IsActiveSelf(*g);
    };
    const bool stopped = showing(pnPause) || (settingsCount && showing(settingPanel));
    return stopped ? 0.0f : 1.0f;
}

void GameManager::WatchAddforCoin() {
    LogEvent("GameManager_WatchAddforCoin_");
    ShowAds(AdsController::kWatchaddCoin);
}
void GameManager::WatchAddforBullets() {
    LogEvent("GameManager_WatchAddforBullets_");
    ShowAds(AdsController::kGiveBullets);
}
void GameManager::WatchAddforMissiles() {
    LogEvent("GameManager_WatchAddforMissiles_");
    ShowAds(AdsController::kTransferMissiles);
}
void GameManager::LevelSkip() {
    LogEvent("GameManager_LevelSkip_");
    ShowAds(AdsController::kSkipLevel);
}

void GameManager::ShowAds(const char* key) {
    if (!AdsManager::IsInternetConnection()) {
        SetActive(InternetNotAvailable, true);
        return;
    }
    Engine::PlayerPrefs::SetInt(key, 1);
    _isShowAds = true;
    AdsController* ads = AdsController::Instance();
    if (!ads || !ads->ShowRewardVideo()) {
        _isShowAds = false;
        Engine::PlayerPrefs::SetInt(key, 0);
        SetActive(AdsNotAvailable, true);
    }
    Engine::PlayerPrefs::Save();
}

void GameManager::SetGyro(bool on) {
    if (auto* store = _propertyService.get()) store->Set(Key::GyroEnabled, on);
    ChangeGyro(on);
}

void GameManager::SetSound(bool on) {
    if (auto* store = _propertyService.get()) store->Set(Key::SoundEnabled, on);
    ChangeSound(on);
}

void GameManager::ChangeSensitivity(float value) {
    if (auto* store = _propertyService.get()) store->Set(Key::Sensitivity, value);
}

void GameManager::ChangeSound(bool isOn) {
    SetActive(Music, isOn);
    Engine::AudioListener::SetVolume(isOn ? 1.0f : 0.0f);
    Colour(isOn ? musicBtnOff : musicBtnOn, kDimmedColour);
    Colour(isOn ? musicBtnOn : musicBtnOff, kShownColour);
}

void GameManager::ChangeGyro(bool isOn) {
    gyroSettings = isOn;
    Colour(isOn ? gyroBtnOff : gyroBtnOn, kDimmedColour);
    Colour(isOn ? gyroBtnOn : gyroBtnOff, kShownColour);
}

void GameManager::ShowAdsNotAvailable() { SetActive(AdsNotAvailable, true); }
void GameManager::ShowInternetNotAvailable() { SetActive(InternetNotAvailable, true); }
void GameManager::BackFromAdsPanel() {
    SetActive(AdsNotAvailable, false);
    SetActive(InternetNotAvailable, false);
}

void GameManager::GiveBullets(int value) {
    if (Preferences* p = _preferences.get()) p->AddBullets(value);
}

void GameManager::LevelComplete(bool isAds) {
    // The first outcome decides; a skip bought on the game-over panel still completes the mission.
    const bool skipAfterLoss = isAds && isOver && !isCompleted;
    if (isCompleted || (isOver && !skipAfterLoss)) {
        Engine::Debug::Log("GameManager: the mission has ended; a later completion changes nothing");
        return;
    }
    LogEvent("GameManager_LevelComplete_");
    isCompleted = true;
    completedByAdvert = isAds;
    Engine::Debug::Log("Level Complete Fun");
    if (skipAfterLoss) {
        StopCoroutine("waitGameOver");
        SetActive(pnGameOver, false);
    }
    StartCoroutine(waitlevelComplete(isAds), "waitlevelComplete");
}

Engine::Coroutine GameManager::waitlevelComplete(bool isAds) {
    Engine::Debug::Log("Level Complete");
    Preferences* p = _preferences.get();
    if (p && p->Level() == p->LevelUnlock() && p->LevelUnlock() < levelCount()) p->SetLevelUnlock(p->LevelUnlock() + 1);
    // The win is kept whether or not the player presses Next: level selection opens the next
    // mission of the second and third groups from these keys.
    if (level() < levelCount()) StoreGroupKey(level() + 1);
    ReplacePausePanel();
    ShowPlayHud(false);
    SetActive(pnLevelComplete, true);
    if (level() >= levelCount()) {
        SetActive(nextButton, false);
        SetActive(GameComp, true);
        SetActive(levelComp, false);
    }
    SetActive(_resultObjects, true);
    SetActive(_adsObjects, true);
    SetActive(levelSkipButton, false);   // nothing is left to skip
    if (!isAds)
        if (AdsController* ads = AdsController::Instance()) ads->ShowAds();
    co_await Engine::WaitForSeconds(kResultSilence);
    Engine::AudioListener::SetPause(true);
}

void GameManager::GameOver() { Lose(LossReason::None); }

void GameManager::Lose(LossReason reason) { Lose(reason, LossTextOf(reason)); }

void GameManager::Lose(LossReason reason, const std::string& why) {
    if (ended()) {
        Engine::Debug::Log("GameManager: the mission has ended; a later loss changes nothing");
        return;
    }
    LogEvent("GameManager_GameOver_");
    isOver = true;
    lossReason = reason;
    lossText = why;
    Engine::Debug::Log("Game Over Fun");
    Engine::Debug::Log("Mission lost: " + why);
    if (Engine::Text* text = lossReasonText.get()) text->text = why;
    StartCoroutine(waitGameOver(), "waitGameOver");
}

bool GameManager::FlyOn() {
    if (!isOver || isCompleted) return false;
    StopCoroutine("waitGameOver");
    isOver = false;
    lossReason = LossReason::None;
    lossText.clear();
    if (Timers* clock = Timers::instance.get()) clock->Resume();
    if (Statistics* hud = Statistics::instance.get()) hud->Unfreeze();
    SetActive(pnGameOver, false);
    SetActive(_resultObjects, false);
    SetActive(_adsObjects, false);
    ShowPlayHud(true);
    return true;
}

Engine::Coroutine GameManager::waitGameOver() {
    ReplacePausePanel();
    SetActive(pnGameOver, true);
    SetActive(_resultObjects, true);
    SetActive(_adsObjects, true);
    SetActive(levelSkipButton, true);
    ShowPlayHud(false);
    co_await Engine::WaitForSeconds(2.0f);
}

void GameManager::ReplacePausePanel() {
    const Engine::GameObject* pause = pnPause.get();
    if (!pause || !Engine::IsActiveSelf(*pause)) return;
    // An outcome reached from the pause panel (a skip) takes its place, as it would in flight.
    SetActive(pnPause, false);
    _pauseUnderBriefing = false;
    if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
    Engine::Time::SetTimeScale(1.0f);
}

std::string GameManager::LossTextOf(LossReason reason) {
    switch (reason) {
        case LossReason::ShotDown: return "Your jet was shot down";
        case LossReason::Crashed: return "Your jet crashed into the ground";
        case LossReason::TimeUp: return "Time ran out";
        case LossReason::OwnTargetDestroyed: return "One of your own targets was destroyed";
        case LossReason::None: break;
    }
    return "The mission was lost";
}

namespace {
std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}
} // namespace

std::string GameManager::OwnTargetLostText(const std::string& name, bool several) {
    return several ? "One of the " + name + "s was destroyed" : "The " + name + " was destroyed";
}

std::string GameManager::UnderAttackText(const std::string& name, bool several) {
    return Capitalised(several ? name + "s" : name) + " under attack";
}

void GameManager::ShowPlayHud(bool visible) {
    SetActive(pnGamePlay, visible);
    _playHudShown = visible;
    ShowFlightHud(visible && !BriefingShows());
}

bool GameManager::ShowFlightHud(bool visible) {
    LevelManager* levels = levelManager.get();
    Engine::GameObject* jet = levels ? levels->Player.get() : nullptr;
    if (!jet) return false;
    // The crosshair comes back as the jet's weapons set it up.
    const auto* weapons = Engine::ComponentOf<WeaponController>(*jet);
    const bool crosshair = visible && (!weapons || weapons->ShowCrosshair);
    for (Indicator* indicator : Engine::ComponentsInChildrenOf<Indicator>(*jet, true)) indicator->Show = visible;
    for (RadarSystem* radar : Engine::ComponentsInChildrenOf<RadarSystem>(*jet, true)) radar->Show = visible;
    for (WeaponLauncher* launcher : Engine::ComponentsInChildrenOf<WeaponLauncher>(*jet, true)) {
        launcher->ShowHUD = visible;
        launcher->ShowCrosshair = crosshair;
    }
    _flightHudShown = visible;
    return true;
}

bool GameManager::BriefingShows() const {
    const Engine::GameObject* briefing = briefingPanel.get();
    return briefing && Engine::IsActiveInHierarchy(*briefing);
}

// The briefing opens and closes by its own buttons; the game flow follows it before the GUI pass.
void GameManager::LateUpdate() {
    FollowBriefing();
    const bool wanted = _playHudShown && !BriefingShows();
    if (wanted != _flightHudShown) ShowFlightHud(wanted);
}

void GameManager::FollowBriefing() {
    const bool shows = BriefingShows();
    if (shows) {
        // Reopened from the pause panel: the briefing takes its place and gives it back on closing.
        if (const Engine::GameObject* pause = pnPause.get(); pause && Engine::IsActiveSelf(*pause)) {
            SetActive(pnPause, false);
            _pauseUnderBriefing = true;
        }
        if (Engine::Text* label = briefingButtonLabel.get()) label->text = _pauseUnderBriefing ? "BACK" : "FLY!";
        if (!ended()) Engine::Time::SetTimeScale(0.0f);
    } else if (_briefingShown || !_started) {
        if (_pauseUnderBriefing) {
            _pauseUnderBriefing = false;
            SetActive(pnPause, true);
        } else if (!ended()) {
            Engine::Time::SetTimeScale(TimeScaleUnderneath(true));
        }
        if (!_started)
            for (const ObjectRef& cue : startCue) SetActive(cue, true);
        _started = true;
    }
    _briefingShown = shows;
}

void GameManager::OnApplicationPause(bool paused) {
    // After an outcome the result panel stays as it is, and the briefing already holds the mission.
    if (paused && !_isShowAds && !ended() && !BriefingShows()) btn_pause();
    _isShowAds = false;
}
