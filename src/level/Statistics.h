#pragma once
// The mission's HUD hub: coins, kills, the diamond tally, the bullet and missile stocks, the
// remaining time and the player's health, each written into its texts at once. Weapons, deaths and
// the countdown report here; rewarded adverts that pay ammunition or coins redraw it while enabled.

#include "combat/IHudCounters.h"
#include "monetization/Notification.h"
#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Text;
}
class Preferences;

class Statistics : public Engine::Component, public IHudCounters {
public:
    static inline Engine::Ref<Statistics> instance;

    Engine::Ref<Engine::Text> scores;
    int KillEnemyCount = 0;
    Engine::Ref<Engine::Text> KilledEnemies, KilledEnemies1, KilledEnemies2;
    int Dimaoondscore = 0;
    Engine::Ref<Engine::Text> DiamondScore;
    Engine::Ref<Engine::Text> BulletText;
    Engine::Ref<Engine::Text> MissilesText;
    int TimerCount = 0;
    Engine::Ref<Engine::Text> TimerText, TimerText1, TimerText2;
    float health = 0.0f;
    Engine::Ref<Engine::Text> HealthText, HealthText1, HealthText2;
    // The remaining time shows in this colour for its last WarningSeconds seconds.
    int WarningSeconds = 10;
    Engine::Color TimerColor = Engine::Color::white;
    Engine::Color WarningColor{1.0f, 0.2f, 0.15f, 1.0f};

    Statistics();

    void CoinScore();
    void BulletsCount() override;
    void MissilesCount() override;
    void killingEnemies() override;
    void Time(int sec);
    void Healthh(float life) override;
    // A draw of 500..1499 diamonds, added to the tally and to the profile's balance.
    void Diamondsadd();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // From the frame after the mission's outcome on, the result panels' figures (the texts ending
    // in 1 and 2) stay as the outcome left them, whatever happens behind the panel.
    void LateUpdate() override;
    // The mission goes on after all (a continue): the result panels follow it again.
    void Unfreeze() { _resultsFrozen = false; }

private:
    bool _resultsFrozen = false;
    Engine::Ref<Preferences> _preferences;
    Notification::Subscription _onAddBullets, _onAddMissiles, _onAddScore;
};
