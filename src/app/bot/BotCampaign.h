#pragma once
// The bot's way through the game's screens for a whole campaign, pressing buttons through the UI
// as a finger would: from the splash to the main menu, mission group 1, the save's level (1 on a
// fresh save) and its Play, then each mission in turn (closing the briefing, flying it, Next when
// won, Replay when lost, up to `retries` more tries of one mission). It prints one line per attempt and ends when the last
// mission is won (the all-missions-complete heading shows) or a mission has used up its tries.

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
        int adverts = 0;        // rewarded videos watched for missiles
        int bulletAdverts = 0;  // and for bullets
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
    double gameSeconds() const { return _gameSeconds; }

private:
    enum class State { ToMenu, ToLevels, ToMission, Briefing, Flying, Result, Done };

    // Presses `name` once it can be pressed; true when pressed.
    bool Press(const char* name, const std::optional<std::string>& argument = {});
    void BeginAttempt(GameManager& manager);
    void EndAttempt(GameManager& manager);
    void Finish(bool allWon, const std::string& why);
    int HealthHits();
    void WatchForAmmunition();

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
    int _won = 0;
    bool _allWon = false;
    double _gameSeconds = 0.0;
};
