#include "app/bot/BotCampaign.h"

#include "monetization/AdsController.h"

#include "core/Preferences.h"
#include "flight/PlayerController.h"
#include "level/GameManager.h"
#include "level/Statistics.h"
#include "level/Timers.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/World.h"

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
    : _world(world), _player(player), _retries(retries), _from(from), _out(out) {}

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
        }
        if (_step == 0 && Press("MissionGroup1")) ++_step;
        else if (_step == 1 && Press("Missions1Select")) _step = 0, _state = State::ToLevels;
        break;
    case State::ToLevels:
        if (scene != "LevelSelection") break;
        // The mission the save is at: 1 on a fresh save, so a saved campaign carries on.
        if (_step == 0 && Press(fmt::format("Level{}", std::max(1, Preferences::Instance() ? Preferences::Instance()->Level() : 1)).c_str()))
            ++_step;
        else if (_step == 1 && Press("StartMission")) _step = 0, _state = State::ToMission;
        break;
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
        if (_attempt.won && _attempt.level >= manager->levelCount()) {
            if (Active(manager->GameComp)) Finish(true, "every mission won");
            else Finish(false, "the last mission was won but the all-missions-complete heading did not show");
            break;
        }
        if (!_attempt.won && _triesOfLevel > _retries) {
            Finish(false, fmt::format("mission {} lost {} times", _attempt.level, _triesOfLevel));
            break;
        }
        if (Press(_attempt.won ? "btn_Next" : "btn_Replay")) _state = State::ToMission;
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
    if (!p || _player.busy()) return;
    const bool missilesOut = p->Missiles() <= 1, bulletsLow = p->Bullets() < kLowBullets;
    if (!missilesOut && !bulletsLow) return;
    const double now = _world.unscaledTime();
    if (now < _nextAdvert) return;
    _nextAdvert = now + kAdvertInterval;
    if (missilesOut && _player.Click("AdsMissiles").empty()) ++_attempt.adverts;
    else if (bulletsLow && _player.Click("AdsBullets").empty()) ++_attempt.bulletAdverts;
}

void BotCampaign::BeginAttempt(GameManager& manager) {
    (void)manager;
    const Preferences* p = Preferences::Instance();
    const int level = p ? p->Level() : 0;
    if (level != _attempt.level) _triesOfLevel = 0;
    ++_triesOfLevel;
    _attempt = {};
    _attempt.level = level;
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
        const AdsController* ads = AdsController::Instance();
        const int perAdvert = ads ? ads->BulletsReward : 0;
        _attempt.shots = _startBullets + perAdvert * _attempt.bulletAdverts - p->Bullets();
        _attempt.missiles = _startMissiles + _attempt.adverts - p->Missiles();
        _attempt.coins = p->Score() - _startCoins;
    }
    if (_attempt.won) ++_won;
    const Attempt& a = _attempt;
    const std::string line =
        fmt::format("mission {:2} try {}: {:4} in {:6.1f} s of {} s, {:2} kills, {:2} hits taken, {:4} shots, {:2} missiles, "
                    "{:5} coins, {} adverts",
                    a.level, _triesOfLevel, a.won ? "won" : "lost", a.seconds, a.countdown, a.kills, a.hitsTaken, a.shots,
                    a.missiles, a.coins, a.adverts + a.bulletAdverts);
    Engine::Debug::Log("[Bot] " + line);
    if (_out) {
        std::fprintf(_out, "%s\n", line.c_str());
        std::fflush(_out);
    }
}

void BotCampaign::Finish(bool allWon, const std::string& why) {
    _allWon = allWon;
    _state = State::Done;
    const std::string line = fmt::format("campaign: {} missions won in {:.0f} s of game time ({})", _won,
                                         _gameSeconds, why);
    Engine::Debug::Log("[Bot] " + line);
    if (_out) std::fprintf(_out, "%s\n", line.c_str());
}
