#pragma once
// The simulated SDK's front end on the desktop: while an interstitial or a rewarded video is on
// screen, a full-screen panel over the game with its countdown and a close button. A rewarded video
// closed before its end is an early close and pays nothing; after its end the same button collects
// it. Add it to a world that has a SimulatedAdMediation whose settings leave closeWhenDone off.
// Headless runs have no panel and keep the simulator's timed close.

#include "platform/math/Rect.h"
#include "platform/render/Texture2D.h"
#include "platform/runtime/EngineModule.h"

#include <memory>

namespace Engine {

class SimulatedAdMediation;

class AdPanel : public EngineModule {
public:
    // Where the close button sits on a screen of `width` x `height` pixels (GUI pixels, y down).
    static Rect CloseButton(float width, float height);

    void OnAttach(World& world) override;

private:
    void Draw();

    World* _world = nullptr;
    std::shared_ptr<Texture2D> _backdrop, _button;
};

} // namespace Engine
