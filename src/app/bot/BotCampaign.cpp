#include "app/bot/BotCampaign.h"

#include "core/Preferences.h"
#include "flight/PlayerController.h"
#include "level/GameManager.h"
#include "level/Statistics.h"
#include "level/Timers.h"
#include "menus/MainMenuUI.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"
#include "scenes/MissionData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// Seconds of game time the result panel is left to show before the next press.
constexpr double kResultPause = 1.0;

bool Active(const Engine::Ref<Engine::GameObject>& object) {
    const Engine::GameObject* g = object.get();
    return g && Engine::IsActiveInHierarchy(*g);
}

} // namespace

BotCampaign::BotCampaign(Engine::World& world, Engine::AutomatedPlayer& player, int retries, std::FILE* out, int from)
    : _world(world), _player(player), _retries(retries), _from(from), _out(out), _campaignLevel(std::max(1, from)) {}

bool BotCampaign::Press(const char* name, const std::optional<std::string>& argument) {
    if (_player.busy()) return false;
    const double now = _world.unscaledTime();
    if (_waitingSince < 0.0) _waitingSince = now;
    // Not there yet, covered by an advert, or not yet interactable: try again next frame.
    if (!_player.Click(name, argument).empty()) {
        if (now - _waitingSince > kClickTimeout) Finish(false, fmt::format("'{}' could not be pressed", name));
        return false;
    }
    _waitingSince = -1.0;
    return true;
}

bool BotCampaign::Step() {
    if (_state == State::Done) return false;
    if (_player.busy()) return true;
    const std::string& scene = _world.activeScene();
    GameManager* manager = _world.FindObjectOfType<GameManager>();

    switch (_state) {
    case State::ToMenu:
        if (scene != "MainMenu") break;
        if (_from > 1) {
            if (Preferences* p = Preferences::Instance()) {
                p->SetLevelUnlock(std::max(p->LevelUnlock(), _from));
                p->SetLevel(_from);
                Engine::Debug::Log(fmt::format("[Bot] the campaign starts at mission {}", _from));
            }
            _from = 1;
            Plan();
        }
        if (_shop != Shop::None) {
            if (Shopping()) _shop = Shop::None, _step = 0;
            break;
        }
        if (_step == 0 && Press("MissionGroup1")) ++_step;
        else if (_step == 1 && Press("Missions1Select")) _step = 0, _state = State::ToLevels;
        break;
    case State::ToLevels: {
        // A fresh save asks about the flight school first: the bot answers LATER, as a player may.
        if (scene == "MainMenu") {
            if (const MainMenuUI* menu = _world.FindObjectOfType<MainMenuUI>(); menu && menu->trainingOfferShows()) Press("TrainingLater");
            break;
        }
        if (scene != "LevelSelection") break;
        // The mission planned, or the one the save is at: 1 on a fresh save, so a saved campaign carries on.
        const int level = _flyLevel > 0 ? _flyLevel : std::max(1, Preferences::Instance() ? Preferences::Instance()->Level() : 1);
        if (_step == 0 && Press(fmt::format("Level{}", level).c_str()))
            ++_step;
        else if (_step == 1 && Press("StartMission")) _step = 0, _state = State::ToMission;
        break;
    }
    case State::ToMission:
        // A new mission scene: the last one's flow is gone.
        if (scene != "GamePlay" || !manager || _manager) break;
        _manager = manager;
        _sceneStart = _world.time();
        _state = State::Briefing;
        [[fallthrough]];
    case State::Briefing:
        if (!manager) break;
        if (Press("btnCloseBriefing")) BeginAttempt(*manager);
        break;
    case State::Flying:
        if (!manager) break;
        _attempt.hitsTaken += HealthHits();
        WatchForAmmunition();
        if (Timers* timers = Timers::instance.get(); timers && _attempt.countdown == 0)
            _attempt.countdown = timers->timess + static_cast<int>(std::lround(_world.time() - _sceneStart));
        if (manager->isCompleted || manager->isOver) {
            EndAttempt(*manager);
            _resultAt = _world.time();
            _state = State::Result;
        }
        break;
    case State::Result: {
        if (!manager || _world.time() - _resultAt < kResultPause) break;
        if (_step == 0) {
            if (!_attempt.extra && _attempt.won && _attempt.level >= manager->levelCount()) {
                if (Active(manager->GameComp)) Finish(true, "every mission won");
                else Finish(false, "the last mission was won but the all-missions-complete heading did not show");
                break;
            }
            if (!_attempt.extra && !_attempt.won && _triesOfLevel > _retries) {
                Finish(false, fmt::format("mission {} lost {} times", _attempt.level, _triesOfLevel));
                break;
            }
            if (_extra >= kMaxExtraMissions) {
                Finish(false, fmt::format("{} extra missions flown for coins and still short", _extra));
                break;
            }
            if (!_attempt.extra && _attempt.won) _campaignLevel = _attempt.level + 1, _triesOfLevel = 0;
            Plan();
            _step = 1;
        }
        // Next or Replay when they lead where the plan goes; the main menu (and its shop) otherwise.
        const char* button = "btn_MainMenu";
        if (_shop == Shop::None && _flyLevel == _attempt.level + 1 && _attempt.won) button = "btn_Next";
        else if (_shop == Shop::None && _flyLevel == _attempt.level) button = "btn_Replay";
        if (Press(button)) {
            _step = 0;
            _state = std::string_view(button) == "btn_MainMenu" ? State::ToMenu : State::ToMission;
        }
        break;
    }
    case State::Done: break;
    }
    return _state != State::Done;
}

void BotCampaign::WatchForAmmunition() {
    // Short of rounds, the HUD's advert button of the mission's weapon pays more for a video, as a
    // player would press it; each button shows only in the missions of its weapon.
    const Preferences* p = Preferences::Instance();
    if (!p) return;
    // Stock that rises in flight came from a video.
    if (p->Missiles() > _lastMissiles || p->Bullets() > _lastBullets) ++_attempt.videos;
    _attempt.missilesGot += std::max(0, p->Missiles() - _lastMissiles);
    _attempt.bulletsGot += std::max(0, p->Bullets() - _lastBullets);
    _lastMissiles = p->Missiles(), _lastBullets = p->Bullets();
    // An advert that paid says adverts work; a notice that none is available (or no network) says
    // they do not.
    // (An advert still loading shows the notice too, so only several in a row count.)
    if (_attempt.videos > 0) _advertsRefused = 0;
    const GameManager* manager = _manager.get();
    const bool notice = manager && (Active(manager->AdsNotAvailable) || Active(manager->InternetNotAvailable));
    // The notice is closed with its OK, as a player would.
    if (notice && !_player.busy() && _player.Click("BackFromAdsPanel").empty()) ++_advertsRefused;
    _advertsFail = _advertsRefused >= kRefusalsToGiveUp;
    const double now = _world.unscaledTime();
    if (_player.busy()) return;
    const bool missilesOut = p->Missiles() <= 1, bulletsLow = p->Bullets() < kLowBullets;
    if (!missilesOut && !bulletsLow) return;
    if (now < _nextAdvert) return;
    _nextAdvert = now + kAdvertInterval;
    if (missilesOut && _player.Click("AdsMissiles").empty()) ++_attempt.adverts;
    else if (bulletsLow && _player.Click("AdsBullets").empty()) ++_attempt.bulletAdverts;
}

int BotCampaign::MissilesWanted(int level) const {
    std::string error;
    const auto* missions = MissionData::Shipped(error);
    if (!missions || level < 1 || level > static_cast<int>(missions->size()) || !MissionData::IsMissileLevel(level)) return 0;
    return static_cast<int>(std::ceil(kMissilesPerEnemy * (*missions)[static_cast<size_t>(level - 1)].enemies));
}

int BotCampaign::GrindLevel() const {
    // The open gun mission that has paid the most coins per second of flight so far; the first of
    // the second group (always open) until others have been flown.
    int best = kGrindLevel;
    double bestRate = 0.0;
    for (int level = 1; level < 25; ++level) {
        const Earnings& e = _earnings[level];
        if (e.seconds <= 0.0 || !MissionData::IsGunLevel(level)) continue;
        const bool open = level == 9 || level == 17 || level < _campaignLevel;
        if (open && e.coins / e.seconds > bestRate) best = level, bestRate = e.coins / e.seconds;
    }
    return best;
}

// The coins the packs for `missing` more missiles (or bullets, by `perPack` of the biggest pack)
// cost, bought biggest first.
static int PacksCost(int missing, int perBigPack, int perSmallPack) {
    int cost = 0;
    for (; missing > 0; missing -= perBigPack) cost += missing > perSmallPack ? 5000 : 3000;
    return cost;
}

void BotCampaign::Plan() {
    const Preferences* p = Preferences::Instance();
    _flyLevel = _campaignLevel;
    _shop = Shop::None;
    _thenMissiles = false;
    if (!p) return;
    constexpr int kCheapestPack = 3000, kBulletsPack = 5000;
    // Bullets first: without them no gun mission earns anything.
    const bool bulletsLow = p->Bullets() < kBulletsWanted && p->Score() >= kCheapestPack;
    const int budget = p->Score() - (bulletsLow ? std::min(p->Score(), kBulletsPack) : 0);
    const int missing = MissionData::IsMissileLevel(_campaignLevel) ? MissilesWanted(_campaignLevel) - p->Missiles() : 0;
    bool missiles = false;
    if (missing > 0) {
        // Adverts pay nothing: earn in a gun mission until the coins buy the whole shortfall. With
        // adverts, what the coins buy now, and videos in flight for the rest.
        if (_advertsFail && budget < PacksCost(missing, 4, 2)) _flyLevel = GrindLevel();
        else missiles = budget >= kCheapestPack;
    }
    if (bulletsLow) _shop = Shop::Bullets, _thenMissiles = missiles;
    else if (missiles) _shop = Shop::Missiles;
}

bool BotCampaign::Shopping() {
    const Preferences* p = Preferences::Instance();
    if (!p) return true;
    const bool missiles = _shop == Shop::Missiles;
    if (_step == 0) {
        if (Press(missiles ? "ShopMissiles" : "ShopBullets")) ++_step;
        return false;
    }
    if (_step == 1) {
        const bool want = missiles ? p->Missiles() < MissilesWanted(_flyLevel) : p->Bullets() < kBulletsWanted;
        // The biggest pack the coins buy: it gives the most for a coin.
        const int price = p->Score() >= 5000 ? 5000 : p->Score() >= 4000 ? 4000 : p->Score() >= 3000 ? 3000 : 0;
        if (want && price > 0) {
            const int before = p->Score();
            if (Press(fmt::format("{}Pack{}", missiles ? "MissilesPanel" : "BulletsPanel", price).c_str()))
                Engine::Debug::Log(fmt::format("[Bot] bought the {} pack of {} for {} coins ({} left)", price,
                                               missiles ? "missiles" : "bullets", before, p->Score()));
            return false;
        }
        ++_step;
    }
    if (_step == 2 && Press("BackButton")) {
        _step = 0;
        if (!_thenMissiles) return true;
        _thenMissiles = false;
        _shop = Shop::Missiles;
    }
    return false;
}

void BotCampaign::BeginAttempt(GameManager& manager) {
    (void)manager;
    const Preferences* p = Preferences::Instance();
    const int level = p ? p->Level() : 0;
    const bool extra = level != _campaignLevel;
    if (!extra) ++_triesOfLevel;
    else ++_extra;
    _attempt = {};
    _attempt.level = level;
    _attempt.extra = extra;
    _lastMissiles = p ? p->Missiles() : 0;
    _lastBullets = p ? p->Bullets() : 0;
    _startTime = _world.time();
    _startBullets = p ? p->Bullets() : 0;
    _startMissiles = p ? p->Missiles() : 0;
    _startCoins = p ? p->Score() : 0;
    _lastHealth = -1.0f;
    HealthHits();
    _state = State::Flying;
}

int BotCampaign::HealthHits() {
    // The health the HUD shows dropping is a hit taken.
    const Statistics* stats = Statistics::instance.get();
    if (!stats) return 0;
    const float health = stats->health;
    const bool hit = _lastHealth >= 0.0f && health < _lastHealth - 1e-3f;
    _lastHealth = health;
    return hit ? 1 : 0;
}

void BotCampaign::EndAttempt(GameManager& manager) {
    const Preferences* p = Preferences::Instance();
    _attempt.won = manager.isCompleted && !manager.isOver;
    _attempt.seconds = _world.time() - _startTime;
    _gameSeconds += _attempt.seconds;
    if (const Statistics* stats = Statistics::instance.get()) _attempt.kills = stats->KillEnemyCount;
    if (p) {
        _attempt.shots = _startBullets + _attempt.bulletsGot - p->Bullets();
        _attempt.missiles = _startMissiles + _attempt.missilesGot - p->Missiles();
        _attempt.coins = p->Score() - _startCoins;
    }
    if (_attempt.won && !_attempt.extra) ++_won;
    if (_attempt.level >= 1 && _attempt.level < 25)
        _earnings[_attempt.level].coins += _attempt.coins, _earnings[_attempt.level].seconds += _attempt.seconds;
    const Attempt& a = _attempt;
    const std::string line =
        fmt::format("{}mission {:2} try {}: {:4} in {:6.1f} s of {} s, {:2} kills, {:2} hits taken, {:4} shots, {:2} missiles, "
                    "{:5} coins, {} videos, {} adverts",
                    a.extra ? "extra " : "", a.level, a.extra ? _extra : _triesOfLevel, a.won ? "won" : "lost", a.seconds,
                    a.countdown, a.kills, a.hitsTaken, a.shots, a.missiles, a.coins, a.videos, a.adverts + a.bulletAdverts);
    Engine::Debug::Log("[Bot] " + line);
    if (_out) {
        std::fprintf(_out, "%s\n", line.c_str());
        std::fflush(_out);
    }
}

void BotCampaign::Finish(bool allWon, const std::string& why) {
    _allWon = allWon;
    _state = State::Done;
    const std::string line = fmt::format("campaign: {} missions won in {:.0f} s of game time, {} extra missions ({})", _won,
                                         _gameSeconds, _extra, why);
    Engine::Debug::Log("[Bot] " + line);
    if (_out) std::fprintf(_out, "%s\n", line.c_str());
}
