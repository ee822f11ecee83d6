#pragma once
// How hard the enemies fight: EASY, NORMAL or HARD, chosen in the settings (stored as `Difficulty`,
// 0, 1, 2; NORMAL when unset) or with `--difficulty`. Each level scales what an enemy jet brings to
// a fight, from assets/difficulty.json:
//   enemyHitPoints   its hit points;
//   aimSpread        the scatter of its gun and missile launches (the launcher's Spread);
//   reaction         how long it takes before it takes a target (the pilot's TimeToLock) and before
//                    it answers a missile with a flare;
//   fireChance       its chance of pulling the trigger when lined up (the pilot's AttackRate);
//   missileInterval  the time between two of its missiles (the missile launcher's FireRate);
// and the mission's own countdown (countdown): more time to find and finish them.
// NORMAL's factors are all 1: the game as tuned. Scaling makes no random draws, so a seeded run at
// NORMAL flies as it always has.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class DataValue;
class GameObject;
}

struct DifficultyLevel {
    std::string name;
    float enemyHitPoints = 1.0f;
    float aimSpread = 1.0f;
    float reaction = 1.0f;
    float fireChance = 1.0f;
    float missileInterval = 1.0f;
    float countdown = 1.0f;
};

class Difficulty {
public:
    static constexpr int kEasy = 0;
    static constexpr int kNormal = 1;
    static constexpr int kHard = 2;
    static constexpr int kLevels = 3;
    using Table = std::array<DifficultyLevel, kLevels>;

    // The three levels of a file, EASY first; nothing (and `error` set, naming the file and field)
    // when anything is missing, of the wrong type or out of range.
    static std::optional<Table> Parse(const Engine::DataValue& root, const std::string& fileName, std::string& error);
    static std::optional<Table> Load(const std::filesystem::path& file, std::string& error);
    // The shipped table, read once; on a damaged file every level plays as NORMAL, said once in the log.
    static const Table& Shipped();

    // The stored choice, kNormal when unset; a stored value out of range reads as kNormal with a warning.
    static int Stored();
    static void Store(int level);
    // "easy", "normal", "hard" (any case) to a level; nothing for another word.
    static std::optional<int> FromName(const std::string& word);
    static const DifficultyLevel& Current() { return Shipped()[Stored()]; }

    // Scales an enemy jet that has just been sent into the fight by `level`.
    static void ApplyToEnemy(Engine::GameObject& jet, const DifficultyLevel& level);
};
