#pragma once
// The ads policy the screens call: interstitials (every attempt, and once per run), the bottom
// banner, and rewarded videos with their payout. A screen marks what a video pays by writing 1 under
// one of the reward-flag keys of the preference store; when a video has been watched to the end
// every flag at 1 is paid into the profile, its notification raised and the flag written back to 0.

#include "core/DontDestroyBehaviour.h"
#include "monetization/Notification.h"
#include "platform/runtime/Ref.h"
#include "services/property/IPropertyService.h"

#include <functional>
#include <memory>

class AdsManager;
class Preferences;

class AdsController : public DontDestroyBehaviour<AdsController> {
public:
    using IPropertyService = Services::Property::IPropertyService;

    // The reward flags: integer keys of the engine's preference store; 1 means pending.
    static constexpr const char* kGiveDiamond = "GiveDiamond";
    static constexpr const char* kWatchaddCoin = "WatchaddCoin";
    static constexpr const char* kTransferMissiles = "TransferMissiles";
    static constexpr const char* kGiveBullets = "GiveBullets";
    static constexpr const char* kSkipLevel = "SkipLevel";

    // What one watched video pays per flag.
    int DiamondsReward = 1;
    int CoinsReward = 1000;
    int MissilesReward = 1;
    int BulletsReward = 500;

    // Raised on the main thread right after a rewarded payout of that kind.
    Notification OnAddBullets;
    Notification OnAddMissiles;
    Notification OnAddScore;
    // Raised on the main thread when a rewarded video closes, watched to its end or not: the screens
    // that asked for it stop expecting the focus loss it may cause (an advert drawn inside the game
    // causes none).
    Notification OnRewardVideoClosed;

    // The ads owner; set by the scene.
    void SetAdsManager(AdsManager* adsManager);
    // Called once at start-up by the property owner, before any screen asks for adverts.
    void Init(std::shared_ptr<IPropertyService> propertyService, Preferences& preferences);

    void ShowAds();
    void ShowFullAdsOneTimeInGame();
    void ShowBanner();
    void HideBanner();
    // Starts a rewarded video paid through the flags; false when none could be started.
    bool ShowRewardVideo();
    // A video whose watched end calls `callBackReward`; `callBackFail` runs at once when none could
    // be started. Either may be empty.
    void ShowRewardVideo(std::function<void()> callBackReward, std::function<void()> callBackFail);
    // The payout; `completed` is true when the video was watched to the end.
    void CompleteMethod(bool completed);

    bool isShowOneTime() const { return _isShowOneTime; }
    IPropertyService* propertyService() const { return _propertyService.get(); }

private:
    AdsManager* Manager(const char* request) const;

    Engine::Ref<AdsManager> _adsManager;
    std::shared_ptr<IPropertyService> _propertyService;
    Engine::Ref<Preferences> _preferences;
    bool _isShowOneTime = false;
};
