#pragma once
// What flying asks of the device, through the application services: the screen kept awake while
// the player flies (game time running, the game not paused, the player's jet in the air and nothing
// else in front of the flight, such as a result panel or the briefing), and a short vibration when
// the player's jet is hit and when an enemy goes down. The platform decides what to do with it; the
// screen may sleep again once this component is off (a menu, another scene).

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <functional>

class FlightFeedback : public Engine::Component {
public:
    static constexpr float kHitPulse = 0.04f;    // seconds
    static constexpr float kKillPulse = 0.12f;   // seconds

    // The kills so far (the mission's statistics, the range's referee); may be empty.
    std::function<int()> kills;
    // True while something other than the flight holds the screen; may be empty.
    std::function<bool()> interrupted;

    void Update() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::GameObject> _player;
    int _playerHp = -1;   // -1: not read yet for this jet
    int _kills = -1;
};
