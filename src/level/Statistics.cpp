/*
 * Turns reports from the rest of the game into HUD text. Coins, bullets and missiles are read
 * afresh from the profile on each redraw, while kills, time, health and the diamond tally are kept
 * here as last reported. Start must have fetched the profile before the stock figures can show.
 * Once the outcome is known, a flag stops the result panels' copies of kills, time and health from
 * changing, while the main HUD texts go on.
 */
#include "level/Statistics.h"

#include "core/Preferences.h"
#include "level/GameManager.h"
#include "monetization/AdsController.h"
#include "platform/math/Random.h"
#include "platform/runtime/Debug.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

namespace {
void Show(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.get()) t->text = value;
}
} // namespace

Statistics::Statistics() {
    Receive("CoinScore", &Statistics::CoinScore);
    Receive("BulletsCount", &Statistics::BulletsCount);
    Receive("MissilesCount", &Statistics::MissilesCount);
    Receive("Diamondsadd", &Statistics::Diamondsadd);
}

void Statistics::Awake() { instance = this; }

void Statistics::Start() {
    _preferences = Preferences::Instance();
    CoinScore();
    BulletsCount();
    MissilesCount();
}

void Statistics::OnEnable() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    // The handlers hold a Ref and test it on every call, so an advert paying out after this
    // component is gone does nothing.
    const Engine::Ref<Statistics> self(this);
    _onAddBullets = ads->OnAddBullets.Subscribe([self] { if (Statistics* s = self.get()) s->BulletsCount(); });
    _onAddMissiles = ads->OnAddMissiles.Subscribe([self] { if (Statistics* s = self.get()) s->MissilesCount(); });
    _onAddScore = ads->OnAddScore.Subscribe([self] { if (Statistics* s = self.get()) s->CoinScore(); });
}

// Dropping the subscriptions here pairs with OnEnable, so enabling again does not leave two
// handlers for one event.
void Statistics::OnDisable() {
    _onAddBullets.Reset();
    _onAddMissiles.Reset();
    _onAddScore.Reset();
}

void Statistics::CoinScore() {
    if (Preferences* p = _preferences.get()) Show(scores, std::to_string(p->Score()));
}
void Statistics::BulletsCount() {
    if (Preferences* p = _preferences.get()) Show(BulletText, std::to_string(p->Bullets()));
}
void Statistics::MissilesCount() {
    if (Preferences* p = _preferences.get()) Show(MissilesText, std::to_string(p->Missiles()));
}

void Statistics::LateUpdate() {
    // Set in the late pass, after the frame's Update calls, so figures reported there on the frame
    // of the outcome still reach the result panels.
    if (const GameManager* flow = GameManager::Instance(); flow && flow->ended()) _resultsFrozen = true;
}

void Statistics::killingEnemies() {
    ++KillEnemyCount;
    CoinScore();
    Show(KilledEnemies, std::to_string(KillEnemyCount));
    if (_resultsFrozen) return;
    for (const auto* text : {&KilledEnemies1, &KilledEnemies2}) Show(*text, std::to_string(KillEnemyCount));
}

void Statistics::Time(int sec) {
    TimerCount = sec;
    // The limit is inclusive: with WarningSeconds 10, a count of 10 already has the warning colour
    // and 11 does not.
    const Engine::Color colour = sec <= WarningSeconds ? WarningColor : TimerColor;
    for (const auto* text : {&TimerText, &TimerText1, &TimerText2}) {
        // Addresses are compared to pick out the live timer text, the one that still follows the
        // count after the freeze.
        if (_resultsFrozen && text != &TimerText) continue;
        Show(*text, std::to_string(sec));
        if (Engine::Text* t = text->get()) t->color = colour;
    }
}

void Statistics::Healthh(float life) {
    health = life;
    // The value is not rounded: 62.5 shows as "62.5%".
    const std::string shown = fmt::format("{}%", life);
    Show(HealthText, shown);
    if (_resultsFrozen) return;
    for (const auto* text : {&HealthText1, &HealthText2}) Show(*text, shown);
}

void Statistics::Diamondsadd() {
    const int draw = Engine::Random::Range(500, 1500);
    Dimaoondscore = Preferences::Plus(Dimaoondscore, draw);
    Show(DiamondScore, std::to_string(Dimaoondscore));
    // The draw adds to the balance: storing the tally itself would replace what the player owned.
    if (Preferences* p = _preferences.get()) p->AddDiamonds(draw);
}
