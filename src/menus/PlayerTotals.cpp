/*
 * Copies the profile's four stocks into their texts on each refresh; while there is no profile the
 * texts keep what they last showed.
 */
#include "menus/PlayerTotals.h"

#include "core/Preferences.h"

#include <fmt/format.h>

void PlayerTotals::Refresh() {
    const Preferences* profile = Preferences::Instance();
    if (!profile) return;
    const auto show = [](const Engine::Ref<Engine::Text>& text, int32_t value) {
        if (Engine::Text* t = text.get()) t->text = fmt::format("{}", value);
    };
    show(Coins, profile->Score());
    show(Diamonds, profile->Diamonds());
    show(Bullets, profile->Bullets());
    show(Missiles, profile->Missiles());
}
