// The flight school's file: the shipped one teaches every step in order with a voice clip for each
// line, and a damaged copy is refused with one error naming the file and the field, by the loader
// and by `contrail training check`.

#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/DataValue.h"
#include "scenes/TrainingData.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

using nlohmann::ordered_json;

namespace {

// Reads the file anew on each call, so a test can damage its copy without touching another's. If
// the file can't be read, the parse throws and the test fails there.
ordered_json ShippedTrainingJson() {
    std::ifstream in(TrainingData::ShippedFile());
    return ordered_json::parse(in);
}

TEST(TrainingData, TheShippedFileTeachesEveryStepOnceWithAVoiceForEveryLine) {
    std::string error;
    const auto training = TrainingData::Load(TrainingData::ShippedFile(), error);
    ASSERT_TRUE(training) << error;
    const TrainingStepKind order[] = {TrainingStepKind::Steer, TrainingStepKind::Climb,   TrainingStepKind::Waypoint,
                                      TrainingStepKind::Gun,   TrainingStepKind::Missile, TrainingStepKind::View,
                                      TrainingStepKind::Pause};
    // Must be fatal: the loop below indexes both lists by the same count and would run past the
    // end of a shorter one.
    ASSERT_EQ(training->steps.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(training->steps[i].kind, order[i]) << TrainingData::Summary(training->steps[i]);
    EXPECT_EQ(training->name, "flight_school");
    // Each id stands for a clip at voices/<id>.wav, so a line added to the file without its
    // recording fails here by name.
    for (const std::string& id : TrainingData::VoiceIds(*training))
        EXPECT_TRUE(std::filesystem::is_regular_file(Engine::AssetPaths::Find("voices/" + id + ".wav"))) << id << " has no clip (scripts/make-voices)";
}

// One way to spoil the shipped file: damage edits the document in place, and error is the complete
// message expected for it. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct BadTraining {
    const char* name;
    std::function<void(ordered_json&)> damage;
    const char* error;
};

class TrainingFile : public ::testing::TestWithParam<BadTraining> {};

TEST_P(TrainingFile, DamageIsRefusedNamingTheField) {
    ordered_json document = ShippedTrainingJson();
    GetParam().damage(document);
    std::string parseError, error;
    // The damaged document goes through the engine's own parser as text. It is still well-formed
    // JSON, so the refusal has to come from the field checks in Parse. The file name passed there
    // is only a label for the message.
    const auto root = Engine::ParseDataText(document.dump(), parseError);
    ASSERT_TRUE(root) << parseError;
    EXPECT_FALSE(TrainingData::Parse(*root, "training.json", error)) << "accepted";
    // Compared whole, so a second complaint or a change of wording fails too.
    EXPECT_EQ(error, GetParam().error);
}

// Each case makes one edit to an otherwise valid file. Step numbers count from 0 and follow the
// shipped order, so steps[4] is the missile step and steps[5] the view step, where a radius
// doesn't belong. Reordering the shipped steps or changing a limit means updating these cases: 900
// is refused for ahead because the range ends at 580.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingFile,
    ::testing::Values(
        BadTraining{"UnknownKind", [](ordered_json& d) { d["steps"][2]["kind"] = "loop"; },
                    "training.json: steps[2].kind: \"loop\" is not one of \"steer\", \"climb\", \"waypoint\", \"gun\", \"missile\", "
                    "\"view\", \"pause\""},
        BadTraining{"ThresholdOutOfRange", [](ordered_json& d) { d["steps"][1]["metres"] = 5; },
                    "training.json: steps[1].metres: must be a number from 10 to 500, not 5"},
        BadTraining{"MissileDroneOutOfLockRange", [](ordered_json& d) { d["steps"][4]["ahead"] = 900; },
                    "training.json: steps[4].ahead: must be a number from 100 to 580, not 900"},
        BadTraining{"FieldOfAnotherKind", [](ordered_json& d) { d["steps"][5]["radius"] = 100; },
                    "training.json: steps[5].radius: is not a field of this format"},
        BadTraining{"MissingLine", [](ordered_json& d) { d["steps"][0].erase("tiltText"); },
                    "training.json: steps[0].tiltText: is missing"},
        BadTraining{"VoiceIdWithAPath", [](ordered_json& d) { d["done"]["voice"] = "../tower"; },
                    "training.json: done.voice: \"../tower\" is not a voice id (up to 64 lower-case letters, digits and '-')"},
        BadTraining{"FractionalAmmunition", [](ordered_json& d) { d["missiles"] = 2.5; },
                    "training.json: missiles: must be a whole number, not 2.5"},
        BadTraining{"NoSteps", [](ordered_json& d) { d["steps"] = ordered_json::array(); },
                    "training.json: steps: must hold 1 to 32 steps, not 0"},
        BadTraining{"StartUnderground", [](ordered_json& d) { d["start"][1] = 20; },
                    "training.json: start: height must be from 150 to 2000, not 20"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingData, TheCheckCommandSummarisesEachStepOrFailsNamingTheField) {
    using Engine::Testing::RunContrail;
    // With no path given, the command checks the shipped file, which is why its seven steps are
    // expected in the summary.
    const auto good = RunContrail({"training", "check"});
    ASSERT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.out.find("step 1: steer: bank 30 degrees left and right"), std::string::npos) << good.out;
    EXPECT_NE(good.out.find("7 steps, all valid"), std::string::npos) << good.out;

    Engine::Testing::ScratchFolder dir;
    ordered_json copy = ShippedTrainingJson();
    // Step 3, counting from 0, is the gun step, and 0 is just below the lowest hit points allowed,
    // 1.
    copy["steps"][3]["hitPoints"] = 0;
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the command opens it.
    std::ofstream(dir / "broken.json") << copy.dump(2);
    const auto bad = RunContrail({"training", "check", (dir / "broken.json").string()});
    EXPECT_EQ(bad.exitCode, 1);
    // Searched for and not compared whole, because other text such as the folder's path may come
    // before the file's name.
    EXPECT_NE(bad.err.find("broken.json: steps[3].hitPoints: must be a whole number from 1 to 1000, not 0"), std::string::npos) << bad.err;
    const auto missing = RunContrail({"training", "check", (dir / "none.json").string()});
    EXPECT_EQ(missing.exitCode, 1);
    // Only the command's own prefix is checked for a file that doesn't exist; the reason after it
    // is left open.
    EXPECT_NE(missing.err.find("contrail training check: "), std::string::npos) << missing.err;
}

} // namespace
