/*
 * Turns the mission file into checked Mission values and keeps one copy of the shipped set. Load
 * reads the file and hands its root to Parse, which reads the missile tuning, the missions in
 * level order, the star rules and the ranks. A fault found on the way travels up as a
 * BadDataField, and Parse makes it into one message with file, mission and field. Star rules must
 * follow the missions, since their limits come from the countdowns. Shipped runs this once and
 * fills the file-level tuning and ranks on success; asking for the ranks triggers that load,
 * asking for the tuning does not.
 */
#include "scenes/MissionData.h"

#include "level/LevelManager.h"
#include "platform/runtime/AssetPaths.h"
#include "platform/runtime/DataValue.h"
#include "scenes/DataFieldReader.h"
#include "scenes/MissionBriefing.h"
#include "scenes/MissionEnvironment.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

using Engine::DataValue;
using Engine::Vector3;

namespace {

// The world the environments cover: a square of this half-size around the origin, and the height
// band the jets fly in.
constexpr float kWorldHalfSize = 9000.0f;
constexpr float kCeiling = 3000.0f;
// Starts and waves keep this much air under them.
constexpr float kAirClearance = 80.0f;

using Reader = DataFieldReader;

// [x, y, z] in the world's square, y within [yLow, ceiling].
Vector3 WorldPoint(const Reader& r, std::string_view name, float yLow) {
    // The limits are inclusive. The lower height is the caller's: 100 for starts and waves, -50
    // for targets and fixed waypoints, so those two may lie below height 0. The distance to the
    // ground is a separate check in CheckGround.
    const Vector3 p = r.Triple(name);
    if (std::abs(p.x) > kWorldHalfSize || std::abs(p.z) > kWorldHalfSize)
        r.Fail(name, fmt::format("x and z must lie within ±{}, not [{}, {}, {}]", kWorldHalfSize, p.x, p.y, p.z));
    if (p.y < yLow || p.y > kCeiling) r.Fail(name, fmt::format("height must be from {} to {}, not {}", yLow, kCeiling, p.y));
    return p;
}

const std::vector<std::string> kTimeoutObjects{"player", "waves", "targets"};

// Jet, count, place, interval and alive have no fallback here; the other fields keep a default
// when left out. An explicit hitPoints starts at 1, so leaving the field out is the one way to
// keep the template's value, which the struct marks with 0.
MissionWave ReadWave(const Reader& r) {
    r.OnlyFields({"jet", "count", "at", "radius", "delay", "interval", "alive", "hitPoints", "hunt", "flares"});
    MissionWave wave;
    wave.jet = r.OneOf("jet", MissionData::JetTemplates());
    wave.count = r.Integer("count", 1, 40);
    wave.at = WorldPoint(r, "at", 100.0f);
    wave.radius = r.NumberOrDefault("radius", 0.0f, 1000.0f, 0.0f);
    wave.delay = r.NumberOrDefault("delay", 0.0f, 600.0f, 0.0f);
    wave.interval = r.Number("interval", 0.5f, 120.0f);
    wave.alive = r.Integer("alive", 1, 10);
    if (r.Optional("hitPoints")) wave.hitPoints = r.Integer("hitPoints", 1, 1000);
    if (r.Optional("flares")) wave.flares = r.Integer("flares", 0, 20);
    // Writing "player" gives the same wave as leaving the field out.
    if (r.Optional("hunt")) wave.huntsBase = r.OneOf("hunt", {"player", "base"}) == "base";
    return wave;
}

// The length check comes after the name is chosen, so it covers a kind's default name as well as
// one from the file.
MissionTarget ReadTarget(const Reader& r) {
    r.OnlyFields({"kind", "position", "heading", "health", "side", "name"});
    MissionTarget target;
    target.kind = r.OneOf("kind", MissionData::TargetKinds());
    target.position = WorldPoint(r, "position", -50.0f);
    target.heading = r.NumberOrDefault("heading", 0.0f, 360.0f, 0.0f);
    target.health = r.Number("health", 1.0f, 10000.0f);
    target.isPlayer = r.OneOf("side", {"enemy", "player"}) == "player";
    target.name = r.Optional("name") ? r.Text("name") : MissionBriefing::KindName(target.kind);
    if (target.name.size() > 24) r.Fail("name", "must be at most 24 characters");
    return target;
}

// An empty height function turns the whole check off. Starts and waves need air below them, while
// targets must sit within 15 units of the ground, above or below. With the ground at 40, a start
// passes from height 120 upwards and a target from 25 to 55. A fixed waypoint is not compared with
// the ground.
void CheckGround(const Reader& r, const Mission& m, const MissionData::GroundHeight& ground) {
    if (!ground) return;
    const int variant = MissionData::EnvironmentOf(m.level);
    auto above = [&](const std::string& field, const Vector3& p, float clearance) {
        const float floor = ground(variant, p.x, p.z);
        if (p.y < floor + clearance)
            throw BadDataField{r.Field(field), fmt::format("stands at height {} but the ground of Environment{} is at {:.0f} there "
                                                       "(needs {} above it)", p.y, variant, floor, clearance)};
    };
    above("start.position", m.start, kAirClearance);
    for (size_t i = 0; i < m.waves.size(); ++i) above(fmt::format("waves[{}].at", i), m.waves[i].at, kAirClearance);
    for (size_t i = 0; i < m.targets.size(); ++i) {
        const Vector3& p = m.targets[i].position;
        const float floor = ground(variant, p.x, p.z);
        if (std::abs(p.y - floor) > 15.0f)
            throw BadDataField{r.Field(fmt::format("targets[{}].position", i)),
                           fmt::format("height {} is not on the ground of Environment{} ({:.0f} there)", p.y, variant, floor)};
    }
}

// How much one mission holds, checked before its elements are read.
void CheckCount(const Reader& r, std::string_view field, size_t count, int most, const char* what) {
    if (count > static_cast<size_t>(most))
        r.Fail(field, fmt::format("holds {} {}, more than the {} a mission may have", count, what, most));
}

// A wave cannot have more jets up than it sends, hence the smaller of the two numbers. Waves with
// count 3, alive 5 and count 10, alive 4 add up to 3 + 4 = 7.
void CheckJetsAlive(const Reader& r, const Mission& m) {
    int alive = 0;
    for (const MissionWave& w : m.waves) alive += std::min(w.alive, w.count);
    if (alive > MissionData::kMaxJetsAlive)
        r.Fail("waves", fmt::format("may have {} jets alive at once (their \"alive\" summed), more than the {} a mission may have",
                                    alive, MissionData::kMaxJetsAlive));
}

// The order matters: waves and targets are read before the waypoint, which may point at a target,
// and before the checks that compare fields with each other. The briefing is filled last, from the
// otherwise complete mission.
Mission ReadMission(const Reader& r, int level, const MissionData::GroundHeight& ground) {
    r.OnlyFields({"level", "title", "briefing", "start", "enemies", "countdown", "waves", "targets", "waypoint", "timeout"});
    Mission m;
    // Lower and upper limit are the same, so the one accepted value is the mission's place in the
    // list: the third entry must say 3.
    m.level = r.Integer("level", level, level);
    m.title = r.Text("title");
    m.briefing = r.Text("briefing");
    const Reader start = r.Object("start");
    start.OnlyFields({"position", "heading"});
    m.start = WorldPoint(start, "position", 100.0f);
    m.heading = start.Number("heading", 0.0f, 360.0f);
    m.enemies = r.Integer("enemies", 1, 100);
    m.countdown = r.Integer("countdown", 30, 900);
    const auto& waves = r.Array("waves");
    CheckCount(r, "waves", waves.size(), MissionData::kMaxWaves, "waves");
    // The element's path is built into its reader, so a fault inside is reported as, for example,
    // waves[2].count.
    for (size_t i = 0; i < waves.size(); ++i) m.waves.push_back(ReadWave(Reader::Element(r.Field(fmt::format("waves[{}]", i)), waves[i])));
    CheckJetsAlive(r, m);
    const auto& targets = r.Array("targets");
    CheckCount(r, "targets", targets.size(), MissionData::kMaxTargets, "targets");
    for (size_t i = 0; i < targets.size(); ++i)
        m.targets.push_back(ReadTarget(Reader::Element(r.Field(fmt::format("targets[{}]", i)), targets[i])));

    const Reader waypoint = r.Object("waypoint");
    waypoint.OnlyFields({"target", "at"});
    // When both fields are given, the target wins and "at" is not read. The empty list is refused
    // first, because the index range would otherwise run from 0 to -1.
    if (waypoint.Optional("target")) {
        if (m.targets.empty()) waypoint.Fail("target", "names a target but the mission has none");
        m.waypointTarget = waypoint.Integer("target", 0, static_cast<int>(m.targets.size()) - 1);
        // The position is taken over here, so the marker's point is set in both cases;
        // waypointTarget stays at -1 for a fixed point.
        m.waypoint = m.targets[static_cast<size_t>(m.waypointTarget)].position;
    } else if (waypoint.Optional("at")) {
        m.waypoint = WorldPoint(waypoint, "at", -50.0f);
    } else {
        r.Fail("waypoint", "needs \"target\" (a target's index) or \"at\" (a point)");
    }

    // An empty list is accepted and leaves timeoutOff empty.
    const auto& off = r.Array("timeout");
    if (off.size() > 2) r.Fail("timeout", "names at most two objects");
    for (size_t i = 0; i < off.size(); ++i) {
        const std::string field = fmt::format("timeout[{}]", i);
        // The type is checked before AsText is used on the entry.
        if (!off[i].isText()) r.WrongType(field, "text", off[i]);
        if (std::find(kTimeoutObjects.begin(), kTimeoutObjects.end(), off[i].AsText()) == kTimeoutObjects.end())
            r.Fail(field, fmt::format("\"{}\" is not one of {}", off[i].AsText(), Reader::Join(kTimeoutObjects)));
        m.timeoutOff.push_back(off[i].AsText());
    }

    // The goal must be reachable with what the mission holds. Waves of 6 and 4 jets plus 3 enemy
    // targets give 13, so 13 enemies pass and 14 are refused; asking for fewer is fine. The
    // player's own targets do not count.
    const int available = m.waveJets() + m.enemyTargets();
    if (m.enemies > available)
        r.Fail("enemies", fmt::format("{} to destroy, but the waves and enemy targets hold only {}", m.enemies, available));
    // Such a wave flies at the player's targets, so without one it would have nothing to attack.
    if (std::any_of(m.waves.begin(), m.waves.end(), [](const MissionWave& w) { return w.huntsBase; }) && m.playerTargets() == 0)
        r.Fail("waves", "a wave hunts the base, but the mission has no target of the player's side");
    CheckGround(r, m, ground);
    std::string briefingError;
    // The star rules are read after all missions, so the mission handed over here still has the
    // default ones.
    m.briefing = MissionBriefing::Fill(m.briefing, m, briefingError);
    if (!briefingError.empty()) r.Fail("briefing", briefingError);
    return m;
}

// The fallbacks are the fresh struct's own values, so MissileTuning stays the single place where
// defaults are set.
MissileTuning ReadMissileTuning(const Reader& r) {
    r.OnlyFields({"damage", "turnRate", "lockCone", "seekerRange", "lifetime", "speed", "blastRadius"});
    MissileTuning t;
    if (r.Optional("damage")) t.damage = r.Integer("damage", 1, 1000);
    t.turnRate = r.NumberOrDefault("turnRate", 0.1f, 50.0f, t.turnRate);
    t.lockCone = r.NumberOrDefault("lockCone", 1.0f, 180.0f, t.lockCone);
    t.seekerRange = r.NumberOrDefault("seekerRange", 0.0f, 2000.0f, t.seekerRange);
    t.lifetime = r.NumberOrDefault("lifetime", 1.0f, 30.0f, t.lifetime);
    t.speed = r.NumberOrDefault("speed", 120.0f, 1000.0f, t.speed);
    t.blastRadius = r.NumberOrDefault("blastRadius", 0.0f, 100.0f, t.blastRadius);
    return t;
}

// Written by Shipped after a successful load and handed out by reference, so both must outlive
// their callers.
MissileTuning gShippedMissile;
std::vector<PilotRank> gShippedRanks;

// "stars": one rule per mission, level 1 first.
void ReadStars(const Reader& top, std::vector<Mission>& missions) {
    const DataValue* list = top.Optional("stars");
    // Without the list the missions keep the defaults of StarRule.
    if (!list) return;
    if (!list->isArray()) top.WrongType("stars", "array", *list);
    // Equal sizes let the loop below use one index for both lists.
    if (list->items().size() != missions.size())
        top.Fail("stars", fmt::format("must hold {} rules, one per mission, not {}", missions.size(), list->items().size()));
    for (size_t i = 0; i < missions.size(); ++i) {
        Mission& m = missions[i];
        const Reader r = Reader::Element(fmt::format("stars[{}]", i), list->items()[i]);
        r.OnlyFields({"level", "health", "secondsLeft"});
        // Called for its check alone: the rule must name the level of the mission at the same
        // index.
        r.Integer("level", m.level, m.level);
        m.stars.health = r.Integer("health", 1, 100);
        // The limit stays one below the countdown: with 120 seconds, a rule may ask for at most
        // 119 left.
        m.stars.secondsLeft = r.Integer("secondsLeft", 0, m.countdown - 1);
    }
}

// "ranks": names with the stars each needs, from 0 upwards.
std::vector<PilotRank> ReadRanks(const Reader& top, int mostStars) {
    // A missing list and an empty one give the same result, no ranks.
    std::vector<PilotRank> ranks;
    const DataValue* list = top.Optional("ranks");
    if (!list) return ranks;
    if (!list->isArray()) top.WrongType("ranks", "array", *list);
    for (size_t i = 0; i < list->items().size(); ++i) {
        const Reader r = Reader::Element(fmt::format("ranks[{}]", i), list->items()[i]);
        r.OnlyFields({"name", "stars"});
        PilotRank rank{r.Text("name"), r.Integer("stars", 0, mostStars)};
        // Starting at 0 gives a pilot without stars a rank too.
        if (i == 0 && rank.stars != 0) r.Fail("stars", "the first rank must need 0 stars");
        // Strictly rising needs make the rank for a star total unambiguous: 0, 5, 5 fails at
        // ranks[2]. The rank before exists here, because a pass through the loop that gets by the
        // checks adds one.
        if (i > 0 && rank.stars <= ranks.back().stars)
            r.Fail("stars", fmt::format("must be more than the rank before ({}), not {}", ranks.back().stars, rank.stars));
        ranks.push_back(std::move(rank));
    }
    return ranks;
}

} // namespace

int Mission::enemyTargets() const {
    return static_cast<int>(std::count_if(targets.begin(), targets.end(), [](const MissionTarget& t) { return !t.isPlayer; }));
}
int Mission::playerTargets() const { return static_cast<int>(targets.size()) - enemyTargets(); }
// Sums what the waves send in all, not what is up at once. For a mission read from the file it
// stays at or below 12 waves of 40 jets, 480.
int Mission::waveJets() const {
    int jets = 0;
    for (const auto& w : waves) jets += w.count;
    return jets;
}

// ReadTarget accepts exactly these words, so a new kind must be added here before a file can use
// it. The list is built on the first call, which keeps it independent of the order in which other
// files' globals are set up.
const std::vector<std::string>& MissionData::TargetKinds() {
    static const std::vector<std::string> kinds{"tank", "truck", "sam", "radar", "bunker", "ship", "hangar", "fuel"};
    return kinds;
}
const std::vector<std::string>& MissionData::JetTemplates() {
    static const std::vector<std::string> jets{"EnemyMissileJet", "EnemyGunJet"};
    return jets;
}

bool MissionData::IsMissileLevel(int level) { return LevelManager::IsMissileLevel(level); }
bool MissionData::IsGunLevel(int level) { return LevelManager::IsGunLevel(level); }
// A level outside the table is no missile level and so gets 2.
int MissionData::EnvironmentOf(int level) { return IsMissileLevel(level) ? 3 : 2; }

std::optional<std::vector<Mission>> MissionData::Parse(const DataValue& root, const std::string& fileName, std::string& error,
                                                       const GroundHeight& ground, MissileTuning* missile,
                                                       std::vector<PilotRank>* ranks) {
    std::vector<Mission> missions;
    std::string where;
    try {
        const Reader top = Reader::Element("", root);
        top.OnlyFields({"missile", "missions", "stars", "ranks"});
        MissileTuning tuning;
        if (top.Optional("missile")) tuning = ReadMissileTuning(top.Object("missile"));
        // Set before the missions are read, while the ranks are set at the very end. A later fault
        // therefore leaves the caller's tuning changed, so go by the returned value.
        if (missile) *missile = tuning;
        const auto& list = top.Array("missions");
        if (list.size() != kLevels)
            top.Fail("missions", fmt::format("must hold {} missions, one per level, not {}", kLevels, list.size()));
        for (size_t i = 0; i < list.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            where = fmt::format("mission {}", level);
            // The title is looked up directly, before ReadMission has checked anything, so that
            // its faults can be reported with it. If the entry is no object or the title no text,
            // the number stands alone.
            if (const DataValue* title = list[i].isObject() ? list[i].Find("title") : nullptr; title && title->isText())
                where += fmt::format(" \"{}\"", title->AsText());
            // The reader starts with an empty path, as the mission's number and title are put in
            // front by the catch block.
            missions.push_back(ReadMission(Reader::Element("", list[i]), level, ground));
        }
        where.clear();
        ReadStars(top, missions);
        // Three stars for each of the 24 missions make 72 the most a rank may ask for.
        std::vector<PilotRank> read = ReadRanks(top, 3 * kLevels);
        if (ranks) *ranks = std::move(read);
    } catch (const BadDataField& bad) {
        // Joins what is known, leaving out empty parts: a bad count in mission 3 reads as the
        // file, then mission 3 with its title, then waves[1].count, then the message. Faults in
        // the stars or ranks have no mission part, since it is cleared after the loop.
        std::string at = where;
        if (!bad.field.empty()) at += (at.empty() ? "" : ": ") + bad.field;
        error = fmt::format("{}: {}{}{}", fileName, at, at.empty() ? "" : ": ", bad.message);
        return std::nullopt;
    }
    return missions;
}

std::optional<std::vector<Mission>> MissionData::Load(const std::filesystem::path& file, std::string& error,
                                                      const GroundHeight& ground, MissileTuning* missile,
                                                      std::vector<PilotRank>* ranks) {
    std::string readError;
    // The size limit is 4 << 20, or 4,194,304 bytes. A failed read is reported with the file's
    // path, in the same form as Parse's errors.
    const auto root = Engine::ReadDataFile(file, readError, kMaxFileBytes);
    if (!root) {
        error = fmt::format("{}: {}", file.string(), readError);
        return std::nullopt;
    }
    return Parse(*root, file.string(), error, ground, missile, ranks);
}

std::filesystem::path MissionData::ShippedFile() { return Engine::AssetPaths::Find("missions.json"); }

MissionData::GroundHeight MissionData::ShippedGround() { return MissionGroundHeight; }

const MissileTuning& MissionData::ShippedMissileTuning() { return gShippedMissile; }

const std::vector<PilotRank>& MissionData::ShippedRanks() {
    std::string error;
    // Called for its effect, so the ranks are there even if nobody has asked for the missions yet.
    // A failure leaves the list empty, and its message stays available from Shipped.
    Shipped(error);
    return gShippedRanks;
}

// The returned pointer stays valid, as the missions live in a static that is not assigned again.
const std::vector<Mission>* MissionData::Shipped(std::string& error) {
    static std::optional<std::vector<Mission>> missions;
    static std::string loadError;
    static bool loaded = false;
    if (!loaded) {
        // Read into locals first, so a file that fails halfway leaves the shared tuning at its
        // defaults.
        MissileTuning tuning;
        std::vector<PilotRank> ranks;
        missions = Load(ShippedFile(), loadError, ShippedGround(), &tuning, &ranks);
        if (missions) {
            gShippedMissile = tuning;
            gShippedRanks = std::move(ranks);
        }
        // Set after a failure too, so a bad file is not read again and later calls get the kept
        // error.
        loaded = true;
    }
    // Overwrites the caller's text on each call; after a good load it becomes empty.
    error = loadError;
    return missions ? &*missions : nullptr;
}

std::string MissionData::Summary(const Mission& m) {
    std::string goal = fmt::format("{} to destroy", m.enemies);
    // Added when there is something to defend, so other missions show the plain goal.
    if (m.playerTargets() > 0) goal += fmt::format(", {} of the player's own to defend", m.playerTargets());
    // The level is padded to two places, which lines up missions 1 to 9 with the rest in a list.
    return fmt::format("mission {:2} \"{}\": {} jet, Environment{}, {} ({} jets in {} waves, {} enemy targets), countdown {} s, "
                       "stars at {}% health and {} s left",
                       m.level, m.title, IsMissileLevel(m.level) ? "missile" : "gun", EnvironmentOf(m.level), goal,
                       m.waveJets(), m.waves.size(), m.enemyTargets(), m.countdown, m.stars.health, m.stars.secondsLeft);
}
