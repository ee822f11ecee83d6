#pragma once
// The cockpit variant of the flight HUD: in cockpit view it draws, in opaque green, the cockpit
// crosshair, the enemy markers, a horizon line and a pitch ladder that turn with the jet's roll (the
// ladder scrolls with altitude), and the jet's speed. In chase view it draws nothing.

#include "hud/Indicator.h"

class ModernIndicator : public Indicator {
public:
    std::shared_ptr<Engine::Texture2D> HlineTexture;       // horizon line; optional
    // Pitch ladder strip; optional. It is drawn with texture coordinates past 0..1, so it should
    // wrap (TextureWrapMode::Repeat).
    std::shared_ptr<Engine::Texture2D> HlineStepTexture;

protected:
    void OnGUI() override;

private:
    void DrawHorizon();
    void DrawSpeed();
};
