/*
 * Shows the coins earned and the time flown as differences from a starting point, until the
 * mission ends. Begin sets that point, either called from outside or by Start as a fallback, and
 * Update rewrites the texts until it freezes them.
 */
#include "level/MissionSummary.h"

#include "core/Preferences.h"
#include "level/GameManager.h"
#include "platform/runtime/World.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

void MissionSummary::Begin(int coins, float time) {
    _startCoins = coins;
    _startTime = time;
    _begun = true;
}

void MissionSummary::Start() {
    // A starting point already given through Begin is kept; otherwise the count starts from the
    // current score and time.
    if (_begun) return;
    const Preferences* p = Preferences::Instance();
    Begin(p ? p->Score() : 0, Engine::Time::time());
}

void MissionSummary::Update() {
    if (_frozen) return;
    const Preferences* p = Preferences::Instance();
    if (Engine::Text* t = coinsEarned.get()) t->text = std::to_string((p ? p->Score() : 0) - _startCoins);
    const int seconds = static_cast<int>(Engine::Time::time() - _startTime);
    if (Engine::Text* t = timeFlown.get()) t->text = fmt::format("{}:{:02}", seconds / 60, seconds % 60);
    // The panel tells the mission as it ended; the scene running on behind it changes nothing.
    if (const GameManager* flow = GameManager::Instance(); flow && (flow->isCompleted || flow->isOver)) _frozen = true;
}
