#pragma once
// The bot's way through the game's screens for a whole campaign, pressing buttons through the UI
// as a finger would: from the splash to the main menu, mission group 1, the save's level (1 on a
// fresh save) and its Play, then each mission in turn (closing the briefing, flying it, Next when
// won, Replay when lost, up to `retries` more tries of one mission). It prints one line per attempt and ends when the last
// mission is won (the all-missions-complete heading shows) or a mission has used up its tries.
//
// It keeps itself supplied as a careful player would: before a missile mission it buys missiles in
// the main menu's shop when its stock is short of what the mission needs and its coins buy a pack
// (bullets likewise before a gun mission), and when adverts pay nothing (no fill, offline) and the
// coins do not reach a pack, it flies an open gun mission again for coins first. Those extra
// missions print as "extra mission N ..." lines, in the attempt lines' format.

#include "platform/input/AutomatedPlayer.h"
#include "platform/runtime/Ref.h"

#include <cstdio>
#include <optional>
#include <string>

namespace Engine {
class World;
}
class GameManager;

class BotCampaign {
public:
    static constexpr double kClickTimeout = 60.0;   // unscaled seconds to get a button pressed
    static constexpr double kAdvertInterval = 8.0;  // unscaled seconds between two adverts
    static constexpr int kLowBullets = 150;         // a stock this low asks for a bullets advert
    static constexpr int kBulletsWanted = 400;      // below this, bullets are bought before a gun mission
    static constexpr double kMissilesPerEnemy = 1.4;   // the missiles a missile mission is stocked up to, per enemy
    static constexpr int kMaxExtraMissions = 200;   // missions flown for coins before the bot gives up
    static constexpr int kRefusalsToGiveUp = 3;     // "no advert" notices in a row that say adverts do not pay
    static constexpr int kGrindLevel = 9;           // the gun mission flown for coins until a better one is known

    struct Attempt {
        int level = 0;
        bool won = false;
        double seconds = 0.0;   // game time from the briefing's close to the outcome
        int countdown = 0;      // seconds the mission allowed
        int kills = 0;
        int hitsTaken = 0;
        int shots = 0;          // bullets used
        int missiles = 0;
        int coins = 0;
        int adverts = 0;        // presses of the missiles advert offer
        int bulletAdverts = 0;  // and of the bullets one
        int videos = 0;         // rewarded videos that paid
        int missilesGot = 0, bulletsGot = 0;   // what they paid
        bool extra = false;     // flown for coins, not the campaign's next mission
    };

    // `from` > 1 moves the save on to that mission first, as if the ones before it had been won
    // (for measuring the later missions on their own).
    BotCampaign(Engine::World& world, Engine::AutomatedPlayer& player, int retries, std::FILE* out, int from = 1);

    // Before a frame: presses what is due. False once the campaign is over.
    bool Step();
    // Whether the pilot should fly now (a mission is under way).
    bool flying() const { return _state == State::Flying; }
    bool finished() const { return _state == State::Done; }
    bool allWon() const { return _allWon; }
    int missionsWon() const { return _won; }
    int extraMissions() const { return _extra; }
    double gameSeconds() const { return _gameSeconds; }

private:
    enum class State { ToMenu, ToLevels, ToMission, Briefing, Flying, Result, Done };
    enum class Shop { None, Missiles, Bullets };

    // Presses `name` once it can be pressed; true when pressed.
    bool Press(const char* name, const std::optional<std::string>& argument = {});
    void BeginAttempt(GameManager& manager);
    void EndAttempt(GameManager& manager);
    void Finish(bool allWon, const std::string& why);
    int HealthHits();
    void WatchForAmmunition();
    // After an attempt: which mission to fly next and whether to shop first.
    void Plan();
    int MissilesWanted(int level) const;
    int GrindLevel() const;
    // In the main menu: buys what `_shop` names; true once done and the shop is closed.
    bool Shopping();

    Engine::World& _world;
    Engine::AutomatedPlayer& _player;
    int _retries;
    int _from;
    std::FILE* _out;
    State _state = State::ToMenu;
    int _step = 0;               // within a screen's sequence of presses
    double _waitingSince = -1.0; // unscaled time a press has been waited for
    double _resultAt = 0.0;
    Engine::Ref<GameManager> _manager;   // the flow of the mission scene being played
    double _sceneStart = 0.0;
    double _nextAdvert = 0.0;
    Attempt _attempt;
    double _startTime = 0.0;
    int _startBullets = 0, _startMissiles = 0, _startCoins = 0;
    float _lastHealth = 0.0f;
    int _triesOfLevel = 0;
    int _campaignLevel = 1;      // the campaign's next mission to win
    int _flyLevel = 0;           // the mission to pick in the level selection (0: the save's)
    Shop _shop = Shop::None;
    bool _thenMissiles = false;  // after the bullets, missiles too
    bool _advertsFail = false;   // adverts asked for were refused, kRefusalsToGiveUp times in a row
    int _advertsRefused = 0;
    int _lastMissiles = 0, _lastBullets = 0;
    int _extra = 0;
    struct Earnings {
        double coins = 0.0, seconds = 0.0;
    };
    Earnings _earnings[25];      // per mission: coins paid and seconds flown over its attempts
    int _won = 0;
    bool _allWon = false;
    double _gameSeconds = 0.0;
};
