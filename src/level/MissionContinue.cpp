/*
 * Runs the paid second chance after a lost mission. ShotDown stores the pose and marks the loss as
 * one that qualifies; Update then shows or hides the offer from the current game state, and
 * btn_Continue spends the diamond and resumes the flight. Both go through Offered, so the button
 * and its handler follow the same rule.
 */
#include "level/MissionContinue.h"

#include "core/Preferences.h"
#include "level/GameManager.h"
#include "monetization/AnalyticsManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

MissionContinue::MissionContinue() { Receive("btn_Continue", &MissionContinue::btn_Continue); }

void MissionContinue::Start() { Engine::SetActive(offer, false); }

void MissionContinue::ShotDown(const Engine::Vector3& at, const Engine::Quaternion& facing) {
    _shotDown = true;
    _at = at;
    _facing = facing;
}

bool MissionContinue::Offered() const {
    const GameManager* flow = GameManager::Instance();
    return flow && flow->isOver && !flow->isCompleted && _shotDown && !_used;
}

void MissionContinue::Update() {
    const bool offered = Offered();
    Engine::SetActive(offer, offered);
    if (!offered) return;
    const Preferences* profile = Preferences::Instance();
    const bool affordable = profile && profile->Diamonds() >= kDiamondCost;
    // Without enough diamonds the offer stays visible, but its button is disabled and the text
    // names the price.
    if (Engine::Button* button = offerButton.get()) button->interactable = affordable;
    if (Engine::Text* text = offerText.get())
        text->text = affordable ? "FLY ON: 1 DIAMOND" : "FLY ON: NEEDS 1 DIAMOND";
}

void MissionContinue::btn_Continue() {
    Preferences* profile = Preferences::Instance();
    GameManager* flow = GameManager::Instance();
    // Tested again at the press, since the state may have changed after the last Update. Every
    // condition comes before the payment, so a press with no respawn installed costs nothing.
    if (!Offered() || !profile || !flow || profile->Diamonds() < kDiamondCost || !respawn) return;
    // Set before anything else happens, so a second press fails in Offered and cannot charge
    // twice.
    _used = true;
    profile->AddDiamonds(-kDiamondCost);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogEvent(fmt::format("GameManager_Continue_{}", profile->Level()));
    Engine::Debug::Log(fmt::format("MissionContinue: one diamond spent, {} left; flying on", profile->Diamonds()));
    respawn(_at, _facing);
    flow->FlyOn();
    Engine::SetActive(offer, false);
}
