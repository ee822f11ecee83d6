// The mission file: the shipped one holds 24 playable missions, and every kind of damage to a copy
// is refused with one error naming the file, the mission and the field, by the loader and by
// `contrail missions check`.

#include "platform/math/Vector3.h"
#include "platform/runtime/DataValue.h"
#include "scenes/MissionData.h"
#include "support/Process.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <functional>

using Engine::Vector3;
using nlohmann::ordered_json;

namespace {

// Cruise speed of the player's jet (base speed plus a little throttle), units per second.
constexpr float kCruiseSpeed = 55.0f;

// Parses the file afresh on each call, so a test may edit its copy freely. If the file cannot be
// opened, parse throws on the empty stream and the calling test fails there.
ordered_json ShippedJson() {
    std::ifstream in(MissionData::ShippedFile());
    return ordered_json::parse(in);
}

// Returns the message a damaged document is refused with. The document goes through text and the
// data parser first, as a file's contents would, and "missions.json" is the name the message has
// to begin with. A document that is accepted by mistake is recorded as a failure here, and the
// caller's own comparison then runs on whatever error holds.
std::string LoadError(const ordered_json& document) {
    std::string error;
    std::string parseError;
    const auto root = Engine::ParseDataText(document.dump(), parseError);
    EXPECT_TRUE(root) << parseError;
    if (!root) return parseError;
    EXPECT_FALSE(MissionData::Parse(*root, "missions.json", error)) << "accepted";
    return error;
}

TEST(MissionData, TheShippedFileHoldsTwentyFourMissionsAPlayerCanFinishInTime) {
    std::string error;
    // The third argument adds the check of positions against the ground, which the loads without
    // it leave out. The ASSERT below is needed because the loops dereference the result.
    const auto missions = MissionData::Load(MissionData::ShippedFile(), error, MissionData::ShippedGround());
    ASSERT_TRUE(missions) << error;
    ASSERT_EQ(missions->size(), 24u);
    for (const Mission& m : *missions) {
        SCOPED_TRACE(MissionData::Summary(m));
        EXPECT_GT(m.start.y, 100.0f) << "a start in the air";
        // Jets of the waves and targets of the enemy's side both count towards the objective, so
        // their sum is the most a mission can ask for.
        EXPECT_LE(m.enemies, m.waveJets() + m.enemyTargets()) << "enough enemies to reach the objective";
        // The furthest thing to reach, flown straight there at cruise, must leave most of the clock.
        float furthest = Vector3::Distance(m.start, m.waypoint);
        for (const auto& w : m.waves) furthest = std::max(furthest, Vector3::Distance(m.start, w.at));
        for (const auto& t : m.targets) furthest = std::max(furthest, Vector3::Distance(m.start, t.position));
        // With a countdown of 200 seconds the limit is 0.6 * 200 = 120 seconds of flight, which at
        // 55 units per second reaches 6600 units. The remaining 40 percent is left for turning and
        // fighting, which the straight line ignores.
        EXPECT_LT(furthest / kCruiseSpeed, 0.6f * static_cast<float>(m.countdown));
        // The last jet of each wave is up well before the countdown ends.
        for (const auto& w : m.waves) EXPECT_LT(w.delay + w.interval * static_cast<float>(w.count), 0.6f * m.countdown);
    }
    // The missions differ in what the player does.
    int defend = 0, strike = 0, race = 0;
    // Each comparison adds 0 or 1, and one mission may count under several headings. The
    // expectations below are lower bounds, so missions can be retuned as long as enough of each
    // sort remain.
    for (const Mission& m : *missions) {
        defend += m.playerTargets() > 0;
        strike += m.enemyTargets() > 0;
        race += m.countdown <= 120;
    }
    EXPECT_GE(defend, 3);
    EXPECT_GE(strike, 6);
    EXPECT_GE(race, 3);
}

TEST(MissionData, ABrokenCopyIsRefusedNamingTheMissionAndTheField) {
    using Edit = std::function<void(ordered_json&)>;
    // Each row damages one thing in a good document. The edits index from 0 while the messages
    // number missions from 1, so ["missions"][4] is reported as mission 5; waves and targets keep
    // their index from 0 in both. The expected text is a fragment, which lets a row stop before a
    // long list of permitted names.
    const struct {
        const char* what;
        Edit edit;
        const char* expected;
    } cases[] = {
        {"a mission missing", [](ordered_json& j) { j["missions"].erase(23); }, "missions: must hold 24 missions, one per level, not 23"},
        {"no title", [](ordered_json& j) { j["missions"][0].erase("title"); }, "mission 1: title: is missing"},
        {"countdown as text", [](ordered_json& j) { j["missions"][2]["countdown"] = "200"; },
         "mission 3 \"Radar Blind\": countdown: must be a whole number, not text"},
        {"countdown fractional", [](ordered_json& j) { j["missions"][2]["countdown"] = 200.5; }, "mission 3 \"Radar Blind\": countdown: must be a whole number, not 200.5"},
        {"countdown out of range", [](ordered_json& j) { j["missions"][4]["countdown"] = 5; },
         "mission 5 \"Against the Clock\": countdown: must be a whole number from 30 to 900, not 5"},
        {"unknown template", [](ordered_json& j) { j["missions"][8]["waves"][0]["jet"] = "EnemyBomber"; },
         "mission 9 \"Gun Run\": waves[0].jet: \"EnemyBomber\" is not one of \"EnemyMissileJet\", \"EnemyGunJet\""},
        {"unknown target kind", [](ordered_json& j) { j["missions"][2]["targets"][1]["kind"] = "castle"; },
         "mission 3 \"Radar Blind\": targets[1].kind: \"castle\" is not one of"},
        {"start below the floor", [](ordered_json& j) { j["missions"][0]["start"]["position"][1] = 20; },
         "mission 1 \"First Sortie\": start.position: height must be from 100 to 3000, not 20"},
        {"point of two numbers", [](ordered_json& j) { j["missions"][1]["waves"][1]["at"] = {1, 2}; },
         "mission 2 \"Pair Patrol\": waves[1].at: must be three numbers [x, y, z]"},
        {"misspelt field", [](ordered_json& j) { j["missions"][3]["countdwn"] = 100; },
         "mission 4 \"Hold the Airfield\": countdwn: is not a field of this format"},
        {"more to destroy than there are", [](ordered_json& j) { j["missions"][0]["enemies"] = 3; },
         "mission 1 \"First Sortie\": enemies: 3 to destroy, but the waves and enemy targets hold only 2"},
        {"waypoint on a missing target", [](ordered_json& j) { j["missions"][2]["waypoint"] = {{"target", 7}}; },
         "mission 3 \"Radar Blind\": waypoint.target: must be a whole number from 0 to 2, not 7"},
        {"side unknown", [](ordered_json& j) { j["missions"][3]["targets"][0]["side"] = "neutral"; },
         "mission 4 \"Hold the Airfield\": targets[0].side: \"neutral\" is not one of \"enemy\", \"player\""},
        {"hunting a base that is not there", [](ordered_json& j) { j["missions"][0]["waves"][0]["hunt"] = "base"; },
         "mission 1 \"First Sortie\": waves: a wave hunts the base, but the mission has no target of the player's side"},
        {"timeout names a stranger", [](ordered_json& j) { j["missions"][0]["timeout"] = {"player", "moon"}; },
         "mission 1 \"First Sortie\": timeout[1]: \"moon\" is not one of"},
        {"mission not an object", [](ordered_json& j) { j["missions"][5] = 6; }, "mission 6: must be an object, not number"},
        {"level out of order", [](ordered_json& j) { j["missions"][6]["level"] = 8; }, "mission 7 \"Convoy Escort\": level: must be a whole number from 7 to 7, not 8"},
        {"missile turn rate out of range", [](ordered_json& j) { j["missile"]["turnRate"] = 0; },
         "missile.turnRate: must be a number from 0.1 to 50, not 0"},
        {"missile field misspelt", [](ordered_json& j) { j["missile"]["damgae"] = 40; }, "missile.damgae: is not a field of this format"},
    };
    // Parsed once and copied for each row, so one row's damage never reaches the next and the
    // single error reported can only come from that row's edit.
    const ordered_json shipped = ShippedJson();
    for (const auto& c : cases) {
        ordered_json copy = shipped;
        c.edit(copy);
        const std::string error = LoadError(copy);
        // rfind with position 0 can match only at the very start, so this checks that the message
        // begins with the file's name. The field's part may stand anywhere after it.
        EXPECT_EQ(error.rfind("missions.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// A mission of `waves` copies of mission 3's first wave (each sending `count` jets, `alive` at once)
// and `targets` copies of its first target.
ordered_json Crowded(size_t waves, int count, int alive, size_t targets) {
    ordered_json copy = ShippedJson();
    ordered_json& mission = copy["missions"][2];
    // The wave and the target are taken by value, because the arrays they come from are replaced
    // below and a reference into them would dangle.
    ordered_json wave = mission["waves"][0];
    wave["count"] = count;
    wave["alive"] = alive;
    const ordered_json target = mission["targets"][0];
    mission["waves"] = ordered_json::array();
    for (size_t i = 0; i < waves; ++i) mission["waves"].push_back(wave);
    mission["targets"] = ordered_json::array();
    for (size_t i = 0; i < targets; ++i) mission["targets"].push_back(target);
    // The shipped waypoint may name a target that a shorter list no longer has, and the document
    // would then be refused for that instead of for its size. Target 0 exists in every call made
    // here, since each asks for at least one.
    mission["waypoint"] = {{"target", 0}};
    // One enemy is within reach even in the smallest case, a single wave of one jet, so the
    // objective never causes the refusal.
    mission["enemies"] = 1;
    return copy;
}

TEST(MissionData, AMissionHoldsNoMoreWavesTargetsAndJetsAliveThanItsLimits) {
    const struct {
        ordered_json document;
        const char* expected;
    } refused[] = {
        {Crowded(500, 40, 1, 1), "mission 3 \"Radar Blind\": waves: holds 500 waves, more than the 12 a mission may have"},
        {Crowded(1, 1, 1, 20000), "mission 3 \"Radar Blind\": targets: holds 20000 targets, more than the 32 a mission may have"},
        {Crowded(MissionData::kMaxWaves + 1, 1, 1, 1), "waves: holds 13 waves"},
        {Crowded(1, 1, 1, MissionData::kMaxTargets + 1), "targets: holds 33 targets"},
        // Three waves of ten up at once: more than the game's frame budget was made for.
        {Crowded(3, 40, 10, 1), "waves: may have 30 jets alive at once (their \"alive\" summed), more than the 24 a mission may have"},
    };
    // The limits plus one are built from the constants while the messages spell out 13 and 33, so
    // changing a limit has to be a deliberate change here too.
    for (const auto& c : refused) {
        const std::string error = LoadError(c.document);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // At the limits (a wave's `alive` counts no more than the jets it sends), the mission is read.
    std::string parseError, error;
    // Each wave sends 2 jets, so its "alive" of 10 counts as 2, and 12 waves make 12 * 2 = 24,
    // exactly the most allowed. Summing the raw values would give 120 and refuse the document.
    const auto root = Engine::ParseDataText(Crowded(MissionData::kMaxWaves, 2, 10, MissionData::kMaxTargets).dump(), parseError);
    ASSERT_TRUE(root) << parseError;
    const auto missions = MissionData::Parse(*root, "missions.json", error);
    ASSERT_TRUE(missions) << error;
    EXPECT_EQ((*missions)[2].waves.size(), 12u);
    EXPECT_EQ((*missions)[2].targets.size(), 32u);
}

// A briefing's numbers come from its mission: retuned waves or countdowns are told as they are, and
// a number the briefing states itself, which nothing could keep true, is refused.
TEST(MissionData, ABriefingTakesItsNumbersFromItsMission) {
    // Puts a briefing into the mission of the given level, counted from 1, and returns it as
    // filled in, or "refused: " with the error. A refusal therefore shows its reason in a failed
    // comparison. The tune step runs last, so it can change the numbers the briefing draws on.
    const auto filled = [](int level, const std::string& briefing, const std::function<void(ordered_json&)>& tune = {}) {
        ordered_json doc = ShippedJson();
        ordered_json& m = doc["missions"][level - 1];
        m["briefing"] = briefing;
        if (tune) tune(m);
        std::string parseError, error;
        const auto root = Engine::ParseDataText(doc.dump(), parseError);
        const auto missions = MissionData::Parse(*root, "missions.json", error);
        return missions ? (*missions)[static_cast<size_t>(level - 1)].briefing : "refused: " + error;
    };
    // Mission 18: two waves of two missile jets each, two of each up at once.
    EXPECT_EQ(filled(18, "{Jets missile jet}, {wave1.alive} at a time: {wave1} then {wave2}."),
              "Four missile jets, two at a time: two then two.");
    // Two jets in the first wave and three in the second make five. The capital in {Jets ...}
    // capitalises the word; the lower-case form below does not.
    EXPECT_EQ(filled(18, "{Jets missile jet}.", [](ordered_json& m) { m["waves"][1]["count"] = 3; m["enemies"] = 5; }),
              "Five missile jets.");
    // The objective has to drop along with the jets: one wave of one jet cannot satisfy a larger
    // count, and the mission would be refused. A count of one also keeps the noun singular.
    EXPECT_EQ(filled(18, "{jets missile jet}.", [](ordered_json& m) { m["waves"].erase(1); m["waves"][0]["count"] = 1; m["enemies"] = 1; }),
              "one missile jet.");
    // Mission 20: its targets named and counted, its countdown in words; mission 7: the convoy's own names.
    EXPECT_EQ(filled(20, "{TargetList}: {countdown}."), "A radar and two missile sites: 100 seconds.");
    // Ninety is written as a word and 120 seconds become two minutes, whereas the 100 above stays
    // in digits.
    EXPECT_EQ(filled(20, "{countdown}", [](ordered_json& m) { m["countdown"] = 90; }), "ninety seconds");
    EXPECT_EQ(filled(20, "{countdown}", [](ordered_json& m) { m["countdown"] = 120; }), "two minutes");
    EXPECT_EQ(filled(7, "{ownList}; {own.truck truck}."), "a fuel tanker and two convoy trucks; two trucks.");
    // The part after the bar gives the plural outright, and zero takes the plural. A noun without
    // a bar gets a plain "s", as in "Six tanks".
    EXPECT_EQ(filled(10, "{Tank tank}, {ship ship|ships}, {enemies}."), "Six tanks, zero ships, six.");

    // Numbers are refused both as words and as digits. The rows hold only the part after the
    // mission's name, which the loop puts in front.
    const struct {
        const char* briefing;
        const char* error;
    } refused[] = {
        {"Six missile jets guard the pass.", "briefing: states the number \"six\" itself"},
        {"You have 90 seconds.", "briefing: states the number \"90\" itself"},
        {"{jetz} of them.", "briefing: {jetz} is not a placeholder"},
        {"{wave3.alive} at a time.", "briefing: {wave3.alive} names wave 3 but the mission has 2 waves"},
        {"{jets of them.", "briefing: has a '{' without its '}'"},
        {"jets} of them.", "briefing: has a '}' without its '{'"},
    };
    for (const auto& r : refused) {
        // Should a bad briefing be accepted, the result is its text without any error in it, so
        // the search below fails as well.
        const std::string got = filled(18, r.briefing);
        EXPECT_NE(got.find(std::string("mission 18 \"Missile Wall\": ") + r.error), std::string::npos) << got;
    }
    // Every shipped briefing reads as words, its placeholders all filled.
    std::string error;
    const auto shipped = MissionData::Load(MissionData::ShippedFile(), error);
    ASSERT_TRUE(shipped) << error;
    for (const Mission& m : *shipped) {
        // Braces and the bar are placeholder syntax, so one left over means a placeholder was not
        // filled in.
        EXPECT_EQ(m.briefing.find_first_of("{}|"), std::string::npos) << m.briefing;
        // The cast is required because isupper is undefined for negative char values. An empty
        // briefing fails here too, as its [0] is the null character.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(m.briefing[0]))) << m.briefing;
    }
}

TEST(MissionData, TheMissileSectionTunesWhatItNamesAndLeavesTheRestAtTheDefaults) {
    ordered_json copy = ShippedJson();
    // Replaces the whole section, so the fields not named here are really absent and have to come
    // from the defaults.
    copy["missile"] = {{"turnRate", 7.5}, {"lockCone", 80}};
    std::string parseError, error;
    const auto root = Engine::ParseDataText(copy.dump(), parseError);
    ASSERT_TRUE(root) << parseError;
    MissileTuning tuning;
    tuning.damage = -1;   // overwritten by the default: the section names no damage
    ASSERT_TRUE(MissionData::Parse(*root, "missions.json", error, {}, &tuning)) << error;
    EXPECT_FLOAT_EQ(tuning.turnRate, 7.5f);
    EXPECT_FLOAT_EQ(tuning.lockCone, 80.0f);
    // Compared with a fresh MissileTuning and not with literal numbers, so the defaults can be
    // retuned without touching this test.
    EXPECT_EQ(tuning.damage, MissileTuning{}.damage);
    EXPECT_FLOAT_EQ(tuning.lifetime, MissileTuning{}.lifetime);
}

TEST(MissionData, TheGroundCheckRefusesAStartInsideAHill) {
    // A flat ground at 980 everywhere, in place of the shipped one. Mission 1 starts at 950, 30
    // below it, and is the mission the error names.
    const auto hill = [](int, float, float) { return 980.0f; };
    std::string error;
    EXPECT_FALSE(MissionData::Load(MissionData::ShippedFile(), error, hill));
    EXPECT_NE(error.find("mission 1 \"First Sortie\": start.position: stands at height 950 but the ground of Environment3 is at 980"),
              std::string::npos)
        << error;
}

TEST(MissionData, AFileThatCannotBeReadSaysWhy) {
    Engine::Testing::ScratchFolder dir;
    std::string error;
    EXPECT_FALSE(MissionData::Load(dir / "none.json", error));
    EXPECT_NE(error.find("none.json: does not exist"), std::string::npos) << error;
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it. The stray comma sits on the third line, the one the error must
    // point to.
    std::ofstream(dir / "bad.json") << "{\n  \"missions\": [\n    {,\n";
    EXPECT_FALSE(MissionData::Load(dir / "bad.json", error));
    EXPECT_NE(error.find("bad.json: not valid JSON: parse error at line 3"), std::string::npos) << error;
    // A folder, or a device that never ends, is refused by name before it is read into memory.
    EXPECT_FALSE(MissionData::Load(dir.path(), error));
    EXPECT_EQ(error, dir.path().string() + ": is a folder, not a file");
    // The device has no end and no meaningful size to ask for beforehand, so the limit has to hold
    // on the bytes actually read.
    EXPECT_FALSE(MissionData::Load("/dev/zero", error));
    EXPECT_EQ(error, "/dev/zero: is over the 4 MB limit");
    // A file one byte past the limit is refused; one at it is read (and is then no mission file).
    std::string text(MissionData::kMaxFileBytes, ' ');
    // Binary mode keeps the size exact, since text mode may translate characters on some
    // platforms.
    std::ofstream(dir / "full.json", std::ios::binary) << text;
    // Blanks alone contain no JSON value, so getting a parse error and not a size error proves
    // that a file of exactly the limit was let through and read.
    EXPECT_FALSE(MissionData::Load(dir / "full.json", error));
    EXPECT_NE(error.find("full.json: not valid JSON"), std::string::npos) << error;
    // Opening for output truncates, so the file now holds the same text plus one blank: the limit
    // and one byte more.
    std::ofstream(dir / "full.json", std::ios::binary) << text << ' ';
    EXPECT_FALSE(MissionData::Load(dir / "full.json", error));
    EXPECT_NE(error.find("full.json: is over the 4 MB limit"), std::string::npos) << error;
}

TEST(MissionData, TheCheckCommandSummarisesEachMissionOrFailsNamingTheField) {
    using Engine::Testing::RunContrail;
    // Without a path the command checks the shipped file. The ASSERT shows the error output if it
    // fails, as the summaries below would then be of no use.
    const auto good = RunContrail({"missions", "check"});
    ASSERT_EQ(good.exitCode, 0) << good.err;
    // The number is padded to two places, hence the two spaces before a single digit.
    EXPECT_NE(good.out.find("mission  1 \"First Sortie\": missile jet, Environment3, 2 to destroy"), std::string::npos) << good.out;
    EXPECT_NE(good.out.find("mission  9 \"Gun Run\": gun jet, Environment2"), std::string::npos);
    EXPECT_NE(good.out.find("24 missions, all valid"), std::string::npos);

    Engine::Testing::ScratchFolder dir;
    ordered_json copy = ShippedJson();
    // Index 10 is mission 11. Zero is just under the lowest value allowed, so this tests the edge
    // of the range.
    copy["missions"][10]["waves"][0]["alive"] = 0;
    std::ofstream(dir / "broken.json") << copy.dump(2);
    const auto bad = RunContrail({"missions", "check", (dir / "broken.json").string()});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.err.find("mission 11 \"Desert Duel\": waves[0].alive: must be a whole number from 1 to 10, not 0"), std::string::npos)
        << bad.err;
    const auto endless = RunContrail({"missions", "check", "/dev/zero"});
    EXPECT_EQ(endless.exitCode, 1);
    // Compared whole, so the command must print this one line and nothing else to the error
    // stream, with its own name ahead of the loader's message.
    EXPECT_EQ(endless.err, "contrail missions check: /dev/zero: is over the 4 MB limit\n");
}

} // namespace
