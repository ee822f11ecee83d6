#pragma once
// What the bot pilot knows each frame, limited to what a player sees: its own jet as the chase view
// and the HUD show it (where it is, where its nose points, how fast it turns, the ground below and
// ahead, the lock marker and the ammunition counter), and the enemy jets and mission targets that are
// on the screen or on the radar, with a velocity judged from how they moved between frames. It never
// reads the enemies' pilots or their damage.

#include "platform/math/Vector3.h"
#include "platform/runtime/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
class World;
}

struct BotContact {
    Engine::Ref<Engine::GameObject> object;
    bool target = false;          // a mission target ("Targets"), not an enemy jet
    Engine::Vector3 position;
    Engine::Vector3 velocity;     // units/s, from the last frames; zero when first seen
    Engine::Vector3 forward;      // where its nose points
    bool onScreen = false;
    double movedAt = 0.0;         // game time it was last seen to move
};

struct BotOwnJet {
    bool present = false;
    Engine::Vector3 position;
    Engine::Vector3 velocity;     // units/s
    Engine::Vector3 forward, up, right;
    Engine::Vector3 turnRate;     // degrees/s about the jet's own right (x, nose down), up (y) and nose (z)
    float clearance = 1e9f;       // units of air below the jet
    float terrainAhead = 1e9f;    // units along the flight path to the ground, within the look-ahead
    bool missiles = false;        // the current weapon is the missile rack
    bool locked = false;          // the rack shows a lock
    Engine::Vector3 lockedAt;     // where the lock marker sits
    bool ready = false;           // the current weapon has a round in it and is not reloading
    float sensitivity = 1.0f;     // the steering sensitivity setting, which scales the stick
    bool missileWarning = false;  // the HUD warns of a missile chasing the jet
    float missileDistance = 0.0f; // and shows how far the nearest is
    int flares = 0;               // as the FLARES button counts them
};

class BotSight {
public:
    static constexpr float kLookAhead = 700.0f;   // units along the flight path checked for ground

    // Looks again; `dt` is the game time since the last look.
    void Look(Engine::World& world, float dt);

    const BotOwnJet& own() const { return _own; }
    const std::vector<BotContact>& contacts() const { return _contacts; }
    // The mission's waypoint marker, while one shows.
    const std::optional<Engine::Vector3>& waypoint() const { return _waypoint; }
    // The player's own ground assets ("Base"): the briefing says where they are.
    const std::vector<Engine::Vector3>& bases() const { return _bases; }
    const BotContact* Find(const Engine::GameObject* object) const;

private:
    void LookAtOwnJet(Engine::GameObject& jet, float dt);
    void LookAtOwnState(Engine::GameObject& jet);
    void LookAround(Engine::World& world);

    BotOwnJet _own;
    Engine::Ref<Engine::GameObject> _jet;
    Engine::Vector3 _lastForward, _lastUp;
    float _ownDt = 0.0f;   // game time since the jet last moved
    std::vector<BotContact> _contacts;
    std::optional<Engine::Vector3> _waypoint;
    std::vector<Engine::Vector3> _bases;
};
