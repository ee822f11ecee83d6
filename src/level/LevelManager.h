#pragma once
// Turns the mission scene into the level the profile names, once, when it starts: the level's jet
// (missile jet in levels 1-8 and the even levels from 18, gun jet otherwise) with its companion
// objects, the environment that goes with it, the matching ammunition display and advert button,
// the jet moved to the level's start point, and the level's content switched on.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <vector>

class FlightView;

class LevelManager : public Engine::Component {
public:
    using ObjectRef = Engine::Ref<Engine::GameObject>;

    std::vector<ObjectRef> Levels;
    ObjectRef Player;
    bool respawnPlayer = true;
    std::vector<ObjectRef> playerSpawns;
    int curLevel = 0;
    bool testLevel = false;
    int testLevelNum = 1;
    ObjectRef BulletPlayer, BulletPlayerThing;
    ObjectRef MissilePlayer, MissilePlayerThings;
    ObjectRef Environment1, Environment2, Environment3;
    ObjectRef Reload;
    ObjectRef NextTargetButton;   // the seeker's NEXT TARGET, shown with the missile jet only
    ObjectRef _missilesObject, _bulletsObject;
    ObjectRef _adsMissiles, _adsBullets;
    Engine::Ref<FlightView> View;

    LevelManager();

    // Bound to the HUD's camera button.
    void ChangeVieew();
    // Bound to the HUD's NEXT TARGET button: the flown jet's controls pick the seeker's next target.
    void NextTarget();
    // Bound to the HUD's FLARES button: the flown jet releases a flare.
    void ReleaseFlare();
    void InitMissiles();
    void InitBullets();

    static bool IsMissileLevel(int level);
    static bool IsGunLevel(int level);

    void Start() override;
};
