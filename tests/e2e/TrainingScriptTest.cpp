// The flight school as a new player meets it, through the built game's UI: docs/examples/
// flight-school.script takes it from the first PLAY's offer through every step to the end, and
// flight-school-skip.script opens it from the main menu and skips it. What the save and the
// analytics log keep afterwards is read here.

#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

using Engine::Testing::RunContrail;
using Engine::Testing::ScratchFolder;

const std::filesystem::path kExamples = std::filesystem::path(CONTRAIL_SOURCE_DIR) / "docs" / "examples";

std::map<std::string, nlohmann::json> SavedEntries(const ScratchFolder& data) {
    const auto dump = RunContrail({"prefs", "dump", "--data-dir", data.path().string()});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    std::map<std::string, nlohmann::json> entries;
    for (const auto& e : nlohmann::json::parse(dump.out)) entries[e["key"]] = e["value"];
    return entries;
}

std::vector<nlohmann::json> Events(const ScratchFolder& data, const std::string& prefix) {
    std::ifstream in(data / "analytics.jsonl");
    std::vector<nlohmann::json> found;
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"].get<std::string>().rfind(prefix, 0) == 0) found.push_back(event);
    }
    return found;
}

TEST(TrainingScript, AFreshSaveFliesEveryStepOfTheFlightSchoolAndKeepsItsStockUntouched) {
    ScratchFolder data;
    const auto game = RunContrail({"--headless", "--seed", "3", "--data-dir", data.path().string(), "--script",
                                   (kExamples / "flight-school.script").string(), "--log", "-"});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    for (int step = 1; step <= 7; ++step)
        EXPECT_NE(game.out.find("Training: step " + std::to_string(step) + " done"), std::string::npos) << step;

    const auto saved = SavedEntries(data);
    EXPECT_EQ(saved.at("TrainingDone"), 1);
    EXPECT_EQ(saved.at("TrainingOffered"), 1);
    // Nothing earned, nothing spent: the coins, bullets and missiles were never written.
    for (const char* key : {"Score", "Bullets", "Missiles", "Diamonds"}) EXPECT_EQ(saved.count(key), 0u) << key << " = " << saved.at(key);

    const auto begun = Events(data, "tutorial_begin");
    const auto completed = Events(data, "tutorial_complete");
    ASSERT_EQ(begun.size(), 1u);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(begun[0]["parameters"]["TutorialName"], "flight_school");
    EXPECT_EQ(completed[0]["parameters"]["TutorialName"], "flight_school");
    EXPECT_EQ(completed[0]["parameters"]["tutorial_step"], "7");
}

TEST(TrainingScript, SkippingTheFlightSchoolStoresNoFinishButAnswersTheOffer) {
    ScratchFolder data;
    const auto game = RunContrail({"--headless", "--seed", "3", "--data-dir", data.path().string(), "--script",
                                   (kExamples / "flight-school-skip.script").string()});
    ASSERT_EQ(game.exitCode, 0) << game.err << game.out;
    const auto saved = SavedEntries(data);
    EXPECT_EQ(saved.count("TrainingDone"), 0u);
    EXPECT_EQ(saved.at("TrainingOffered"), 1);
    EXPECT_EQ(Events(data, "tutorial_begin").size(), 1u);
    EXPECT_TRUE(Events(data, "tutorial_complete").empty());
    EXPECT_EQ(Events(data, "TrainingFlight_Skip_1").size(), 1u);
}

} // namespace
