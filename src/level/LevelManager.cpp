/*
 * Builds the playable level in Start, in a fixed order: settle the level number, switch one of two
 * object sets on, place the jet, then activate the level's content. The set chosen also fills
 * Player, which the later steps and the button handlers read. Levels count from 1, so level k uses
 * element k - 1 of Levels and of playerSpawns. The handlers pass presses on to Player or View and
 * do nothing while that reference is empty.
 */
#include "level/LevelManager.h"

#include "core/Preferences.h"
#include "flight/FlightView.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/runtime/Transform.h"
#include "platform/runtime/World.h"

LevelManager::LevelManager() {
    Receive("ChangeVieew", &LevelManager::ChangeVieew);
    Receive("NextTarget", &LevelManager::NextTarget);
    Receive("ReleaseFlare", &LevelManager::ReleaseFlare);
}

bool LevelManager::IsMissileLevel(int level) {
    if (level >= 1 && level <= 8) return true;
    // From 17 to 24 the two kinds alternate: 18, 20, 22 and 24 are missile levels, 17, 19, 21 and
    // 23 gun levels. Levels 9 to 16 fail both tests and so count as gun levels.
    return level >= 17 && level <= 24 && level % 2 == 0;
}

bool LevelManager::IsGunLevel(int level) { return level >= 9 && level <= 24 && !IsMissileLevel(level); }

void LevelManager::Start() {
    View = Object::FindObjectOfType<FlightView>();
    Preferences* profile = Preferences::Instance();
    if (testLevel) {
        curLevel = testLevelNum;
        // The test level goes into the profile as well, so other code that asks the profile for
        // the level gets the one being played.
        if (profile) profile->SetLevel(testLevelNum);
    } else {
        curLevel = profile ? profile->Level() : 1;
    }
    // A damaged or edited save can hold any number; past the level arrays there is nothing to play.
    const int levels = static_cast<int>(Levels.size());
    // Start points matter only when the jet is to be moved. With 24 levels, 20 spawns and
    // respawnPlayer set, level 21 falls back to level 1; with respawnPlayer off it is played.
    const bool spawnsCover = !respawnPlayer || curLevel <= static_cast<int>(playerSpawns.size());
    if (curLevel < 1 || curLevel > levels || !spawnsCover) {
        Engine::Debug::LogWarning(fmt::format("LevelManager: level {} is outside 1..{}; playing level 1", curLevel, levels));
        curLevel = 1;
        // The save is mended too, so the briefing, the analytics and Next follow the level played.
        if (profile) profile->SetLevel(curLevel);
    }
    if (IsMissileLevel(curLevel))
        InitMissiles();
    else if (IsGunLevel(curLevel))
        InitBullets();

    // Read only now, because InitMissiles and InitBullets assign Player. A level above 24 runs
    // neither, and Player keeps whatever the scene gave it.
    Engine::GameObject* player = Player.get();
    // The size is tested again because the fallback to level 1 can still meet an empty
    // playerSpawns.
    if (player && respawnPlayer && curLevel <= static_cast<int>(playerSpawns.size()))
        if (Engine::GameObject* spawn = playerSpawns[static_cast<size_t>(curLevel - 1)].get()) {
            Engine::TransformOf(*player).SetPosition(Engine::TransformOf(*spawn).position());
            Engine::TransformOf(*player).SetRotation(Engine::TransformOf(*spawn).rotation());
        }
    // Comes last so that the content wakes with Player chosen and already in place. The bound
    // still matters after the fallback: with no Levels at all, level 1 would index past the end.
    if (curLevel <= levels) SetActive(Levels[static_cast<size_t>(curLevel - 1)], true);
    Engine::Debug::Log(fmt::format("LevelManager: level {}, {} jet", curLevel, IsMissileLevel(curLevel) ? "missile" : "gun"));
}

// Sets both kinds' objects, on or off, so the result does not depend on how the scene left them.
// InitBullets mirrors it; an object added to one needs its counterpart in the other.
void LevelManager::InitMissiles() {
    SetActive(Reload, false);
    SetActive(Environment1, false);
    SetActive(Environment2, false);
    SetActive(Environment3, true);
    SetActive(MissilePlayerThings, true);
    SetActive(MissilePlayer, true);
    SetActive(BulletPlayerThing, false);
    SetActive(BulletPlayer, false);
    Player = MissilePlayer;
    SetActive(NextTargetButton, true);
    SetActive(_missilesObject, true);
    SetActive(_adsMissiles, true);
    SetActive(_bulletsObject, false);
    SetActive(_adsBullets, false);
}

void LevelManager::InitBullets() {
    SetActive(Reload, true);
    SetActive(Environment1, false);
    SetActive(Environment2, true);
    SetActive(Environment3, false);
    SetActive(MissilePlayerThings, false);
    SetActive(MissilePlayer, false);
    SetActive(BulletPlayerThing, true);
    SetActive(BulletPlayer, true);
    Player = BulletPlayer;
    SetActive(NextTargetButton, false);
    SetActive(_missilesObject, false);
    SetActive(_adsMissiles, false);
    SetActive(_bulletsObject, true);
    SetActive(_adsBullets, true);
}

void LevelManager::NextTarget() {
    if (Engine::GameObject* player = Player.get()) Engine::SendMessageTo(*player, "NextTarget");
}

void LevelManager::ReleaseFlare() {
    if (Engine::GameObject* player = Player.get()) Engine::SendMessageTo(*player, "ReleaseFlare");
}

void LevelManager::ChangeVieew() {
    if (FlightView* view = View.get()) view->SwitchCameras();
}
