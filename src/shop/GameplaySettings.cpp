/*
 * Handles the buttons of the settings rows and keeps those rows in step with what is stored. Each
 * choice goes first to Difficulty or TiltCalibration, then Show reads the stored values back and
 * repaints, so the rows reflect the store and no copy is kept here. Update watches the tilt
 * switch, which is changed elsewhere, and calls Show when the row no longer matches it.
 */
#include "shop/GameplaySettings.h"

#include "combat/Difficulty.h"
#include "core/PropertyManager.h"
#include "flight/TiltCalibration.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObjectAccess.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

using Key = Services::Property::IPropertyService::Key;

namespace {
// With no manager or no property service, tilt steering counts as off and the row is hidden.
bool TiltSteeringOn() {
    PropertyManager* manager = PropertyManager::Instance();
    auto store = manager ? manager->SharedPropertyService() : nullptr;
    return store && store->GetBool(Key::GyroEnabled, false);
}
} // namespace

GameplaySettings::GameplaySettings() {
    Receive("DifficultyEasy", &GameplaySettings::DifficultyEasy);
    Receive("DifficultyNormal", &GameplaySettings::DifficultyNormal);
    Receive("DifficultyHard", &GameplaySettings::DifficultyHard);
    Receive("CalibrateTilt", &GameplaySettings::CalibrateTilt);
    Receive("AutoCentreOn", &GameplaySettings::AutoCentreOn);
    Receive("AutoCentreOff", &GameplaySettings::AutoCentreOff);
}

// Puts back the button's caption, which CalibrateTilt replaces with its result.
void GameplaySettings::OnEnable() {
    if (Engine::Text* text = calibrateLabel.get()) text->text = "CALIBRATE TILT";
    Show();
}

// The tilt switch sits on the same panel: its row follows it.
void GameplaySettings::Update() {
    Engine::GameObject* row = tiltRow.get();
    // Comparing first limits the full repaint to frames where the switch and the row disagree.
    if (row && Engine::IsActiveSelf(*row) != TiltSteeringOn()) Show();
}

void GameplaySettings::DifficultyEasy() { SetDifficulty(Difficulty::kEasy); }
void GameplaySettings::DifficultyNormal() { SetDifficulty(Difficulty::kNormal); }
void GameplaySettings::DifficultyHard() { SetDifficulty(Difficulty::kHard); }

// The level indexes the shipped table, so it has to be one of the Difficulty constants. Store
// comes before Show, which reads the level back.
void GameplaySettings::SetDifficulty(int level) {
    Difficulty::Store(level);
    Engine::Debug::Log(fmt::format("Settings: difficulty {}", Difficulty::Shipped()[level].name));
    Show();
}

// Show is not needed here, as it paints neither of these two texts.
void GameplaySettings::CalibrateTilt() {
    const bool stored = TiltCalibration::StoreNeutral(TiltCalibration::HeldGravity());
    if (Engine::Text* text = calibrateLabel.get()) text->text = stored ? "LEVEL SET" : "NO READING";
    if (Engine::Text* text = tiltStatus.get())
        text->text = stored ? "Level flight is how you hold it now" : "No tilt reading: try again";
}

void GameplaySettings::AutoCentreOn() {
    TiltCalibration::SetAutoCentre(true);
    Show();
}

void GameplaySettings::AutoCentreOff() {
    TiltCalibration::SetAutoCentre(false);
    Show();
}

// With level 1 stored, button 1 gets the chosen colour and buttons 0 and 2 the other. Unset
// references are skipped.
void GameplaySettings::Show() {
    const int level = Difficulty::Stored();
    for (int i = 0; i < Difficulty::kLevels; ++i)
        if (Engine::Image* image = difficultyButtons[i].get()) image->color = i == level ? chosen : other;
    const bool autoCentre = TiltCalibration::AutoCentre();
    if (Engine::Image* image = autoCentreOn.get()) image->color = autoCentre ? chosen : other;
    if (Engine::Image* image = autoCentreOff.get()) image->color = autoCentre ? other : chosen;
    if (Engine::GameObject* row = tiltRow.get()) Engine::SetActive(*row, TiltSteeringOn());
}
