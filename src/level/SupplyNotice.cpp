/*
 * Decides once, at the start of the mission, whether to warn of a shortage of missiles. Start
 * compares the profile's stock with the number of enemies, and Message returns either the text or
 * an empty string meaning no notice. A coroutine then takes the panel down again.
 */
#include "level/SupplyNotice.h"

#include "core/Preferences.h"
#include "level/EnemyLeft.h"
#include "level/LevelManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

std::string SupplyNotice::Message(int have, int need) {
    if (have >= need) return {};
    // One missile for five enemies gives "1 MISSILE FOR 5 ENEMIES"; none gives "0 MISSILES".
    return fmt::format("{} MISSILE{} FOR {} ENEMIES\n"
                       "Every kill pays 100 to 199 coins, in gun missions too (missions 9 and 17 are always open).\n"
                       "Coins buy missiles in the main menu's shop; a video pays one more.",
                       have, have == 1 ? "" : "S", need);
}

void SupplyNotice::Start() {
    // Hidden before the checks, so every early return leaves no panel up.
    Engine::SetActive(panel, false);
    const Preferences* profile = Preferences::Instance();
    const EnemyLeft* enemies = EnemyLeft::instance.get();
    if (!profile || !enemies || !LevelManager::IsMissileLevel(profile->Level())) return;
    const std::string message = Message(profile->Missiles(), enemies->enterTotalEnimes);
    if (message.empty()) return;
    Engine::Debug::Log(fmt::format("SupplyNotice: {} missiles for {} enemies", profile->Missiles(), enemies->enterTotalEnimes));
    if (Engine::Text* t = text.get()) t->text = message;
    Engine::SetActive(panel, true);
    StartCoroutine(HideLater());
}

Engine::Coroutine SupplyNotice::HideLater() {
    co_await Engine::WaitForSeconds(kShowSeconds);
    Engine::SetActive(panel, false);
}
