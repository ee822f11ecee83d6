#pragma once
// The diamond continue: when an enemy has shot the player's jet down, MISSION FAILED offers to fly
// on from there for one diamond, once per mission. Taking it spends the diamond (stored at once),
// logs "GameManager_Continue_" + level, puts a new jet of the mission's kind in the air where the
// old one went down, at full health, and takes the mission back from its failed panel. A mission
// lost any other way (the ground, an own target, the countdown) offers nothing; without a diamond
// the offer shows but cannot be taken.

#include "combat/IShotDown.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <functional>

namespace Engine {
class Button;
class Text;
}

class MissionContinue : public Engine::Component, public IShotDown {
public:
    static constexpr int kDiamondCost = 1;

    Engine::Ref<Engine::GameObject> offer;   // the offer's button on the failed panel
    Engine::Ref<Engine::Button> offerButton;
    Engine::Ref<Engine::Text> offerText;
    // Builds the new jet at a pose and makes it the mission's player jet; set by the scene.
    std::function<Engine::GameObject*(const Engine::Vector3&, const Engine::Quaternion&)> respawn;

    MissionContinue();

    void ShotDown(const Engine::Vector3& at, const Engine::Quaternion& facing) override;
    // The offer's handler.
    void btn_Continue();
    bool used() const { return _used; }

    void Start() override;
    void Update() override;

private:
    bool Offered() const;

    bool _shotDown = false;
    bool _used = false;
    Engine::Vector3 _at;
    Engine::Quaternion _facing;
};
