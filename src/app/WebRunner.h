#pragma once
// The game loop in a browser: a page must hand control back to the browser after every frame, so
// the browser calls one frame at a time (requestAnimationFrame, or a slow timer while the page is
// hidden, so that the pause still reaches the game). The run owns the world from then on.

#include "app/GameOptions.h"

#include <memory>

namespace Engine {
class World;
}
class DesktopRunner;

class WebRunner {
public:
    // Hands the run to the browser's main loop; returns at once (the frames run after main ends).
    static void Start(std::unique_ptr<Engine::World> world, std::unique_ptr<DesktopRunner> desktop,
                      std::shared_ptr<void> logSinks, const GameOptions& options);

    // The page's visibility, from its visibilitychange event.
    static void SetPageHidden(bool hidden);
    // A touch, key or click reached the page: a game standing still draws again at once.
    static void InputArrived();
};
