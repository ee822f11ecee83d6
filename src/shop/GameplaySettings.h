#pragma once
// The settings rows that change how a mission plays, in the main menu's settings panel and the
// mission's alike: the difficulty (EASY, NORMAL, HARD; the current one in full colour, the others
// dimmed) and, while tilt steering is on, CALIBRATE TILT (the way the device is held now becomes
// level flight) with the choice of re-centring at every mission start.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

#include <array>

namespace Engine {
class Image;
class Text;
}

class GameplaySettings : public Engine::Component {
public:
    GameplaySettings();

    std::array<Engine::Ref<Engine::Image>, 3> difficultyButtons;   // EASY, NORMAL, HARD
    Engine::Ref<Engine::GameObject> tiltRow;                        // shown while tilt steering is on
    Engine::Ref<Engine::Image> autoCentreOn;
    Engine::Ref<Engine::Image> autoCentreOff;
    Engine::Ref<Engine::Text> calibrateLabel;                       // the CALIBRATE TILT button's own text
    Engine::Ref<Engine::Text> tiltStatus;                           // optional: a line on what it did
    Engine::Color chosen = Engine::Color::white;
    Engine::Color other{0.78f, 0.78f, 0.78f, 0.5f};

    void DifficultyEasy();
    void DifficultyNormal();
    void DifficultyHard();
    void CalibrateTilt();
    void AutoCentreOn();
    void AutoCentreOff();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetDifficulty(int level);
    void Show();
};
