#pragma once
// Shows the player's totals (coins, diamonds, bullets, missiles) from the profile, from the moment it
// shows and again every frame, so a purchase or a rewarded payout shows at once. Each text is optional.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/Text.h"

class PlayerTotals : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Coins, Diamonds, Bullets, Missiles;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
