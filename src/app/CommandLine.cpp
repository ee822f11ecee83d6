/*
 * Turns the program's arguments into a GameOptions and hands it to the job they ask for: dumping
 * the save, checking a data file, replaying a recording or running the game. CLI11 parses the
 * options, and the small check functions reject a malformed value during that parse; rules that
 * span several options are tested afterwards, one by one. Usage errors go to standard error and
 * return 2, while a data file that fails its check returns 1. The data folder is settled before a
 * job is chosen, so even the check commands need one.
 */
#include "app/CommandLine.h"
#include "app/ReplayRunner.h"

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "app/script/ScriptParser.h"
#include "combat/Difficulty.h"
#include "platform/backends/adsim/AdSimSettings.h"
#include "platform/runtime/TextFile.h"
#include "scenes/MissionData.h"
#include "scenes/TrainingData.h"

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

// A variable that is set but empty counts as unset. XDG_DATA_HOME=/d gives /d/contrail; otherwise
// HOME=/h gives /h/.local/share/contrail. With neither, the empty path tells RunCommandLine to
// stop and ask for --data-dir.
std::filesystem::path DefaultDataDir() {
#ifdef __EMSCRIPTEN__
    return "/save";   // the page keeps this folder in the browser's IndexedDB
#endif
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "contrail";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "contrail";
    return {};
}

// Reads only the environment and opens no connection, so a stale DISPLAY still counts. Naming an
// SDL driver is enough by itself, which lets the offscreen driver have a window on a machine
// without a display server.
bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;   // the page's canvas
#endif
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (x11 && *x11) || (wayland && *wayland) || (driver && *driver);
}

// `contrail missions check [FILE]`: the same check the game makes when it reads its missions.
int CheckMissions(const std::string& file) {
    std::string error;
    // FILE is optional on the command line, and leaving it out arrives here as an empty string.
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

// `contrail training check [FILE]`: the same check the flight school makes when it reads its steps.
int CheckTraining(const std::string& file) {
    std::string error;
    const std::filesystem::path path = file.empty() ? TrainingData::ShippedFile() : std::filesystem::path(file);
    const auto training = TrainingData::Load(path, error);
    if (!training) {
        std::fprintf(stderr, "contrail training check: %s\n", error.c_str());
        return 1;
    }
    // Steps are counted from 1 in the output, so index 0 prints as step 1.
    for (size_t i = 0; i < training->steps.size(); ++i)
        std::printf("step %zu: %s\n", i + 1, TrainingData::Summary(training->steps[i]).c_str());
    std::printf("%s: %zu steps, all valid\n", path.c_str(), training->steps.size());
    return 0;
}

// Where no display is found the answer is no even without --headless.
bool WantsWindow(const GameOptions& options) { return !options.headless && DisplayAvailable(); }

// A script, the bot, a frame limit or a screenshot each mark a run as automated. --headless and
// --time-limit do not enter into it.
bool PlayedByPerson(const GameOptions& options) {
    return !options.script && !options.bot && !options.frames && options.screenshot.empty();
}

namespace {

// Reads and parses the script of --script (a file, or standard input for "-"); prints why not and
// returns false for a script that cannot be read or does not parse.
bool LoadScript(const std::string& file, GameOptions& options) {
    std::string source, why;
    // Both sources share the same size limit. A file actually named - has to be given as ./- to be
    // read from disk.
    const bool read = file == "-" ? Engine::ReadTextStream(std::cin, ScriptParser::kMaxBytes, source, why)
                                  : Engine::ReadTextFile(file, ScriptParser::kMaxBytes, source, why);
    // Only the messages use the Printable form; the reader and the parser get the name as it was
    // given.
    const std::string shown = ScriptParser::Printable(file);
    if (!read) {
        std::fprintf(stderr, "contrail: --script: cannot read %s: %s\n", shown.c_str(), why.c_str());
        return false;
    }
    ScriptParseError error;
    options.script = ScriptParser::Parse(source, file, error);
    if (!options.script) {
        std::fprintf(stderr, "contrail: --script %s: line %d: %s\n", shown.c_str(), error.line, error.message.c_str());
        return false;
    }
    return true;
}

// For options whose empty value would name nothing (and would quietly fall back to a default).
std::string NotEmpty(const std::string& text) { return text.empty() ? "needs a value, not an empty one" : ""; }

// A whole decimal number that fits `T`, without sign, spaces or exponent.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    // from_chars takes a leading minus for a signed T, so the first character must be a digit: -5
    // ends here, as does empty text.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading stops at the first character that is not a digit, so 12x leaves a rest and is
    // refused. A number too large for T, such as 70000000000 for a 32-bit int, sets the error
    // instead.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Like the other checks, this follows CLI11's convention: an empty string accepts the value, any
// other is the error message. It sees the raw text, so 0x10 is refused because the digits end at
// the x. The quoted value is cut after 40 characters to keep the message short.
std::string SeedCheck(const std::string& text) {
    if (ParseWhole<uint64_t>(text)) return "";
    return fmt::format("must be a whole number from 0 to {}, not '{}'", std::numeric_limits<uint64_t>::max(),
                       text.size() > 40 ? text.substr(0, 40) + "..." : text);
}

// Zero parses as a number but is refused, so a frame limit that is set is at least 1.
std::string FramesCheck(const std::string& text) {
    const auto frames = ParseWhole<uint64_t>(text);
    if (frames && *frames >= 1) return "";
    return fmt::format("must be a whole number of frames, 1 or more, not '{}'",
                       text.size() > 40 ? text.substr(0, 40) + "..." : text);
}

std::string TimeLimitCheck(const std::string& text) {
    // strtod, not from_chars: the browser build's standard library reads only whole numbers with it.
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would make a good
    // number fail.
    errno = 0;
    // strtod skips leading white space, so such text is kept from it. Then end stays null and the
    // test below refuses the value.
    const double seconds = text.empty() || std::isspace(static_cast<unsigned char>(text.front()))
                               ? 0.0 : std::strtod(text.c_str(), &end);
    // Each condition stops a different input: 5s leaves end at the s, 1e999 sets errno, inf and
    // nan parse fully but are not finite, and 0 or -3 is not positive.
    if (end == text.c_str() + text.size() && errno == 0 && std::isfinite(seconds) && seconds > 0.0) return "";
    return fmt::format("must be a positive, finite number of seconds, not '{}'", text);
}

// "WIDTHxHEIGHT", each from 64 to 16384.
std::optional<std::pair<int, int>> ParseWindow(std::string_view text) {
    // The split is at the first x of either case, so 1280x720 gives 1280 and 720. In 1x2x3 the
    // second part is 2x3, which ParseWhole refuses.
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto w = ParseWhole<int>(text.substr(0, x));
    const auto h = ParseWhole<int>(text.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384) return std::nullopt;
    return std::pair{*w, *h};
}
} // namespace

// The options are bound to local variables by reference and filled by app.parse, so their values
// mean nothing before it returns. Later code asks app.count where it must know that an option was
// given, whatever its value.
int RunCommandLine(int argc, char** argv) {
    CLI::App app{"Contrail: arcade air combat.", "contrail"};
    app.set_version_flag("--version", std::string("contrail ") + CONTRAIL_VERSION);

    GameOptions options;
    std::string dataDir;
    app.add_flag("--headless", options.headless, "Run without a window, as fast as the machine allows");
    app.add_flag("--realtime", options.realtime, "Pace a headless or scripted run to the wall clock");
    app.add_flag("--offline", options.offline, "Run as if the device had no network");
    app.add_option("--data-dir", dataDir, "Folder of the save and the logs (default: $XDG_DATA_HOME/contrail)")
        ->check(NotEmpty);
    app.add_option("--seed", options.seed, "Seed of the game's random numbers")->check(SeedCheck);
    // CLI11 treats a repeated single-value option as an error unless a policy says otherwise,
    // hence the explicit one.
    app.add_option("--scene", options.scene, "Start in this scene instead of the first one")
        ->check(NotEmpty)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);   // the last one given wins
    app.add_option("--time-limit", options.timeLimit, "Quit after this many seconds of game time")
        ->check(TimeLimitCheck);
    app.add_option("--log", options.logTarget, "Write the debug log to FILE, or to standard output with -")
        ->check(NotEmpty);
    std::string window;
    app.add_option("--window", window, "Size of the window in points, WIDTHxHEIGHT (default 1280x720)")
        ->check([](const std::string& text) {
            if (ParseWindow(text)) return std::string();
            return "must be WIDTHxHEIGHT with each from 64 to 16384, not '" + text + "'";
        });
    app.add_option("--frames", options.frames, "Quit after this many frames")->check(FramesCheck);
    std::string screenshot;
    app.add_option("--screenshot", screenshot, "Save the last frame as a PNG to FILE (with --frames: the N-th)")
        ->check(NotEmpty);
    // The accepted words come from AdSimBehaviourNames, but the help text spells them out by hand,
    // so a new behaviour has to be added there too.
    app.add_option("--ads", options.ads, "How adverts behave: fill, nofill, fail (shows fail), early-close, precache")
        ->check(CLI::IsMember(Engine::AdSimBehaviourNames()));

    std::string difficulty;
    app.add_option("--difficulty", difficulty, "How hard the enemies fight: easy, normal or hard (kept as the setting)")
        ->check([](const std::string& text) {
            if (Difficulty::FromName(text)) return std::string();
            return "must be easy, normal or hard, not '" + text + "'";
        });

    std::string script;
    app.add_option("--script", script, "Play the steps of FILE (- for standard input) and exit with its outcome");

    app.add_flag("--bot", options.bot, "The bot pilot flies the player's jet (on the Sandbox range unless --scene says)");
    app.add_flag("--campaign", options.campaign, "With --bot: play every mission from the start, through the menus");
    app.add_option("--retries", options.retries, "With --bot --campaign: more tries of a lost mission (default 3)")
        ->check(CLI::Range(0, 100));
    // The upper bound is the number of missions in a mission file and has to change with it.
    app.add_option("--from", options.from, "With --bot --campaign: start at this mission, the save moved on to it")
        ->check(CLI::Range(1, 24));

    std::string replay;
    app.add_option("--replay", replay, "Play a recorded mission from FILE and check it ends as it did (0), diverges (1), "
                                       "or is damaged or from another version (2)")
        ->check(NotEmpty);

    CLI::App* prefs = app.add_subcommand("prefs", "Inspect the save");
    prefs->require_subcommand(1);
    // Fallthrough passes an option these commands do not know up to the main app, so `contrail
    // prefs dump --data-dir DIR` works. The missions and training commands do not have it, so
    // there --data-dir goes before the command word.
    prefs->fallthrough();
    CLI::App* dump = prefs->add_subcommand("dump", "Print every saved entry as JSON (key, type, value)");
    dump->fallthrough();

    CLI::App* missions = app.add_subcommand("missions", "Work with the mission data");
    missions->require_subcommand(1);
    CLI::App* check = missions->add_subcommand("check", "Check a mission file (default: the shipped one) and summarise each mission");
    std::string missionFile;
    check->add_option("FILE", missionFile, "The mission file to check");

    CLI::App* training = app.add_subcommand("training", "Work with the flight school's data");
    training->require_subcommand(1);
    CLI::App* trainingCheck = training->add_subcommand("check", "Check a training file (default: the shipped one) and summarise each step");
    std::string trainingFile;
    trainingCheck->add_option("FILE", trainingFile, "The training file to check");

    // CLI11 only says that a subcommand is missing; name the word that is not one.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) != "prefs") continue;
        // The loop ends one short of argc, so a following word exists. One that starts with a
        // dash, such as --help, is left to CLI11.
        if (argv[i + 1][0] != '-' && std::string_view(argv[i + 1]) != "dump") {
            std::fprintf(stderr, "contrail prefs: '%s' is not a command of prefs; the one there is: dump\n", argv[i + 1]);
            return 2;
        }
        break;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Requests for help or the version are thrown as types derived from ParseError, so they
        // must be caught ahead of it. app.exit prints the text and returns 0, not the 2 of a real
        // error.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // A command counts as parsed once its word has been met, even if the parse failed after
        // it, so the hint names the command whose help applies.
        const char* where = prefs->parsed()      ? "contrail prefs"
                            : missions->parsed() ? "contrail missions"
                            : training->parsed() ? "contrail training"
                                                 : "contrail";
        std::fprintf(stderr, "%s: %s\nRun '%s --help' for the options.\n", where, e.what(), where);
        return 2;
    }

    options.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    if (options.dataDir.empty()) {
        std::fprintf(stderr, "contrail: --data-dir: no data folder given and neither XDG_DATA_HOME nor HOME is set\n");
        return 2;
    }
    std::error_code ec;
    // A folder that does not exist yet passes. The error_code overloads return false instead of
    // throwing, so a path that cannot be examined passes as well.
    if (std::filesystem::exists(options.dataDir, ec) && !std::filesystem::is_directory(options.dataDir, ec)) {
        std::fprintf(stderr, "contrail: --data-dir: %s is a file, not a folder\n", options.dataDir.c_str());
        return 2;
    }
    // These commands return before the combinations below are tested, so those rules apply only to
    // a replay or a game.
    if (dump->parsed()) return DumpPreferences(options.dataDir);
    if (check->parsed()) return CheckMissions(missionFile);
    if (trainingCheck->parsed()) return CheckTraining(trainingFile);
    // The check could only return a message, so the text is parsed again for its numbers. Without
    // --window it is empty, nothing is parsed and the sizes in GameOptions stand.
    if (const auto size = ParseWindow(window)) std::tie(options.windowWidth, options.windowHeight) = *size;
    options.screenshot = screenshot;
    if (!difficulty.empty()) options.difficulty = Difficulty::FromName(difficulty);
    if (!screenshot.empty() && options.headless) {
        std::fprintf(stderr, "contrail: --screenshot: a screenshot needs the window; leave out --headless\n");
        return 2;
    }
    // The picture is of the last frame, so the run needs an end; a count given with --frames is
    // kept.
    if (!screenshot.empty() && !options.frames) options.frames = 60;
    if (options.scene.empty() && app.count("--scene")) {
        std::fprintf(stderr, "contrail: --scene: a scene name is needed\n");
        return 2;
    }
    // options.script is still unset here because the script is loaded last, so the test asks
    // whether the option was given.
    if (options.bot && app.count("--script")) {
        std::fprintf(stderr, "contrail: --bot: the bot and --script cannot both play\n");
        return 2;
    }
    // `--from 5` alone is told to add --bot --campaign, while `--campaign --retries 2` is told to
    // add only --bot.
    if ((options.campaign || app.count("--retries") || app.count("--from")) && !options.bot) {
        // Name an option that was given: --campaign, else the first of those that tune a campaign.
        const char* given = options.campaign ? "--campaign" : app.count("--retries") ? "--retries" : "--from";
        std::fprintf(stderr, "contrail: %s: the campaign is flown by the bot; add --bot%s\n", given,
                     options.campaign ? "" : " --campaign");
        return 2;
    }
    // The test above has already required --bot, so only --campaign can be lacking here.
    if (app.count("--from") && !options.campaign) {
        std::fprintf(stderr, "contrail: --from: a starting mission belongs to a campaign; add --campaign\n");
        return 2;
    }
    if (options.campaign && !options.scene.empty()) {
        std::fprintf(stderr, "contrail: --campaign: a campaign starts at the first scene; leave out --scene\n");
        return 2;
    }
    // A campaign keeps its scene empty, which means the first scene; only a lone bot is sent to
    // the range.
    if (options.bot && !options.campaign && options.scene.empty()) options.scene = "Sandbox";
    if (app.count("--replay")) {
        if (options.bot || app.count("--script")) {
            std::fprintf(stderr, "contrail: --replay: a replay plays its own input; leave out --bot and --script\n");
            return 2;
        }
        options.replay = replay;
        return RunReplay(options);
    }
    // Reading the script may use up standard input, so it waits until every rule on combinations
    // has passed.
    if (app.count("--script") && !LoadScript(script, options)) return 2;
    return RunGame(options);
}
