/*
 * Copies four totals from the profile into their texts every frame; the profile is looked up once,
 * in Start, and nothing is written while that reference is empty.
 */
#include "level/ShowTotalQuantitesLeft.h"

#include "core/Preferences.h"
#include "platform/ui/Text.h"

void ShowTotalQuantitesLeft::Start() { _preferences = Preferences::Instance(); }

void ShowTotalQuantitesLeft::Update() {
    Preferences* p = _preferences.get();
    if (!p) return;
    auto show = [](const Engine::Ref<Engine::Text>& text, int value) {
        if (Engine::Text* t = text.get()) t->text = std::to_string(value);
    };
    show(TotalScore, p->Score());
    show(TotalBullets, p->Bullets());
    show(TotalMissiles, p->Missiles());
    show(TotalDiamond, p->Diamonds());
}
