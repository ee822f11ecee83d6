#pragma once
// `contrail --replay FILE`: plays a recorded mission through the real game (headless, or in the
// window) and checks that it came to what it recorded.

#include "app/GameOptions.h"

// 0 when the replay ended with the recorded outcome, kills, coins and final state; 1 when it
// diverged; 2 when the file is damaged or from another version of the game.
int RunReplay(const GameOptions& options);
