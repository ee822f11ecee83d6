// The analytics facade: event and parameter texts, blank replacement, the table rules, and what
// reaches the ad-mediation SDK's event log.

#include "monetization/AnalyticsManager.h"
#include "monetization/Extensions.h"
#include "platform/sdk/AdSimRig.h"

#include <gtest/gtest.h>

namespace {

using Events = AnalyticsManager::Events;
using Parameters = AnalyticsManager::Parameters;

// The table is in enumerator order, so a text's index is the enum value it is checked against:
// index 5 is "ad_impression", index 13 "level_start". An enumerator inserted or moved shifts the
// rows behind it, and the failure message gives the value where they part.
TEST(AnalyticsNames, EveryEventHasItsAnalyticsText) {
    const char* const expected[] = {
        "Custom", "add_payment_info", "add_shipping_info", "add_to_cart", "add_to_wishlist", "ad_impression",
        "app_open", "begin_checkout", "campaign_details", "earn_virtual_currency", "generate_lead", "join_group",
        "level_end", "level_start", "level_up", "login", "post_score", "purchase", "refund", "remove_from_cart",
        "screen_view", "search", "select_content", "select_item", "select_promotion", "share", "sign_up",
        "spend_virtual_currency", "tutorial_begin", "tutorial_complete", "unlock_achievement", "view_cart",
        "view_item", "view_item_list", "view_promotion", "view_search_results", "AppException",
        "CanShowInterstitialAd", "showed_interstitial_ad", "CanShowInterstitialAdOneTime",
        "ShowedInterstitialAdOneTime", "CanShowRewardedAd", "showed_rewarded_ad", "level_status", "rate_us"};
    // The loop below runs to a literal 45, so a table of another length has to end the test here,
    // before an index runs past its end.
    ASSERT_EQ(std::size(expected), 45u);
    for (int32_t value = 0; value < 45; ++value)
        EXPECT_EQ(Extensions::ToName(static_cast<Events>(value)), expected[value]) << "value " << value;
    // 45 is the first value past the table and -3 lies below it; both come back as plain decimal
    // digits, sign included.
    EXPECT_EQ(Extensions::ToName(static_cast<Events>(45)), "45");   // no enumerator: its digits
    EXPECT_EQ(Extensions::ToName(static_cast<Events>(-3)), "-3");
}

// The rule drops a leading "Beacon", lowers the letters and puts an underscore between words. A
// run of capitals counts as one word and a digit stays with the word before it, so
// BeaconItemListID gives "item_list_id" and BeaconItemCategory2 gives "item_category2". The
// exceptions keep the enumerator's spelling, prefix included.
TEST(AnalyticsNames, ParametersFollowTheRuleExceptTheirOwnNamedOnes) {
    const std::pair<Parameters, const char*> cases[] = {
        // the rule's telling rows
        {Parameters::BeaconCP1, "cp1"},
        {Parameters::BeaconCampaignID, "campaign_id"},
        {Parameters::BeaconItemListID, "item_list_id"},
        {Parameters::BeaconItemCategory2, "item_category2"},
        {Parameters::BeaconTransactionId, "transaction_id"},
        {Parameters::LevelDifficult, "level_difficult"},
        {Parameters::TutorialStep, "tutorial_step"},
        {Parameters::BeaconNumberOfPassengers, "number_of_passengers"},
        {Parameters::BeaconVirtualCurrencyName, "virtual_currency_name"},
        {Parameters::LevelStatus, "level_status"},
        // two enumerators, one text
        {Parameters::BeaconLocation, "location"},
        {Parameters::Location, "location"},
        // their own names
        {Parameters::Custom, "Custom"},
        {Parameters::BeaconAdNetworkClickID, "BeaconAdNetworkClickID"},
        {Parameters::BeaconItemVariant, "BeaconItemVariant"},
        {Parameters::TutorialName, "TutorialName"},
        {static_cast<Parameters>(76), "76"},
    };
    for (const auto& [parameter, text] : cases)
        EXPECT_EQ(Extensions::ToName(parameter), text) << static_cast<int>(parameter);
    // These two numbers are pinned because the "76" row above needs 76 to lie just past the last
    // parameter.
    EXPECT_EQ(static_cast<int>(Parameters::Location), 74);
    EXPECT_EQ(static_cast<int>(Parameters::TutorialStep), 75);
}

// The facade, started, over the simulated SDK.
struct AnalyticsFacade : ::testing::Test {
    // GoogleTest builds a new fixture object for each test, so each starts with its own world, log
    // and event list.
    Engine::Testing::AdSimRig rig;
    AnalyticsManager* analytics = nullptr;
    void SetUp() override {
        analytics = rig.w->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        // The facade starts during this frame. Without it the events logged by the tests would be
        // dropped, as the last test in this file shows.
        rig.Frame();
        ASSERT_EQ(AnalyticsManager::Instance(), analytics);
    }
};

// Blanks are replaced one for one and not merged: the two between "Menu" and "btn" become two
// underscores.
TEST_F(AnalyticsFacade, BlanksInEventNamesBecomeUnderscoresAndTheLineShowsNoEntries) {
    analytics->LogEvent("Main Menu  btn Play");
    const AnalyticsManager::KeyValues table{{"key with blank", "value with blank"}};
    analytics->LogEvent("Shop buy", &table);
    const auto events = rig.LoggedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "Main_Menu__btn_Play");
    EXPECT_EQ(events[1]["event"], "Shop_buy");
    EXPECT_EQ(events[1]["parameters"]["key with blank"], "value with blank");   // keys and values untouched
    // The line ends in a blank when there is no table; with one, the type name of the parameters
    // follows, as the next check shows, and never their contents.
    EXPECT_TRUE(rig.w.log().Contains("AnalyticsManager LogEvent Main_Menu__btn_Play "));
    EXPECT_TRUE(rig.w.log().Contains("AnalyticsManager LogEvent Shop_buy Engine::EventParameters"));
    EXPECT_FALSE(rig.w.log().Contains("value with blank"));
}

// An empty table and no table at all must look the same to the SDK: both level_start events arrive
// with null parameters, not with an empty object.
TEST_F(AnalyticsFacade, EnumEventsTravelUnderTheirTextsAndAnEmptyTableAsNone) {
    analytics->LogEvent(Events::CanShowInterstitialAd);
    analytics->LogEvent(Events::ShowedInterstitialAd);
    const AnalyticsManager::ParameterValues empty;
    analytics->LogEvent(Events::BeaconLevelStart, &empty);
    analytics->LogEvent(Events::BeaconLevelStart);
    const auto events = rig.LoggedEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "CanShowInterstitialAd");
    EXPECT_EQ(events[1]["event"], "showed_interstitial_ad");
    for (int i : {2, 3}) {
        EXPECT_EQ(events[i]["event"], "level_start");
        EXPECT_TRUE(events[i]["parameters"].is_null());
    }
}

// Comparing the dumped JSON as text pins more than the keys: the entries keep the table's order, 7
// and 2.5 stay numbers, and strings stay quoted.
TEST_F(AnalyticsFacade, ParameterKeysAreConvertedAndValuesPassUnchanged) {
    const AnalyticsManager::ParameterValues table{{Parameters::BeaconLevel, 7},
                                                  {Parameters::BeaconAdNetworkClickID, "gclid-42"},
                                                  {Parameters::BeaconValue, 2.5}};
    analytics->LogEvent(Events::BeaconLevelEnd, &table);
    // The three arguments become content_type, currency and price, in that order. The price is
    // passed as text, so it arrives as "500" in quotes.
    analytics->EventPurchase("Missiles", "coins", "500");
    const auto events = rig.LoggedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "level_end");
    EXPECT_EQ(events[0]["parameters"].dump(), R"({"level":7,"BeaconAdNetworkClickID":"gclid-42","value":2.5})");
    EXPECT_EQ(events[1]["event"], "purchase");
    EXPECT_EQ(events[1]["parameters"].dump(), R"({"content_type":"Missiles","currency":"coins","price":"500"})");
}

// Both enumerators convert to the key "location", so one table cannot carry the two values. The
// whole event is refused instead of one value silently winning.
TEST_F(AnalyticsFacade, BothLocationParametersInOneTableDropTheEvent) {
    const AnalyticsManager::ParameterValues table{{Parameters::BeaconLocation, "hangar"},
                                                  {Parameters::Location, "runway"}};
    analytics->LogEvent(Events::BeaconScreenView, &table);
    // Location alone is fine, which shows that the clash caused the refusal and not the parameter
    // itself.
    const AnalyticsManager::ParameterValues one{{Parameters::Location, "runway"}};
    analytics->LogEvent(Events::BeaconScreenView, &one);
    const auto events = rig.LoggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"]["location"], "runway");
    EXPECT_EQ(rig.w.log().Count("two parameters are both named \"location\"; event not logged"), 1);
}

TEST_F(AnalyticsFacade, EveryCatalogueEventReachesTheSdkOnceWithNoTable) {
    std::vector<std::string> catalogue = {
        "GameManager_Start", "MainMenuUI_btn_Play", "MainMenuUI_btn_More_Fun", "MainMenuUI_btn_rate_Now",
        "MainMenuUI_JetSelec", "MainMenuUI_Bullets_Pane", "MainMenuUI_Coin_Pane", "MainMenuUI_Missiles_Pane",
        "MainMenuUI_ShowMiss1", "MainMenuUI_ShowMiss2", "MainMenuUI_ShowMiss3", "MainMenuUI_SettingOn",
        "MainMenuUI_WatchAddforBullets", "MainMenuUI_WatchAddforCoin", "MainMenuUI_WatchAddforMissiles",
        "LevelSelection_playbutton", "LoadingScene_Start"};
    // These names end in a level number; 12 stands in for it, giving for example
    // "GameManager_btn_Next_12".
    for (const char* perLevel : {"GameManager_btn_Next_", "GameManager_btn_MainMenu_", "GameManager_btn_Replay_",
                                 "GameManager_btn_pause_", "GameManager_btn_resume_", "GameManager_GameOver_",
                                 "GameManager_LevelComplete_", "GameManager_SettingOn_", "GameManager_SetingBack_",
                                 "GameManager_WatchAddforCoin_", "GameManager_WatchAddforBullets_",
                                 "GameManager_WatchAddforMissiles_", "GameManager_LevelSkip_"})
        catalogue.push_back(std::string(perLevel) + "12");
    for (const auto& name : catalogue) analytics->LogEvent(name);
    // None of the names holds a blank, so each is expected back unchanged. The enum events are
    // appended in the order they are logged, making 17 + 13 + 5 = 35 entries.
    std::vector<std::string> expected = catalogue;
    for (Events e : {Events::CanShowInterstitialAd, Events::ShowedInterstitialAd, Events::CanShowInterstitialAdOneTime,
                     Events::ShowedInterstitialAdOneTime, Events::ShowedRewardedAd}) {
        analytics->LogEvent(e);
        expected.push_back(Extensions::ToName(e));
    }
    const auto events = rig.LoggedEvents();
    // A missing or doubled event ends the test here, since the loop below indexes both lists by
    // the same position.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i]["event"], expected[i]);
        EXPECT_TRUE(events[i]["parameters"].is_null()) << expected[i];
    }
}

// This test builds its own rig because the fixture's SetUp already runs the frame that starts the
// facade.
TEST(AnalyticsFacadeEarly, AnEventBeforeTheFacadeHasStartedIsDropped) {
    Engine::Testing::AdSimRig rig;
    auto* analytics = rig.w->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
    analytics->LogEvent("too_early");
    rig.Frame();
    analytics->LogEvent("in_time");
    // Comparing the whole list shows that the early event is gone for good: it is not held back
    // and sent once the facade has started.
    EXPECT_EQ(rig.LoggedEventNames(), std::vector<std::string>{"in_time"});
    EXPECT_TRUE(rig.w.log().Contains("not started yet, event too_early dropped"));
}

} // namespace
