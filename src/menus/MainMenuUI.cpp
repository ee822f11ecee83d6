/*
 * Runs the main menu as panels switched on and off by named handlers, with scene changes made from
 * delayed coroutines. Start applies the stored settings to the slider, the buttons and the
 * listener; the setting handlers later write the store and refresh the view through the same
 * helpers. The settings and exit panels stop game time while open, which also holds back a scene
 * change already waiting. Reward adverts go through ShowAds, which raises `_isShowAds` so that the
 * pause an advert causes does not open the settings.
 */
#include "menus/MainMenuUI.h"

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "level/TrainingFlight.h"
#include "menus/LevelSelection.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/input/Input.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/property/SettingRange.h"

#include <fmt/format.h>

using Engine::GameObject;
using Key = Services::Property::IPropertyService::Key;

namespace {

constexpr float kLevelSelectionDelay = 2.0f;   // seconds of game time before level selection (or the flight school)
constexpr int kRateUsEvery = 8;
constexpr const char* kTrainingScene = "Training";
constexpr const char* kTrainingDoneKey = TrainingFlight::kDoneKey;
constexpr const char* kTrainingOfferedKey = TrainingFlight::kOfferedKey;
const Engine::Color kFull{1.0f, 1.0f, 1.0f, 1.0f};
const Engine::Color kDimmed{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};

// Asks about the whole hierarchy, so a panel under a hidden parent counts as closed, and so does
// an unset one.
bool IsActive(const Engine::Ref<GameObject>& object) {
    const GameObject* g = object.get();
    return g && Engine::IsActiveInHierarchy(*g);
}

// The first image is the choice in force; callers swap the arguments to show the opposite state.
void Colour(const Engine::Ref<Engine::Image>& current, const Engine::Ref<Engine::Image>& other) {
    if (Engine::Image* i = current.get()) i->color = kFull;
    if (Engine::Image* i = other.get()) i->color = kDimmed;
}

} // namespace

MainMenuUI::MainMenuUI() {
    Receive("btn_Play", &MainMenuUI::btn_Play);
    Receive("btn_More_Fun", &MainMenuUI::btn_More_Fun);
    Receive("btn_rate_Now", &MainMenuUI::btn_rate_Now);
    Receive("PlaySound", &MainMenuUI::PlaySound);
    Receive("BacktoMenu", &MainMenuUI::BacktoMenu);
    Receive("JetSelec", &MainMenuUI::JetSelec);
    Receive("Bullets_Pane", &MainMenuUI::Bullets_Pane);
    Receive("Diamond_Pane", &MainMenuUI::Diamond_Pane);
    Receive("Coin_Pane", &MainMenuUI::Coin_Pane);
    Receive("Missiles_Pane", &MainMenuUI::Missiles_Pane);
    Receive("ShowMiss1", &MainMenuUI::ShowMiss1);
    Receive("ShowMiss2", &MainMenuUI::ShowMiss2);
    Receive("ShowMiss3", &MainMenuUI::ShowMiss3);
    Receive("SettingOn", &MainMenuUI::SettingOn);
    Receive("SetingBack", &MainMenuUI::SetingBack);
    Receive("ExitPanelOn", &MainMenuUI::ExitPanelOn);
    Receive("ExitYes", &MainMenuUI::ExitYes);
    Receive("ExitNo", &MainMenuUI::ExitNo);
    Receive("ForwarePlaneCheck", &MainMenuUI::ForwarePlaneCheck);
    Receive("BackwardPlaneCheck", &MainMenuUI::BackwardPlaneCheck);
    Receive("PlayMusic", &MainMenuUI::PlayMusic);
    Receive("StopMusic", &MainMenuUI::StopMusic);
    Receive("OnGyro", &MainMenuUI::OnGyro);
    Receive("OffGyro", &MainMenuUI::OffGyro);
    // OnEnable hooks the slider up by this same string, so the two spellings must change together.
    Receive("ChangeSensitivity", &MainMenuUI::ChangeSensitivity);
    Receive("WatchAddforBullets", &MainMenuUI::WatchAddforBullets);
    Receive("WatchAddforDiamond", &MainMenuUI::WatchAddforDiamond);
    Receive("WatchAddforCoin", &MainMenuUI::WatchAddforCoin);
    Receive("WatchAddforMissiles", &MainMenuUI::WatchAddforMissiles);
    Receive("ShowAdsNotAvailable", &MainMenuUI::ShowAdsNotAvailable);
    Receive("ShowInternetNotAvailabe", &MainMenuUI::ShowInternetNotAvailabe);
    Receive("BackFromAdsPanel", &MainMenuUI::BackFromAdsPanel);
    Receive("btn_FlightSchool", &MainMenuUI::btn_FlightSchool);
    Receive("TrainingFlyIt", &MainMenuUI::TrainingFlyIt);
    Receive("TrainingLater", &MainMenuUI::TrainingLater);
}

void MainMenuUI::Start() {
    if (PropertyManager* manager = PropertyManager::Instance()) _propertyService = manager->SharedPropertyService();
    if (!_propertyService) Engine::Debug::LogWarning("MainMenuUI: no property store; settings are not kept");
    auto* source = AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    source->ducksMusic = true;   // the menu music steps back under a click
    srcBtnClick = source;

    Engine::AudioListener::SetPause(false);
    // The scene-change coroutines wait in game time; a scale of zero carried into the menu would
    // keep them from ever ending.
    Engine::Time::SetTimeScale(1.0f);

    if (Preferences* profile = Preferences::Instance()) {
        // Counts menu starts in the profile; at 8, 16, 24 and so on the only effect is a log line.
        profile->SetRateUs(profile->RateUs() + 1);
        Engine::Debug::Log(fmt::format("{}", profile->RateUs()));
        if (profile->RateUs() % kRateUsEvery == 0) Engine::Debug::Log("in rateus");
    }

    SetActive(Plane1, true);
    SetActive(whiteHole1, true);
    SetActive(BlackHole1, true);
    SetActive(InfoPanel1, true);
    SetActive(InfoPanel2, false);
    SetActive(InfoPanel3, false);
    SetActive(_backButton, false);

    // 1 serves both as the fallback handed to the store and as the value when there is no store.
    const float sensitivity = _propertyService ? Services::Property::GetSetting(*_propertyService, Key::Sensitivity, 1.0f,
                                                                             Services::Property::Settings::kSensitivity)
                                            : 1.0f;
    if (Engine::Slider* slider = _sensitivitySlider.get()) slider->SetValue(sensitivity);

    // Without a store both read as off, so the listener's volume goes to 0 and the gyro shows as
    // off.
    ChangeSound(_propertyService && _propertyService->GetBool(Key::SoundEnabled, false));
    ChangeGyro(_propertyService && _propertyService->GetBool(Key::GyroEnabled, false));

    if (AdsController* ads = AdsController::Instance()) ads->ShowFullAdsOneTimeInGame();
}

void MainMenuUI::OnEnable() {
    if (Engine::Slider* slider = _sensitivitySlider.get())
        _sliderListener = slider->onValueChanged.AddHandler(this, "ChangeSensitivity");
    // An advert drawn inside the game takes no focus: once it closes, a focus loss is the player's.
    if (AdsController* ads = AdsController::Instance())
        _onVideoClosed = ads->OnRewardVideoClosed.Subscribe([self = Engine::Ref<MainMenuUI>(this)] {
            // The callback holds a Ref and tests it, not a bare `this`, so a call that comes after
            // the menu has gone does nothing.
            if (MainMenuUI* menu = self.get()) menu->_isShowAds = false;
        });
}

// Undoes both subscriptions of OnEnable, so switching the menu off and on again does not leave a
// handler registered twice.
void MainMenuUI::OnDisable() {
    if (Engine::Slider* slider = _sensitivitySlider.get()) slider->onValueChanged.RemoveListener(_sliderListener);
    _sliderListener = 0;
    _onVideoClosed.Reset();
}

void MainMenuUI::Update() {
    // The phone's back key (Escape on the desktop) closes what is on top, or asks to quit.
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    PlaySound();
    Back();
}

// The order is from the topmost panel down, and each press closes one layer. With the no-advert
// notice over the bullets pane, the first press closes the notice, the second returns to the menu
// and the third asks whether to quit. `_backButton` being active is what tells that a sub-pane is
// open, so a new pane must turn it on to be closed from here.
void MainMenuUI::Back() {
    if (IsActive(AdsNotAvailable) || IsActive(InternetNotAvailabe)) BackFromAdsPanel();
    else if (IsActive(TrainingOffer)) CloseTrainingOffer();
    else if (IsActive(ExitPanel)) ExitNo();
    else if (IsActive(settingPanel)) SetingBack();
    else if (IsActive(_backButton)) BacktoMenu();
    else ExitPanelOn();
}

// The flag covers a single call: any pause or resume clears it. An advert's pause is let through
// without the settings, and the next pause opens them unless ShowAds has raised the flag again.
void MainMenuUI::OnApplicationPause(bool paused) {
    if (paused && !_isShowAds) SettingOn();
    _isShowAds = false;
}

void MainMenuUI::LogEvent(const char* name) const {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogEvent(name);
}

void MainMenuUI::btn_Play() {
    LogEvent("MainMenuUI_btn_Play");
    PlaySound();
    // The offer shows over PLAY's usual two seconds; level selection waits for its answer.
    if (TrainingOfferDue()) SetActive(TrainingOffer, true);
    // CloseTrainingOffer stops this coroutine by its name, so the string must match there.
    StartCoroutine(GotoPlay(), "GotoPlay");
}

// The delay runs in full before the offer is looked at. LATER pressed after one second still
// leaves one second to wait; pressed after five, level selection loads on the next frame or so.
Engine::Coroutine MainMenuUI::GotoPlay() {
    co_await Engine::WaitForSeconds(kLevelSelectionDelay);
    while (IsActive(TrainingOffer)) co_await Engine::WaitForNextFrame{};
    Engine::SceneManager::LoadScene("LevelSelection");
}

// Takes the name by value because the coroutine outlives the call: callers pass a temporary
// string, and a reference to it would dangle after the wait.
Engine::Coroutine MainMenuUI::GotoScene(std::string scene) {
    co_await Engine::WaitForSeconds(kLevelSelectionDelay);
    Engine::SceneManager::LoadScene(scene);
}

void MainMenuUI::btn_More_Fun() {
    LogEvent("MainMenuUI_btn_More_Fun");
    PlaySound();
    Engine::Application::OpenURL(DeveloperPageUrl);
}

void MainMenuUI::btn_rate_Now() {
    LogEvent("MainMenuUI_btn_rate_Now");
    PlaySound();
    Engine::Application::OpenURL(GamePageUrl);
}

void MainMenuUI::PlaySound() {
    Engine::AudioSource* source = srcBtnClick.get();
    if (!source) return;
    source->clip = BtnClickClip;
    source->Play();
}

// Resets every sub-pane whichever one is open, so callers need not know where they came from. The
// settings, exit, offer and advert panels are not touched; each has its own way of closing.
void MainMenuUI::BacktoMenu() {
    SetActive(TrackPad, true);
    for (auto* panel : {&BulletsPanel, &DiamondPanel, &CoinPanel, &MissilesPanel}) SetActive(*panel, false);
    SetActive(MainMenuPanel, true);
    for (auto* panel : {&Missions1, &Missions2, &Missions3}) SetActive(*panel, false);
    SetActive(JetSelection, false);
    SetActive(PlayButton, false);
    SetActive(_backButton, false);
}

void MainMenuUI::JetSelec() {
    LogEvent("MainMenuUI_JetSelec");
    // The menu panel stays hidden until BacktoMenu shows it again, which the back button turned on
    // below leads to.
    SetActive(MainMenuPanel, false);
    SetActive(JetSelection, true);
    SetActive(_backButton, true);
}

// BacktoMenu has to come first: it closes the other panes, but it also turns the track pad on and
// the back button off, which the lines after it reverse. Going straight from one shop pane to
// another therefore leaves just the new one open.
void MainMenuUI::ShopPane(GameObjectRef& panel) {
    BacktoMenu();
    SetActive(TrackPad, false);
    SetActive(panel, true);
    SetActive(_backButton, true);
}

void MainMenuUI::Bullets_Pane() {
    LogEvent("MainMenuUI_Bullets_Pane");
    ShopPane(BulletsPanel);
}

void MainMenuUI::Diamond_Pane() { ShopPane(DiamondPanel); }

void MainMenuUI::Coin_Pane() {
    LogEvent("MainMenuUI_Coin_Pane");
    ShopPane(CoinPanel);
}

void MainMenuUI::Missiles_Pane() {
    LogEvent("MainMenuUI_Missiles_Pane");
    ShopPane(MissilesPanel);
}

void MainMenuUI::ShowMiss1() {
    LogEvent("MainMenuUI_ShowMiss1");
    SetActive(Missions1, true);
    SetActive(_backButton, true);
    // The ranges passed by the three ShowMiss handlers are the level-selection screen's groups of
    // eight and must stay in step with them.
    ChangeStartButton(1, 8);
}

void MainMenuUI::ShowMiss2() {
    LogEvent("MainMenuUI_ShowMiss2");
    SetActive(Missions2, true);
    SetActive(_backButton, true);
    ChangeStartButton(9, 16);
}

void MainMenuUI::ShowMiss3() {
    LogEvent("MainMenuUI_ShowMiss3");
    SetActive(Missions3, true);
    SetActive(_backButton, true);
    ChangeStartButton(17, 24);
}

void MainMenuUI::ChangeStartButton(int32_t levelMin, int32_t levelMax) {
    // The level-selection screen has gone by now; its last pick is kept for the run.
    const std::optional<int32_t> pick = LevelSelection::LastPick();
    if (!pick) return;
    if (*pick >= levelMin && *pick <= levelMax) SetActive(PlayButton, true);
}

// Also reached from OnApplicationPause, so it can open over whatever the menu is showing. With
// game time at zero, a PLAY already pressed waits until the panel is closed.
void MainMenuUI::SettingOn() {
    LogEvent("MainMenuUI_SettingOn");
    Engine::Time::SetTimeScale(0.0f);
    SetActive(settingPanel, true);
    if (AdsController* ads = AdsController::Instance()) ads->ShowBanner();
}

// Has to put the scale back to 1, or the delayed scene changes would stay frozen after the panel
// has gone.
void MainMenuUI::SetingBack() {
    Engine::Time::SetTimeScale(1.0f);
    SetActive(settingPanel, false);
    if (AdsController* ads = AdsController::Instance()) ads->HideBanner();
}

// Stops game time as the settings do; ExitNo starts it again.
void MainMenuUI::ExitPanelOn() {
    Engine::Time::SetTimeScale(0.0f);
    SetActive(ExitPanel, true);
}

void MainMenuUI::ExitYes() { Engine::Application::Quit(); }

void MainMenuUI::ExitNo() {
    Engine::Time::SetTimeScale(1.0f);
    SetActive(ExitPanel, false);
}

// Stops at the last jet instead of wrapping round: from 3, a step of 1 gives 4, which is cut back
// to 3.
void MainMenuUI::ForwarePlaneCheck(int32_t value) {
    numbers += value;
    if (numbers >= 3) numbers = 3;
    Engine::Debug::Log(fmt::format("{}", numbers));
    ShowJet(numbers);
}

// The log line comes before the lower limit is applied, so stepping back from jet 1 logs 0 while
// jet 1 stays on show.
void MainMenuUI::BackwardPlaneCheck(int32_t value) {
    numbers -= value;
    Engine::Debug::Log(fmt::format("{}", numbers));
    if (numbers <= 1) numbers = 1;
    ShowJet(numbers);
}

// Jets are numbered from 1. A number outside 1..3 leaves the present jet on screen, and otherwise
// exactly one plane, hole and info panel set is shown. This changes the display alone and stores
// no choice.
void MainMenuUI::ShowJet(int32_t n) {
    if (n < 1 || n > 3) return;
    const std::array<GameObjectRef*, 3> planes{&Plane1, &Plane2, &Plane3};
    const std::array<GameObjectRef*, 3> holes{&BlackHole1, &BlackHole2, &BlackHole3};
    const std::array<GameObjectRef*, 3> infos{&InfoPanel1, &InfoPanel2, &InfoPanel3};
    for (int i = 0; i < 3; ++i) {
        const bool shown = i + 1 == n;
        SetActive(*planes[i], shown);
        SetActive(*holes[i], shown);
        SetActive(*infos[i], shown);
    }
}

// The change is applied even when there is no store; it is then just not kept. The other sound and
// gyro handlers work alike.
void MainMenuUI::PlayMusic() {
    if (_propertyService) _propertyService->Set(Key::SoundEnabled, true);
    ChangeSound(true);
}

void MainMenuUI::StopMusic() {
    if (_propertyService) _propertyService->Set(Key::SoundEnabled, false);
    ChangeSound(false);
}

void MainMenuUI::OnGyro() {
    if (_propertyService) _propertyService->Set(Key::GyroEnabled, true);
    ChangeGyro(true);
}

void MainMenuUI::OffGyro() {
    if (_propertyService) _propertyService->Set(Key::GyroEnabled, false);
    ChangeGyro(false);
}

// Mutes the listener as a whole, not the music alone, so the button click goes silent too.
void MainMenuUI::ChangeSound(bool isOn) {
    Engine::AudioListener::SetVolume(isOn ? 1.0f : 0.0f);
    if (isOn) Colour(musicBtnOn, musicBtnOff);
    else Colour(musicBtnOff, musicBtnOn);
}

// Changes only how the buttons look; OnGyro and OffGyro write the setting itself.
void MainMenuUI::ChangeGyro(bool isOn) {
    if (isOn) Colour(gyroBtnOn, gyroBtnOff);
    else Colour(gyroBtnOff, gyroBtnOn);
}

// Runs on each slider change and only stores the value, which Start reads back the next time the
// menu opens.
void MainMenuUI::ChangeSensitivity(float value) {
    if (_propertyService) _propertyService->Set(Key::Sensitivity, value);
}

void MainMenuUI::WatchAddforBullets() {
    LogEvent("MainMenuUI_WatchAddforBullets");
    ShowAds(AdsController::kGiveBullets);
}

void MainMenuUI::WatchAddforDiamond() { ShowAds(AdsController::kGiveDiamond); }

void MainMenuUI::WatchAddforCoin() {
    LogEvent("MainMenuUI_WatchAddforCoin");
    ShowAds(AdsController::kWatchaddCoin);
}

void MainMenuUI::WatchAddforMissiles() {
    LogEvent("MainMenuUI_WatchAddforMissiles");
    ShowAds(AdsController::kTransferMissiles);
}

// The connection is tested before anything is written, so that early return has nothing to undo.
// The key marks which reward the advert is for.
void MainMenuUI::ShowAds(const char* key) {
    if (!AdsManager::IsInternetConnection()) {
        ShowInternetNotAvailabe();
        return;
    }
    Engine::PlayerPrefs::SetInt(key, 1);
    // Saved before the advert opens, so the mark is kept even if the game is closed while it
    // plays.
    Engine::PlayerPrefs::Save();
    // Raised before the call because showing the advert may itself pause the game, and
    // OnApplicationPause must already find the flag set.
    _isShowAds = true;
    AdsController* ads = AdsController::Instance();
    // No controller and a refused advert end the same way: the flag and the key are both put back,
    // so no reward stays marked for an advert that did not run and the next focus loss opens the
    // settings as usual.
    if (!ads || !ads->ShowRewardVideo()) {
        _isShowAds = false;
        Engine::PlayerPrefs::SetInt(key, 0);
        Engine::PlayerPrefs::Save();
        ShowAdsNotAvailable();
    }
}

void MainMenuUI::ShowAdsNotAvailable() { SetActive(AdsNotAvailable, true); }

void MainMenuUI::ShowInternetNotAvailabe() { SetActive(InternetNotAvailabe, true); }

void MainMenuUI::BackFromAdsPanel() {
    SetActive(AdsNotAvailable, false);
    SetActive(InternetNotAvailabe, false);
}

// Only the presence of a key counts, not its value. A missing profile is treated as a new player,
// while Level 2 or LevelUnlock 2 is enough to rule the offer out.
bool MainMenuUI::TrainingOfferDue() {
    if (Engine::PlayerPrefs::HasKey(kTrainingDoneKey) || Engine::PlayerPrefs::HasKey(kTrainingOfferedKey)) return false;
    const Preferences* profile = Preferences::Instance();
    return !profile || (profile->Level() <= 1 && profile->LevelUnlock() <= 1);
}

bool MainMenuUI::trainingOfferShows() const { return IsActive(TrainingOffer); }

void MainMenuUI::btn_FlightSchool() {
    LogEvent("MainMenuUI_btn_FlightSchool");
    // Leaves the offer's key alone, so going in by this button does not count as answering the
    // offer.
    StartCoroutine(GotoScene(kTrainingScene), "GotoTraining");
}

void MainMenuUI::TrainingFlyIt() {
    LogEvent("MainMenuUI_TrainingFlyIt");
    Engine::PlayerPrefs::SetInt(kTrainingOfferedKey, 1);
    Engine::PlayerPrefs::Save();
    // Must stop the waiting GotoPlay: with the offer gone, it would otherwise go on to load level
    // selection while the training scene is also on its way.
    CloseTrainingOffer();
    StartCoroutine(GotoScene(kTrainingScene), "GotoTraining");
}

void MainMenuUI::TrainingLater() {
    LogEvent("MainMenuUI_TrainingLater");
    Engine::PlayerPrefs::SetInt(kTrainingOfferedKey, 1);
    Engine::PlayerPrefs::Save();
    SetActive(TrainingOffer, false);   // PLAY goes on to level selection
}

// Closed without LATER: PLAY is called off, and the next PLAY asks again.
void MainMenuUI::CloseTrainingOffer() {
    SetActive(TrainingOffer, false);
    // Hiding the panel is not enough, since GotoPlay takes a hidden offer as its answer and would
    // carry on. If no PLAY is pending there is nothing to stop.
    StopCoroutine("GotoPlay");
}
