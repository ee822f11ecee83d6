// Stars and best results: what a win earns against its mission's thresholds, what the save keeps
// as the best, the pilot rank of a total, and the mission file's star rules and ranks checked as
// the rest of it.

#include "level/MissionStars.h"
#include "menus/PilotRecord.h"
#include "platform/runtime/DataValue.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/MissionData.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace {

TEST(MissionStars, AWinEarnsOneStarAndOneMoreForEachThresholdReached) {
    // The first number is the health to reach and the second the seconds to have left.
    const MissionStars::Rule rule{60, 45};
    // Reaching a threshold exactly counts. 59.5 health with 45 seconds misses the first and meets
    // the second, giving 1 + 1 = 2 stars; 60 with 45 meets both and gives 3. Values far above,
    // such as 150 and 200, earn nothing extra.
    const struct {
        float health;
        int secondsLeft;
        int stars;
    } cases[] = {{10, 0, 1}, {60, 0, 2}, {59.5f, 45, 2}, {100, 44, 2}, {60, 45, 3}, {150, 200, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(MissionStars::Earned(rule, c.health, c.secondsLeft), c.stars) << c.health << "% and " << c.secondsLeft << " s left";
}

TEST(MissionStars, TheSaveKeepsTheMostStarsAndTheShortestTimeEachOnItsOwn) {
    Engine::Testing::TestWorld world;
    // Takes the level, the stars and the time in seconds, and returns true when at least one of
    // the two bests improved. The next calls change one at a time to show that neither drags the
    // other along.
    EXPECT_TRUE(MissionStars::Record(4, 2, 120.0f)) << "the first win is a best";
    EXPECT_FALSE(MissionStars::Record(4, 1, 150.0f)) << "fewer stars, slower";
    EXPECT_TRUE(MissionStars::Record(4, 1, 90.0f)) << "faster, though with fewer stars";
    EXPECT_EQ(MissionStars::StarsOf(4), 2) << "the stars stay at their best";
    EXPECT_FLOAT_EQ(MissionStars::BestTimeOf(4), 90.0f);
    EXPECT_TRUE(MissionStars::Record(4, 3, 200.0f)) << "more stars, though slower";
    EXPECT_EQ(MissionStars::StarsOf(4), 3);
    EXPECT_FLOAT_EQ(MissionStars::BestTimeOf(4), 90.0f);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("Stars4"), 3);

    // An edited save cannot make a total past the most there are.
    Engine::PlayerPrefs::SetInt("Stars5", 99);
    Engine::PlayerPrefs::SetInt("Stars6", -4);
    // Each mission is held between 0 and 3 stars before adding: 3 from level 4, 3 instead of 99
    // from level 5 and 0 instead of -4 from level 6 make 6.
    EXPECT_EQ(MissionStars::TotalStars(24), 6);
}

TEST(MissionStars, ARankIsTheHighestWhoseStarsTheTotalReaches) {
    // Listed from the lowest need upwards. A total of 9 is still short of Wingman's 10 and stays
    // Cadet; 72 is 24 missions times 3 stars.
    const std::vector<std::pair<std::string, int>> ranks{{"Cadet", 0}, {"Wingman", 10}, {"Ace", 72}};
    EXPECT_EQ(PilotRecord::RankFor(ranks, 0), "Cadet");
    EXPECT_EQ(PilotRecord::RankFor(ranks, 9), "Cadet");
    EXPECT_EQ(PilotRecord::RankFor(ranks, 10), "Wingman");
    EXPECT_EQ(PilotRecord::RankFor(ranks, 72), "Ace");
    // With no ranks to choose from the result is an empty text, not an error.
    EXPECT_EQ(PilotRecord::RankFor({}, 30), "");
}

// Reads the file anew on each call, so an edit made to one copy cannot leak into the next case.
nlohmann::ordered_json Shipped() {
    std::ifstream in(MissionData::ShippedFile());
    return nlohmann::ordered_json::parse(in);
}

TEST(MissionStars, TheShippedRulesAskForSomethingAndBrokenOnesAreRefused) {
    std::string error;
    std::vector<PilotRank> ranks;
    const auto missions = MissionData::Load(MissionData::ShippedFile(), error, {}, nullptr, &ranks);
    ASSERT_TRUE(missions) << error;
    for (const Mission& m : *missions) {
        EXPECT_GT(m.stars.health, 0) << m.title;
        EXPECT_GT(m.stars.secondsLeft, 0) << m.title;
        // A threshold at or above the countdown could not be reached, because the clock starts at
        // the countdown and runs down.
        EXPECT_LT(m.stars.secondsLeft, m.countdown) << m.title;
    }
    // Stops the test here if the list is too short, since front() and back() on an empty one are
    // undefined.
    ASSERT_GE(ranks.size(), 3u);
    EXPECT_EQ(ranks.front().stars, 0);
    EXPECT_EQ(ranks.back().stars, 72) << "the last rank is for every star";

    using Edit = std::function<void(nlohmann::ordered_json&)>;
    // Each row damages the shipped document in one place and gives the message expected for it.
    // Erasing one of the 24 rules leaves 23, and stars[2] must carry level 3, because the rules
    // stand in mission order and the index counts from 0.
    const struct {
        Edit edit;
        const char* expected;
    } cases[] = {
        {[](auto& j) { j["stars"].erase(3); }, "missions.json: stars: must hold 24 rules, one per mission, not 23"},
        {[](auto& j) { j["stars"][2]["level"] = 4; }, "missions.json: stars[2].level: must be a whole number from 3 to 3, not 4"},
        {[](auto& j) { j["stars"][0]["secondsLeft"] = 220; }, "missions.json: stars[0].secondsLeft: must be a whole number from 0 to 219, not 220"},
        {[](auto& j) { j["stars"][0]["health"] = 0; }, "missions.json: stars[0].health: must be a whole number from 1 to 100, not 0"},
        {[](auto& j) { j["stars"][0]["time"] = 5; }, "missions.json: stars[0].time: is not a field of this format"},
        {[](auto& j) { j["ranks"][0]["stars"] = 1; }, "missions.json: ranks[0].stars: the first rank must need 0 stars"},
        {[](auto& j) { j["ranks"][2]["stars"] = j["ranks"][1]["stars"]; }, "missions.json: ranks[2].stars: must be more than the rank before"},
        {[](auto& j) { j["ranks"][1]["name"] = " "; }, "missions.json: ranks[1].name: must not be empty"},
    };
    for (const auto& c : cases) {
        auto document = Shipped();
        c.edit(document);
        std::string parseError;
        // The edited document is turned back into text and read by the engine's own parser, so
        // this step must succeed; the refusal has to come from the mission rules, not from broken
        // syntax.
        const auto root = Engine::ParseDataText(document.dump(), parseError);
        ASSERT_TRUE(root) << parseError;
        std::string loadError;
        EXPECT_FALSE(MissionData::Parse(*root, "missions.json", loadError)) << c.expected;
        // The expected line may be one part of a longer error text, so it is searched for and not
        // compared as a whole.
        EXPECT_NE(loadError.find(c.expected), std::string::npos) << loadError;
    }
}

} // namespace
