#pragma once
// The analytics facade every screen calls through AnalyticsManager::Instance(): free-text event names
// or Events values with an optional Parameters table. Names get their blanks turned into "_", a
// debug line is written, and the event goes to the sink built at start (a MultiAnalyticsService
// holding the ad-mediation SDK's event log). Events logged before the facade has started are dropped.

#include "core/DontDestroyBehaviour.h"
#include "platform/sdk/KeyedTable.h"
#include "services/analytics/IAnalyticsService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The enumerators of Events and Parameters, in value order (0, 1, ...). Their analytics texts follow
// from these names (Extensions::ToName), so the names are part of the analytics data.
#define CONTRAIL_ANALYTICS_EVENTS(X)                                                                     \
    X(Custom) X(BeaconAddPaymentInfo) X(BeaconAddShippingInfo) X(BeaconAddToCart) X(BeaconAddToWishlist) \
    X(BeaconAdImpression) X(BeaconAppOpen) X(BeaconBeginCheckout) X(BeaconCampaignDetails)               \
    X(BeaconEarnVirtualCurrency) X(BeaconGenerateLead) X(BeaconJoinGroup) X(BeaconLevelEnd)              \
    X(BeaconLevelStart) X(BeaconLevelUp) X(BeaconLogin) X(BeaconPostScore) X(BeaconPurchase)             \
    X(BeaconRefund) X(BeaconRemoveFromCart) X(BeaconScreenView) X(BeaconSearch) X(BeaconSelectContent)   \
    X(BeaconSelectItem) X(BeaconSelectPromotion) X(BeaconShare) X(BeaconSignUp)                          \
    X(BeaconSpendVirtualCurrency) X(BeaconTutorialBegin) X(BeaconTutorialComplete)                       \
    X(BeaconUnlockAchievement) X(BeaconViewCart) X(BeaconViewItem) X(BeaconViewItemList)                 \
    X(BeaconViewPromotion) X(BeaconViewSearchResults) X(AppException) X(CanShowInterstitialAd)           \
    X(ShowedInterstitialAd) X(CanShowInterstitialAdOneTime) X(ShowedInterstitialAdOneTime)               \
    X(CanShowRewardedAd) X(ShowedRewardedAd) X(LevelStatus) X(RateUs)

#define CONTRAIL_ANALYTICS_PARAMETERS(X)                                                                 \
    X(Custom) X(BeaconAchievementId) X(BeaconAclid) X(BeaconAdFormat) X(BeaconAdNetworkClickID)          \
    X(BeaconAdPlatform) X(BeaconAdSource) X(BeaconAdUnitName) X(BeaconAffiliation) X(BeaconCP1)          \
    X(BeaconCampaign) X(BeaconCampaignID) X(BeaconCharacter) X(BeaconContent) X(BeaconContentType)       \
    X(BeaconCoupon) X(BeaconCreativeFormat) X(BeaconCreativeName) X(BeaconCreativeSlot)                  \
    X(BeaconCurrency) X(BeaconDestination) X(BeaconDiscount) X(BeaconEndDate) X(BeaconExtendSession)     \
    X(BeaconFlightNumber) X(BeaconGroupId) X(BeaconIndex) X(BeaconItemBrand) X(BeaconItemCategory)       \
    X(BeaconItemCategory2) X(BeaconItemCategory3) X(BeaconItemCategory4) X(BeaconItemCategory5)          \
    X(BeaconItemId) X(BeaconItemListID) X(BeaconItemListName) X(BeaconItemName) X(BeaconItemVariant)     \
    X(BeaconItems) X(BeaconLevel) X(BeaconLevelName) X(BeaconLocation) X(BeaconLocationID)               \
    X(BeaconMarketingTactic) X(BeaconMedium) X(BeaconMethod) X(BeaconNumberOfNights)                     \
    X(BeaconNumberOfPassengers) X(BeaconNumberOfRooms) X(BeaconOrigin) X(BeaconPaymentType)              \
    X(BeaconPrice) X(BeaconPromotionID) X(BeaconPromotionName) X(BeaconQuantity) X(BeaconScore)          \
    X(BeaconScreenClass) X(BeaconScreenName) X(BeaconSearchTerm) X(BeaconShipping)                       \
    X(BeaconShippingTier) X(BeaconSource) X(BeaconSourcePlatform) X(BeaconStartDate) X(BeaconSuccess)    \
    X(BeaconTax) X(BeaconTerm) X(BeaconTransactionId) X(BeaconTravelClass) X(BeaconValue)                \
    X(BeaconVirtualCurrencyName) X(LevelDifficult) X(LevelStatus) X(TutorialName) X(Location)            \
    X(TutorialStep)

class AnalyticsManager : public DontDestroyBehaviour<AnalyticsManager> {
public:
#define CONTRAIL_ENUMERATOR(name) name,
    enum class Events : int32_t { CONTRAIL_ANALYTICS_EVENTS(CONTRAIL_ENUMERATOR) };
    enum class Parameters : int32_t { CONTRAIL_ANALYTICS_PARAMETERS(CONTRAIL_ENUMERATOR) };
#undef CONTRAIL_ENUMERATOR

    using KeyValues = Services::Analytics::KeyValues;
    using ParameterValues = Engine::KeyedTable<Parameters>;

    // Builds the sink.
    void Start() override;

    void LogEvent(std::string_view eventName) { LogEvent(eventName, nullptr); }
    // `keyValues` may be null; the table reaches the sink unchanged.
    void LogEvent(std::string_view eventName, const KeyValues* keyValues);
    void LogEvent(Events events) { LogEvent(events, nullptr); }
    // An empty table travels as no table. Two parameters with one text ("location") drop the event.
    void LogEvent(Events events, const ParameterValues* keyValues);
    // "purchase" with content_type, currency and price.
    void EventPurchase(std::string_view type, std::string_view currency, std::string_view price);

    // The sink, null before Start.
    Services::Analytics::IAnalyticsService* AnalyticsService() const { return _analyticsService.get(); }

private:
    std::unique_ptr<Services::Analytics::IAnalyticsService> _analyticsService;
};
