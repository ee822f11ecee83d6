#pragma once
// Makes the chosen half of an ON / OFF pair plain to see. The menus mark the current setting by
// tinting its button white and the other one dimmed (translucent grey); on its own that reads
// either way round. This turns the marked button into a lit one (Lit, with Lettering in white) and
// the other into an unlit one (Unlit, its lettering muted), every time the menu marks them anew.

#include "platform/math/Color.h"
#include "platform/runtime/Component.h"

class ToggleLook : public Engine::Component {
public:
    Engine::Color Lit{0.16f, 0.55f, 0.95f, 1.0f};
    Engine::Color Unlit{0.16f, 0.18f, 0.24f, 1.0f};
    Engine::Color Lettering = Engine::Color::white;
    Engine::Color MutedLettering{0.55f, 0.58f, 0.66f, 1.0f};

    void LateUpdate() override;
    bool chosen() const { return _chosen; }

private:
    bool _chosen = false;
};
