#pragma once
// The controller of the main menu: the main panel, the jet browser, the four shop panels, the three
// mission-group panels, settings, the exit prompt and the two advert notices. It counts menu visits
// (RateUs), applies and stores the sound, tilt and sensitivity settings, plays the click sound, opens
// the store pages, asks for rewarded adverts for the shop's free offers and for the one interstitial
// of the run, and leads on to level selection.
//
// `numbers`, the jet the browser shows, lives for the whole run; everything else is rebuilt with
// the scene, so coming back shows jet 1's objects while `numbers` still holds the last jet.

#include "monetization/Notification.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Coroutine.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "services/property/IPropertyService.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class MainMenuUI : public Engine::Component {
public:
    using GameObjectRef = Engine::Ref<Engine::GameObject>;

    Engine::Ref<Engine::Image> gyroBtnOn, gyroBtnOff, musicBtnOn, musicBtnOff;
    Engine::AudioClipRef BtnClickClip;
    Engine::Ref<Engine::AudioSource> srcBtnClick;   // made on this object at start
    GameObjectRef MainMenuPanel;
    GameObjectRef BulletsPanel, DiamondPanel, CoinPanel, MissilesPanel;
    GameObjectRef JetSelection;
    GameObjectRef Missions1, Missions2, Missions3;
    GameObjectRef TrackPad;
    GameObjectRef settingPanel, ExitPanel;
    GameObjectRef Plane1, Plane2, Plane3;
    GameObjectRef InfoPanel1, InfoPanel2, InfoPanel3;
    GameObjectRef whiteHole1, whiteHole2, whiteHole3;
    GameObjectRef BlackHole1, BlackHole2, BlackHole3;
    GameObjectRef PlayButton;
    GameObjectRef AdsNotAvailable, InternetNotAvailabe;
    // FLIGHT SCHOOL? before the first mission of a fresh save: FLY IT or LATER, asked once.
    GameObjectRef TrainingOffer;
    Engine::Ref<Engine::Slider> _sensitivitySlider;
    GameObjectRef _backButton;

    // The store pages; only http and https addresses open.
    std::string GamePageUrl;
    std::string DeveloperPageUrl;

    // The jet shown in the browser, 1 to 3, kept for the whole run.
    inline static int32_t numbers = 1;

    MainMenuUI();
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void btn_Play();
    void btn_More_Fun();
    void btn_rate_Now();
    void PlaySound();
    void BacktoMenu();
    void JetSelec();
    void Bullets_Pane();
    void Diamond_Pane();
    void Coin_Pane();
    void Missiles_Pane();
    void ShowMiss1();
    void ShowMiss2();
    void ShowMiss3();
    void SettingOn();
    void SetingBack();
    void ExitPanelOn();
    void ExitYes();
    void ExitNo();
    void ForwarePlaneCheck(int32_t value);
    void BackwardPlaneCheck(int32_t value);
    void PlayMusic();
    void StopMusic();
    void OnGyro();
    void OffGyro();
    void ChangeSensitivity(float value);
    void WatchAddforBullets();
    void WatchAddforDiamond();
    void WatchAddforCoin();
    void WatchAddforMissiles();
    void ShowAdsNotAvailable();
    void ShowInternetNotAvailabe();
    void BackFromAdsPanel();
    void btn_FlightSchool();
    void TrainingFlyIt();
    void TrainingLater();

    // Whether PLAY asks about the flight school first: on a save that has neither flown nor answered
    // it and is still at the first mission.
    static bool TrainingOfferDue();
    bool trainingOfferShows() const;

    bool isShowAds() const { return _isShowAds; }

private:
    void LogEvent(const char* name) const;
    void ShopPane(GameObjectRef& panel);
    void ChangeStartButton(int32_t levelMin, int32_t levelMax);
    void ShowJet(int32_t n);
    void ChangeSound(bool isOn);
    void ChangeGyro(bool isOn);
    void ShowAds(const char* key);
    void Back();
    Engine::Coroutine GotoPlay();
    Engine::Coroutine GotoScene(std::string scene);
    void CloseTrainingOffer();

    bool _isShowAds = false;
    Notification::Subscription _onVideoClosed;
    int _sliderListener = 0;
    std::shared_ptr<Services::Property::IPropertyService> _propertyService;
};
