/*
 * Turns the end of a mission into a star rating and keeps the best results in the player
 * preferences. Update waits for the first outcome and acts on it once; for a real win it rates the
 * flight with Earned, stores it with Record and then calls Show. That order matters, because Show
 * reads the stored bests back. The static methods need no component and work for whichever level
 * is asked for.
 */
#include "level/MissionStars.h"

#include "core/Preferences.h"
#include "level/GameManager.h"
#include "level/MissionSummary.h"
#include "level/Statistics.h"
#include "monetization/AnalyticsManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace {
const Engine::Color kStarLit{1.0f, 0.82f, 0.3f, 1.0f};
const Engine::Color kStarUnlit{0.35f, 0.37f, 0.45f, 0.8f};

std::string StarKey(const std::string& prefix, int level) { return prefix + std::to_string(level); }

// Fractions of a second are cut off, not rounded: 83.9 becomes "1:23".
std::string StarClock(float seconds) {
    const int s = static_cast<int>(seconds);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}
} // namespace

// With thresholds of 50 health and 30 seconds, a win at 62.5 health with 20 seconds left earns 1 +
// 1 + 0 = 2 stars. Meeting a threshold exactly is enough.
int MissionStars::Earned(const Rule& rule, float health, int secondsLeft) {
    return 1 + (health >= static_cast<float>(rule.health) ? 1 : 0) + (secondsLeft >= rule.secondsLeft ? 1 : 0);
}

int MissionStars::StarsOf(int level) {
    const int stars = Engine::PlayerPrefs::GetInt(StarKey(kStarsKey, level), 0);
    // The stored number is clamped to the range shown on screen, so 7 reads as 3 and -1 as 0.
    return stars < 0 ? 0 : stars > kMostStars ? kMostStars : stars;
}

float MissionStars::BestTimeOf(int level) {
    const float best = Engine::PlayerPrefs::GetFloat(StarKey(kBestTimeKey, level), 0.0f);
    // An infinite, NaN or negative stored time reads as 0, which Record takes to mean that there
    // is no best yet.
    return std::isfinite(best) && best > 0.0f ? best : 0.0f;
}

int MissionStars::TotalStars(int levels) {
    int total = 0;
    for (int level = 1; level <= levels; ++level) total += StarsOf(level);
    return total;
}

bool MissionStars::Record(int level, int stars, float seconds) {
    const int oldStars = StarsOf(level);
    const float oldTime = BestTimeOf(level);
    // Stars and time are judged separately. With 3 stars and 90 s stored, a win with 2 stars in 80
    // s replaces only the time and still returns true; equalling both returns false. Without a
    // stored time, any win counts as faster.
    const bool moreStars = stars > oldStars, faster = oldTime <= 0.0f || seconds < oldTime;
    const bool better = moreStars || faster;
    if (moreStars) Engine::PlayerPrefs::SetInt(StarKey(kStarsKey, level), stars);
    if (faster) Engine::PlayerPrefs::SetFloat(StarKey(kBestTimeKey, level), seconds);
    if (better) Engine::PlayerPrefs::Save();
    return better;
}

void MissionStars::Update() {
    if (_decided) return;
    const GameManager* flow = GameManager::Instance();
    if (!flow || !(flow->isCompleted || flow->isOver)) return;
    // Set before the kind of outcome is examined, so a loss or a skipped mission also ends the
    // checking for this flight.
    _decided = true;
    // The first outcome decides; a mission skipped with an advert is passed, not won.
    if (flow->isOver || flow->completedByAdvert) return;
    const Preferences* p = Preferences::Instance();
    const int level = p ? p->Level() : 1;
    const Statistics* hud = Statistics::instance.get();
    // A level without an entry in rules is rated by the defaults: 50 health, and 0 seconds left.
    const Rule rule = level >= 1 && level <= static_cast<int>(rules.size()) ? rules[static_cast<size_t>(level - 1)] : Rule{};
    _stars = Earned(rule, hud ? hud->health : 0.0f, hud ? hud->TimerCount : 0);
    const MissionSummary* s = summary.get();
    // The flight is timed from the summary's start, which leaves out game time before it; without
    // a summary it counts from zero.
    const float seconds = static_cast<float>(Engine::Time::time()) - (s ? s->startTime() : 0.0f);
    _newBest = Record(level, _stars, seconds);
    Engine::Debug::Log(fmt::format("Mission {} won: {} of {} stars in {:.1f} s{}", level, _stars, kMostStars, seconds,
                                   _newBest ? ", a new best" : ""));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEvent(fmt::format("MissionStars_{}_{}", _stars, level));
    Show();
}

void MissionStars::Show() {
    for (int i = 0; i < kMostStars; ++i)
        if (Engine::Image* star = starImages[static_cast<size_t>(i)].get()) star->color = i < _stars ? kStarLit : kStarUnlit;
    if (Engine::Text* t = bestText.get()) {
        const Preferences* p = Preferences::Instance();
        const int level = p ? p->Level() : 1;
        // When this flight set no record, the line shows the stored bests, such as "1:23  2/3",
        // which may come from different flights.
        t->text = _newBest ? "NEW BEST!" : fmt::format("{}  {}/3", StarClock(BestTimeOf(level)), StarsOf(level));
        t->color = _newBest ? kStarLit : Engine::Color::white;
    }
}
