#pragma once
// The mission's screens on one canvas laid out for a phone held in landscape: the in-play HUD
// (health, countdown, enemies left, coins, kills, ammunition, the advert offers for more of it, the
// pause and camera buttons, the on-screen stick and fire button) and every panel of the game flow
// (pause, level complete, game over, settings, exit prompt, the two advert notices, the results and
// the advert offers), their buttons bound to the game flow's handlers by name.

#include "platform/runtime/Ref.h"
#include "scenes/JetTemplates.h"

namespace Engine {
class GameObject;
class World;
}
class GameManager;
class LevelManager;
class Statistics;

class MissionScreens {
public:
    struct Built {
        JetTemplates::Cockpit cockpit;   // the widgets the player's jets are bound to
        Engine::GameObject* canvas = nullptr;
        GameManager* flow = nullptr;
        Engine::GameObject* markerCanvas = nullptr;   // under the screens
        Engine::GameObject* briefing = nullptr;   // the briefing panel
        Engine::Ref<Engine::Text> briefingText;
        Engine::GameObject* waypointImage = nullptr;
        Engine::Ref<Engine::Text> waypointDistance;
    };

    // Builds the screens and sets every widget field of `flow`, `levels` (ammunition displays and
    // advert buttons, Reload) and `hud`, and the counters' texts on `counters`.
    static Built Build(Engine::World& world, GameManager& flow, LevelManager& levels, Engine::GameObject& counters);
};
