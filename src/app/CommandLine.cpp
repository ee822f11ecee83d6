#include "app/CommandLine.h"

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "app/script/ScriptParser.h"
#include "platform/backends/adsim/AdSimSettings.h"
#include "scenes/MissionData.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "contrail";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "contrail";
    return {};
}

bool DisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

// `contrail missions check [FILE]`: the same check the game makes when it reads its missions.
int CheckMissions(const std::string& file) {
    std::string error;
    const std::filesystem::path path = file.empty() ? MissionData::ShippedFile() : std::filesystem::path(file);
    const auto missions = MissionData::Load(path, error, MissionData::ShippedGround());
    if (!missions) {
        std::fprintf(stderr, "contrail missions check: %s\n", error.c_str());
        return 1;
    }
    for (const Mission& mission : *missions) std::printf("%s\n", MissionData::Summary(mission).c_str());
    std::printf("%s: %zu missions, all valid\n", path.c_str(), missions->size());
    return 0;
}

bool WantsWindow(const GameOptions& options) { return !options.headless && DisplayAvailable(); }

namespace {

// Reads and parses the script of --script (a file, or standard input for "-"); prints why not and
// returns false for a script that cannot be read or does not parse.
bool LoadScript(const std::string& file, GameOptions& options) {
    std::string source;
    if (file == "-") {
        source.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "contrail: --script: cannot read %s\n", file.c_str());
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        source = text.str();
    }
    ScriptParseError error;
    options.script = ScriptParser::Parse(source, file, error);
    if (!options.script) {
        std::fprintf(stderr, "contrail: --script %s: line %d: %s\n", file.c_str(), error.line, error.message.c_str());
        return false;
    }
    return true;
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Contrail: arcade air combat.", "contrail"};
    app.set_version_flag("--version", std::string("contrail ") + CONTRAIL_VERSION);

    GameOptions options;
    std::string dataDir;
    app.add_flag("--headless", options.headless, "Run without a window, as fast as the machine allows");
    app.add_flag("--realtime", options.realtime, "Pace a headless run to the wall clock");
    app.add_flag("--offline", options.offline, "Run as if the device had no network");
    app.add_option("--data-dir", dataDir, "Folder of the save and the logs (default: $XDG_DATA_HOME/contrail)");
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--scene", options.scene, "Start in this scene instead of the first one")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);   // the last one given wins
    app.add_option("--time-limit", options.timeLimit, "Quit after this many seconds of game time")
        ->check([](const std::string& text) {
            try {
                size_t used = 0;
                const double seconds = std::stod(text, &used);
                if (used == text.size() && seconds > 0.0) return std::string();
            } catch (const std::exception&) {
            }
            return std::string("must be a positive number of seconds, not '") + text + "'";
        });
    app.add_option("--log", options.logTarget, "Write the debug log to FILE, or to standard output with -");
    std::string window;
    app.add_option("--window", window, "Size of the window in points, WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            char x = 0, extra = 0;
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) == 3 && (x == 'x' || x == 'X') && w >= 64 &&
                h >= 64 && w <= 16384 && h <= 16384)
                return std::string();
            return "must be WIDTHxHEIGHT with each from 64 to 16384, not '" + text + "'";
        });
    app.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::PositiveNumber);
    std::string screenshot;
    app.add_option("--screenshot", screenshot, "Save the last frame as a PNG to FILE (with --frames: the N-th)");
    app.add_option("--ads", options.ads, "How adverts behave: fill, nofill, fail (shows fail), early-close, precache")
        ->check(CLI::IsMember(Engine::AdSimBehaviourNames()));

    std::string script;
    app.add_option("--script", script, "Play the steps of FILE (- for standard input) and exit with its outcome");

    app.add_flag("--bot", options.bot, "The bot pilot flies the player's jet (on the Sandbox range unless --scene says)");
    app.add_flag("--campaign", options.campaign, "With --bot: play every mission from the start, through the menus");
    app.add_option("--retries", options.retries, "With --bot --campaign: more tries of a lost mission (default 3)")
        ->check(CLI::Range(0, 100));
    app.add_option("--from", options.from, "With --bot --campaign: start at this mission, the save moved on to it")
        ->check(CLI::Range(1, 24));

    CLI::App* prefs = app.add_subcommand("prefs", "Inspect the save");
    prefs->require_subcommand(1);
    prefs->fallthrough();
    CLI::App* dump = prefs->add_subcommand("dump", "Print every saved entry as JSON (key, type, value)");
    dump->fallthrough();

    CLI::App* missions = app.add_subcommand("missions", "Work with the mission data");
    missions->require_subcommand(1);
    CLI::App* check = missions->add_subcommand("check", "Check a mission file (default: the shipped one) and summarise each mission");
    std::string missionFile;
    check->add_option("FILE", missionFile, "The mission file to check");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        const char* where = prefs->parsed() ? "contrail prefs" : missions->parsed() ? "contrail missions" : "contrail";
        std::fprintf(stderr, "%s: %s\nRun '%s --help' for the options.\n", where, e.what(), where);
        return 2;
    }

    options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    if (options.dataDir.empty()) {
        std::fprintf(stderr, "contrail: --data-dir: no data folder given and neither XDG_DATA_HOME nor HOME is set\n");
        return 2;
    }
    if (dump->parsed()) return DumpPreferences(options.dataDir);
    if (check->parsed()) return CheckMissions(missionFile);
    if (!window.empty()) std::sscanf(window.c_str(), "%d%*c%d", &options.windowWidth, &options.windowHeight);
    options.screenshot = screenshot;
    if (!screenshot.empty() && options.headless) {
        std::fprintf(stderr, "contrail: --screenshot: a screenshot needs the window; leave out --headless\n");
        return 2;
    }
    if (!screenshot.empty() && !options.frames) options.frames = 60;
    if (options.scene.empty() && app.count("--scene")) {
        std::fprintf(stderr, "contrail: --scene: a scene name is needed\n");
        return 2;
    }
    if (options.bot && app.count("--script")) {
        std::fprintf(stderr, "contrail: --bot: the bot and --script cannot both play\n");
        return 2;
    }
    if ((options.campaign || app.count("--retries") || app.count("--from")) && !options.bot) {
        std::fprintf(stderr, "contrail: --campaign: the campaign is flown by the bot; add --bot\n");
        return 2;
    }
    if (app.count("--from") && !options.campaign) {
        std::fprintf(stderr, "contrail: --from: a starting mission belongs to a campaign; add --campaign\n");
        return 2;
    }
    if (options.campaign && !options.scene.empty()) {
        std::fprintf(stderr, "contrail: --campaign: a campaign starts at the first scene; leave out --scene\n");
        return 2;
    }
    if (options.bot && !options.campaign && options.scene.empty()) options.scene = "Sandbox";
    if (app.count("--script") && !LoadScript(script, options)) return 2;
    return RunGame(options);
}
