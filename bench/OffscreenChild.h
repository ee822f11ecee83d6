#pragma once
// For a forked child about to run the game: its output goes to /dev/null and its window to SDL's
// offscreen driver, with silent audio unless the environment names a driver.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

inline void QuietOffscreenChild() {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
}
