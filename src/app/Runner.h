#pragma once

#include "app/GameOptions.h"

// Runs the game loop until the time limit or a quit; returns the process exit status.
int RunGame(const GameOptions& options);

// Prints the whole preference store as JSON; returns the process exit status.
int DumpPreferences(const std::filesystem::path& dataDir);
