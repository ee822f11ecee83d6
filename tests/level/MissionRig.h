/*
 * Builds a mission in a simulated world so that a test can call the level components directly and
 * read the results from the objects it holds pointers to. The constructor starts the persistent
 * singletons and runs a frame. The test then stores the level it wants through `profile` and calls
 * Build(), which creates the scene, wires the components, applies the test's own changes and runs
 * one more frame. From there Frame() and Step() move time on, and log() shows what the components
 * reported.
 */
#pragma once
// A small mission scene for the level components: the persistent singletons over the simulated ad
// SDK, and a GamePlay-like scene of panels, texts, 24 level objects with start points, both player
// jets as plain objects and the mission's counters, wired the way the real scene wires them.

#include "core/Preferences.h"
#include "core/PropertyManager.h"
#include "level/EnemyLeft.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/ScoreScript.h"
#include "level/Statistics.h"
#include "level/Timers.h"
#include "monetization/AdsController.h"
#include "monetization/AdsManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/sdk/AdSimRig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/ads/AdsConfig.h"

#include <functional>

namespace Engine::Testing {

// The pointers refer to objects created in the rig's world and are not deleted here, so they must
// not be used after the rig is gone. Apart from `profile` and `ads`, they stay null until Build()
// has run.
struct MissionRig {
    AdSimRig rig;
    Preferences* profile = nullptr;
    AdsController* ads = nullptr;
    LevelManager* levels = nullptr;
    GameManager* flow = nullptr;
    Statistics* hud = nullptr;
    EnemyLeft* enemies = nullptr;
    Timers* countdown = nullptr;
    ScoreScript* coins = nullptr;
    Text* left = nullptr;
    Text* timer = nullptr;
    Text* health = nullptr;
    GameObject *pnGamePlay = nullptr, *pnPause = nullptr, *pnLevelComplete = nullptr, *pnGameOver = nullptr;
    GameObject *nextButton = nullptr, *levelComp = nullptr, *GameComp = nullptr, *resultObjects = nullptr, *adsObjects = nullptr;
    GameObject *settingPanel = nullptr, *exitPanel = nullptr, *music = nullptr, *noAds = nullptr, *noInternet = nullptr;
    GameObject *missileJet = nullptr, *gunJet = nullptr, *env1 = nullptr, *env2 = nullptr, *env3 = nullptr, *reload = nullptr;
    GameObject *missilesShown = nullptr, *bulletsShown = nullptr, *adsMissiles = nullptr, *adsBullets = nullptr;
    // Both lists count from 0, so level n is found at index n - 1.
    std::vector<GameObject*> levelObjects, spawns;
    Image *gyroOn = nullptr, *gyroOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;

    // Starts the singletons; the scene follows with Build().
    MissionRig() {
        {
            // While this scope is open the new components do not wake, so the adverts
            // configuration and manager can be handed over first. The inner braces close it before
            // the frame below.
            World::BuildScope scope(rig.w.world());
            rig.w->CreateGameObject("PropertyManager")->AddComponent<PropertyManager>();
            profile = rig.w->CreateGameObject("Preferences")->AddComponent<Preferences>();
            auto* manager = rig.w->CreateGameObject("AdsManager")->AddComponent<AdsManager>();
            manager->SetAdsConfig(ShippedAdsConfig());
            ads = rig.w->CreateGameObject("AdsController")->AddComponent<AdsController>();
            ads->SetAdsManager(manager);
            rig.w->CreateGameObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
        }
        // Lets the singletons start before any scene exists. Tests change the stored level after
        // this point and before Build().
        rig.Frame();
    }

    // Creates an object at the top of the scene, or under `parent` if one is given. `active` sets
    // the object's own switch; a child of a panel that is off stays hidden even when its own
    // switch is on.
    GameObject* Object(const char* name, bool active = true, GameObject* parent = nullptr) {
        GameObject* g = rig.w->CreateGameObject(name, parent ? &parent->transform() : nullptr);
        g->SetActive(active);
        return g;
    }
    Text* TextOn(const char* name, GameObject* parent) { return Object(name, true, parent)->AddComponent<Text>(); }

    // `tune` sets scene values before anything wakes (enemies to destroy, countdown, test level ...).
    void Build(int totalEnemies = 3, int seconds = 120, const std::function<void(MissionRig&)>& tune = {}) {
        {
            // Holds back waking until every reference below is set, since the components read
            // their wiring when they start. Call Build() once per rig: a second call would add
            // another 24 entries to the level lists.
            World::BuildScope scope(rig.w.world());
            // The panels begin as they are during play: the play HUD is on, and the pause, result,
            // settings, exit and notice panels are off.
            pnGamePlay = Object("pnGamePlay");
            pnPause = Object("pnPause", false);
            pnLevelComplete = Object("pnLevelComplete", false);
            levelComp = Object("levelComp", true, pnLevelComplete);
            // Starts off while levelComp and the Next button start on, which is the state for any
            // level but the last.
            GameComp = Object("GameComp", false, pnLevelComplete);
            nextButton = Object("btn_Next", true, pnLevelComplete);
            pnGameOver = Object("pnGameOver", false);
            resultObjects = Object("ResultObjects", false);
            adsObjects = Object("AdsObjects", false);
            settingPanel = Object("SettingPanel", false);
            exitPanel = Object("ExitPanel", false);
            music = Object("Music");
            noAds = Object("AdsNotAvailable", false);
            noInternet = Object("InternetNotAvailable", false);
            gyroOn = Object("GyroOn", true, settingPanel)->AddComponent<Image>();
            gyroOff = Object("GyroOff", true, settingPanel)->AddComponent<Image>();
            musicOn = Object("SoundOn", true, settingPanel)->AddComponent<Image>();
            musicOff = Object("SoundOff", true, settingPanel)->AddComponent<Image>();

            // Both jets, the three environments and the ammunition displays start switched on,
            // whatever the level. A test that finds one off therefore knows that LevelManager
            // turned it off.
            missileJet = Object("MissilePlayer");
            gunJet = Object("BulletPlayer");
            env1 = Object("Environment1");
            env2 = Object("Environment2");
            env3 = Object("Environment3");
            reload = Object("Reload");
            missilesShown = Object("MissilesCount");
            bulletsShown = Object("BulletsCount");
            adsMissiles = Object("AdsMissiles");
            adsBullets = Object("AdsBullets");
            levels = Object("LevelManager")->AddComponent<LevelManager>();
            for (int i = 1; i <= 24; ++i) {
                // The level contents start the other way round, all off, so the one found on was
                // switched on by the level set-up.
                levelObjects.push_back(Object("Level", false));
                GameObject* spawn = Object("Spawn");
                // Each start point gets a place and heading of its own, so a jet put on the wrong
                // one is noticed. Level 5 starts at (500, 400, 0), turned by 5 degrees.
                spawn->transform().SetPosition({static_cast<float>(i) * 100.0f, 400.0f, 0.0f});
                spawn->transform().SetEulerAngles({0.0f, static_cast<float>(i), 0.0f});
                spawns.push_back(spawn);
                // Filled in step with the rig's own lists, so the same index means the same level
                // in both.
                levels->Levels.emplace_back(levelObjects.back());
                levels->playerSpawns.emplace_back(spawn);
            }
            levels->BulletPlayer = gunJet;
            levels->MissilePlayer = missileJet;
            levels->Environment1 = env1;
            levels->Environment2 = env2;
            levels->Environment3 = env3;
            levels->Reload = reload;
            levels->_missilesObject = missilesShown;
            levels->_bulletsObject = bulletsShown;
            levels->_adsMissiles = adsMissiles;
            levels->_adsBullets = adsBullets;

            // The counters live beside the panels: switching the play HUD off must not stop them.
            GameObject* counters = Object("Counters");
            hud = counters->AddComponent<Statistics>();
            timer = TextOn("Timer", pnGamePlay);
            health = TextOn("Health", pnGamePlay);
            hud->TimerText = timer;
            hud->HealthText = health;
            enemies = counters->AddComponent<EnemyLeft>();
            // The test's number of enemies goes in before the counter wakes.
            enemies->enterTotalEnimes = totalEnemies;
            left = TextOn("EnemiesLeft", pnGamePlay);
            enemies->finalEnemyShowText = left;
            countdown = counters->AddComponent<Timers>();
            countdown->timess = seconds;
            coins = counters->AddComponent<ScoreScript>();

            // The skip button and the loss reason text are not wired here; the tests that need
            // them add them in their callback.
            flow = Object("GameManager")->AddComponent<GameManager>();
            flow->pnGamePlay = pnGamePlay;
            flow->pnPause = pnPause;
            flow->pnLevelComplete = pnLevelComplete;
            flow->pnGameOver = pnGameOver;
            flow->nextButton = nextButton;
            flow->levelComp = levelComp;
            flow->GameComp = GameComp;
            flow->_resultObjects = resultObjects;
            flow->_adsObjects = adsObjects;
            flow->settingPanel = settingPanel;
            flow->ExitPanel = exitPanel;
            flow->Music = music;
            flow->AdsNotAvailable = noAds;
            flow->InternetNotAvailable = noInternet;
            flow->gyroBtnOn = gyroOn;
            flow->gyroBtnOff = gyroOff;
            flow->musicBtnOn = musicOn;
            flow->musicBtnOff = musicOff;
            // Runs last within the scope, so it can override anything wired above and still be in
            // place before the components wake. The check is needed because calling an empty
            // std::function throws.
            if (tune) tune(*this);
        }
        // The first frame of the finished scene. When Build() returns, the level has been chosen
        // and the settings applied.
        rig.Frame();
    }

    void Frame() { rig.Frame(); }
    void Step(double seconds) { rig.Step(seconds); }
    LogCapture& log() { return rig.w.log(); }
};

} // namespace Engine::Testing
