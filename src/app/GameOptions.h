#pragma once
// What the command line asks of a run of the game.

#include "app/script/Script.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    bool realtime = false;
    bool offline = false;
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    std::string scene;                 // empty: the first scene
    std::optional<double> timeLimit;   // seconds of game time
    std::string logTarget;             // a file, "-" for standard output, empty for none

    // The window (desktop runs only).
    int windowWidth = 1280;            // window points
    int windowHeight = 720;
    std::optional<uint64_t> frames;    // quit after this many frames
    std::filesystem::path screenshot;  // save the last frame here as PNG (empty: none)
    std::string ads = "fill";          // how the simulated ad network behaves (--ads)
    std::optional<Script> script;      // play this script (--script), parsed before the game starts
    bool bot = false;                  // the bot pilot flies (--bot)
    bool campaign = false;             // ... through every mission from the start (--campaign)
    int retries = 3;                   // more tries of a lost mission in a campaign
    int from = 1;                      // the mission a campaign starts at (--from)
    std::optional<int> difficulty;     // stored as the player's choice at start (--difficulty)
    std::filesystem::path replay;      // play this replay and check it (--replay)
};

// Whether this run opens a window: not asked to run headless, and a display to open it on.
bool WantsWindow(const GameOptions& options);

// Whether a person plays a windowed run: no script or bot plays it, and no frame count or screenshot
// ends it. Only then do the store pages open in the browser; other runs log the address.
bool PlayedByPerson(const GameOptions& options);

// The folder for the save and the logs when --data-dir is not given:
// $XDG_DATA_HOME/contrail, else ~/.local/share/contrail. Empty when neither can be found.
std::filesystem::path DefaultDataDir();

// True when a window could be opened: an X11 or Wayland display is set, or SDL_VIDEODRIVER names a
// video driver to use (the offscreen one needs no display at all).
bool DisplayAvailable();
