/*
 * Reads the level table from JSON, keeps the chosen level in the player preferences and multiplies
 * an enemy's values by that level's factors. Load passes the file's content to Parse, which
 * accepts the whole table or none of it; Shipped caches the outcome, and Current indexes it with
 * Stored. Stored returns only 0 to 2, which keeps that lookup in bounds. ApplyToEnemy multiplies
 * in place, so it must run once per jet, on unscaled values.
 */
#include "combat/Difficulty.h"

#include "combat/AIController.h"
#include "combat/DamageManager.h"
#include "combat/FlareDispenser.h"
#include "combat/WeaponLauncher.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/DataValue.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/storage/PlayerPrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {
constexpr const char* kKey = "Difficulty";
// The order ties the position in the file, the table index and the stored number together, so
// reordering would change what an already stored choice means.
constexpr const char* kNames[Difficulty::kLevels] = {"EASY", "NORMAL", "HARD"};

// One row per factor: its key in the file, the member it fills and its limits. Parse walks the
// rows, so a new factor needs a member and a row, and every level in the file must then supply it.
struct Factor {
    const char* field;
    float DifficultyLevel::*member;
    float least, most;
};
// Zero is accepted for spread, reaction and fire chance, but not for hit points, missile interval
// or countdown, which would shrink to nothing.
constexpr Factor kFactors[] = {
    {"enemyHitPoints", &DifficultyLevel::enemyHitPoints, 0.1f, 10.0f},
    {"aimSpread", &DifficultyLevel::aimSpread, 0.0f, 10.0f},
    {"reaction", &DifficultyLevel::reaction, 0.0f, 10.0f},
    {"fireChance", &DifficultyLevel::fireChance, 0.0f, 2.0f},
    {"missileInterval", &DifficultyLevel::missileInterval, 0.1f, 10.0f},
    {"countdown", &DifficultyLevel::countdown, 0.5f, 3.0f},
};
} // namespace

std::optional<Difficulty::Table> Difficulty::Parse(const Engine::DataValue& root, const std::string& fileName,
                                                   std::string& error) {
    const Engine::DataValue* levels = root.Find("levels");
    if (!levels || !levels->isArray() || levels->items().size() != kLevels) {
        error = fmt::format("{}: 'levels' must list the three levels EASY, NORMAL and HARD", fileName);
        return std::nullopt;
    }
    Table table;
    for (int i = 0; i < kLevels; ++i) {
        const Engine::DataValue& entry = levels->items()[i];
        const Engine::DataValue* name = entry.Find("name");
        // The match is exact and by position, so swapped levels are rejected instead of landing in
        // the wrong slot. Lower case fails here, although FromName accepts it.
        if (!name || !name->isText() || name->AsText() != kNames[i]) {
            error = fmt::format("{}: level {} must be named \"{}\"", fileName, i + 1, kNames[i]);
            return std::nullopt;
        }
        table[i].name = kNames[i];
        for (const Factor& factor : kFactors) {
            const Engine::DataValue* value = entry.Find(factor.field);
            // A NaN compares false against both limits, so without the isfinite test it would be
            // accepted.
            if (!value || !value->isNumber() || !std::isfinite(value->AsNumber()) || value->AsNumber() < factor.least ||
                value->AsNumber() > factor.most) {
                error = fmt::format("{}: {}: '{}' must be a number from {} to {}", fileName, kNames[i], factor.field,
                                    factor.least, factor.most);
                return std::nullopt;
            }
            table[i].*factor.member = static_cast<float>(value->AsNumber());
        }
    }
    return table;
}

std::optional<Difficulty::Table> Difficulty::Load(const std::filesystem::path& file, std::string& error) {
    const auto root = Engine::ReadDataFile(file, error);
    if (!root) return std::nullopt;
    return Parse(*root, file.filename().string(), error);
}

const Difficulty::Table& Difficulty::Shipped() {
    static const Table table = [] {
        std::string error;
        if (auto loaded = Load(Engine::AssetPaths::Find("difficulty.json"), error)) return *loaded;
        Engine::Debug::LogError(fmt::format("Difficulty: {}; every level plays as NORMAL", error));
        // The factors keep their default of 1 from DifficultyLevel; only the names need filling
        // in.
        Table fallback;
        for (int i = 0; i < kLevels; ++i) fallback[i].name = kNames[i];
        return fallback;
    }();
    return table;
}

int Difficulty::Stored() {
    if (!Engine::PlayerPrefs::HasKey(kKey)) return kNormal;
    const int32_t stored = Engine::PlayerPrefs::GetInt(kKey, kNormal);
    if (stored >= kEasy && stored <= kHard) return stored;
    // Holds the last bad value reported, so repeated calls stay silent while a different bad value
    // warns again. kNormal can be the starting mark because a valid value returns before this
    // point.
    static int32_t warned = kNormal;
    if (warned != stored) {
        warned = stored;
        Engine::Debug::LogWarning(fmt::format("Difficulty: the stored {} is no level (0 to 2); NORMAL is flown", stored));
    }
    return kNormal;
}

void Difficulty::Store(int level) {
    // An out-of-range level moves to the nearest end: 7 is stored as 2.
    Engine::PlayerPrefs::SetInt(kKey, std::clamp(level, kEasy, kHard));
    Engine::PlayerPrefs::Save();
}

std::optional<int> Difficulty::FromName(const std::string& word) {
    std::string upper = word;
    // The unsigned char parameter matters: toupper is undefined for the negative values a plain
    // char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (int i = 0; i < kLevels; ++i)
        if (upper == kNames[i]) return i;
    return std::nullopt;
}

void Difficulty::ApplyToEnemy(Engine::GameObject& jet, const DifficultyLevel& level) {
    // The floor of 1 matters because ApplyDamage ignores hits at 0, which would leave a jet that
    // cannot be shot down. For example, 3 hit points at 0.1 give 0.3, round to 0 and are raised to
    // 1.
    if (auto* damage = Engine::ComponentOf<DamageManager>(jet))
        damage->HP = std::max(1, static_cast<int>(std::lround(damage->HP * level.enemyHitPoints)));
    if (auto* flares = Engine::ComponentOf<FlareDispenser>(jet)) flares->ReactionTime *= level.reaction;
    // An AttackRate of r wins r + 1 of the 100 draws, so that count is scaled rather than the
    // rate: 19 at 0.5 gives 20 * 0.5 - 1 = 9, half the chance. At -1 no draw wins, at 99 every
    // draw does.
    if (auto* pilot = Engine::ComponentOf<AIController>(jet)) {
        pilot->TimeToLock *= level.reaction;
        // The trigger is pulled when a draw from 0..99 is at most AttackRate.
        pilot->AttackRate = std::clamp(static_cast<int>(std::lround((pilot->AttackRate + 1) * level.fireChance)) - 1, -1, 99);
    }
    for (WeaponLauncher* launcher : Engine::ComponentsInChildrenOf<WeaponLauncher>(jet, true)) {
        launcher->Spread *= level.aimSpread;
        // FireRate is a time between launches, so a factor above 1 slows the missiles down.
        // Launchers without Seeker keep theirs.
        if (launcher->Seeker) launcher->FireRate *= level.missileInterval;
    }
}
