#pragma once
// Tells the player, on screen, while the save cannot be written (a read-only data folder, a full or
// failing disk): the game plays on from memory and keeps trying, but progress made meanwhile is lost
// if the game ends first. Sits on a persistent object; draws nothing while saves work.

#include "platform/render/Texture2D.h"
#include "platform/runtime/Component.h"

#include <memory>

#include <string>

class SaveNotice : public Engine::Component {
public:
    static constexpr const char* kText = "Progress cannot be saved right now: it will be kept once saving works again";

    int FontSize = 18;   // pixels
    float Height = 32.0f;

    void OnGUI() override;

private:
    std::shared_ptr<Engine::Texture2D> _backdrop;
};
