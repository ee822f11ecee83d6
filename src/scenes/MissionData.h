#pragma once
// The 24 missions as data (assets/missions.json): per mission its title and briefing, the player's
// start, the enemies to destroy, the countdown, the enemy waves, the ground and sea targets, the
// waypoint and what the countdown switches off when it runs out. Which jet is flown and which
// environment is shown follow from the level number alone (LevelManager's table).
//
// The file is checked as it is read: any missing field, wrong type, value out of range, unknown
// template or kind gives one error naming the file, the mission and the field, and nothing is
// returned, so a half-read mission is never played.

#include "platform/math/Vector3.h"
#include "scenes/MissileTuning.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class DataValue;
}

struct MissionWave {
    std::string jet;              // an enemy jet template: "EnemyMissileJet" or "EnemyGunJet"
    int count = 1;                // jets the wave sends in all
    Engine::Vector3 at;           // where they appear
    float radius = 0.0f;          // spread around `at`, units
    float delay = 0.0f;           // seconds from the mission's start to the first jet
    float interval = 5.0f;        // seconds between two jets
    int alive = 1;                // at most this many of the wave up at once
    int hitPoints = 0;            // each jet's; 0 keeps the template's
    bool huntsBase = false;       // flies at the player's own targets instead of the player's jet
    int flares = 0;               // each jet's flares against the player's missiles
};

struct MissionTarget {
    std::string kind;             // one of MissionData::TargetKinds()
    Engine::Vector3 position;     // on the ground (or the sea)
    float heading = 0.0f;         // degrees about +Y
    float health = 100.0f;
    bool isPlayer = false;        // the player's own: its loss loses the mission
    std::string name;             // what the player calls it: "hangar", "fuel depot" (the kind's by default)
};

// What a won mission's second and third stars ask for (winning is the first): health kept, in
// percent, and seconds left on the countdown, each at least this much.
struct StarRule {
    int health = 50;
    int secondsLeft = 0;
};

// A pilot rank, held from this many stars in all.
struct PilotRank {
    std::string name;
    int stars = 0;
};

struct Mission {
    int level = 0;
    std::string title;
    std::string briefing;         // with its placeholders filled (MissionBriefing)
    Engine::Vector3 start;
    float heading = 0.0f;         // degrees about +Y; 0 flies north (+Z)
    int enemies = 0;              // to destroy
    int countdown = 0;            // seconds
    std::vector<MissionWave> waves;
    std::vector<MissionTarget> targets;
    Engine::Vector3 waypoint;     // the point the waypoint marker shows
    int waypointTarget = -1;      // the target it sits on, or -1 for a fixed point
    std::vector<std::string> timeoutOff;   // "player", "waves", "targets": switched off at time-out
    StarRule stars;               // from the file's "stars" list (defaults without one)

    int enemyTargets() const;
    int playerTargets() const;
    int waveJets() const;
};

class MissionData {
public:
    static constexpr int kLevels = 24;
    // What one mission may hold, each several times what the campaign's busiest mission asks: more
    // is refused, as a mission no frame budget was made for. Jets alive at once are the waves'
    // `alive` summed (each no more than its `count`), as if every wave were up together.
    static constexpr int kMaxWaves = 12;
    static constexpr int kMaxTargets = 32;
    static constexpr int kMaxJetsAlive = 24;
    // The largest mission file read, in bytes.
    static constexpr size_t kMaxFileBytes = size_t{4} << 20;

    // The ground height of an environment variant (1..3) at a point; used to check that starts,
    // waves and targets stand above it. Without one nothing is checked against the ground.
    using GroundHeight = std::function<float(int variant, float x, float z)>;

    // Every mission of the file, level 1 first; nothing (and `error` set) when anything is wrong.
    // With `missile`, the file's optional "missile" section is read into it (what it leaves out
    // keeps the defaults).
    // With `ranks`, the pilot ranks of its "ranks" list go there (fewest stars first).
    static std::optional<std::vector<Mission>> Load(const std::filesystem::path& file, std::string& error,
                                                    const GroundHeight& ground = {}, MissileTuning* missile = nullptr,
                                                    std::vector<PilotRank>* ranks = nullptr);
    static std::optional<std::vector<Mission>> Parse(const Engine::DataValue& root, const std::string& fileName,
                                                     std::string& error, const GroundHeight& ground = {},
                                                     MissileTuning* missile = nullptr, std::vector<PilotRank>* ranks = nullptr);
    // The shipped file, read once and kept; nothing after a failed read (the error is kept too).
    static const std::vector<Mission>* Shipped(std::string& error);
    // The shipped file's missile tuning (the defaults until Shipped has read it, or when it failed).
    static const MissileTuning& ShippedMissileTuning();
    // The shipped file's pilot ranks, fewest stars first (empty when it has none or did not read).
    static const std::vector<PilotRank>& ShippedRanks();
    static std::filesystem::path ShippedFile();
    // The ground of the game's environments, which the shipped missions are checked against.
    static GroundHeight ShippedGround();

    static bool IsMissileLevel(int level);    // false for a level outside 1..24
    static bool IsGunLevel(int level);
    // The environment variant a level shows: 3 in missile levels, 2 in gun levels.
    static int EnvironmentOf(int level);
    static const std::vector<std::string>& TargetKinds();
    static const std::vector<std::string>& JetTemplates();
    // The one-line summary `contrail missions check` prints for a mission.
    static std::string Summary(const Mission& mission);
};
