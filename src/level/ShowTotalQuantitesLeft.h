#pragma once
// A panel's read-out of the profile's totals: coins, bullets, missiles and diamonds, each frame.

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Engine {
class Text;
}
class Preferences;

class ShowTotalQuantitesLeft : public Engine::Component {
public:
    Engine::Ref<Engine::Text> TotalScore, TotalBullets, TotalMissiles, TotalDiamond;

    void Start() override;
    void Update() override;

private:
    Engine::Ref<Preferences> _preferences;
};
