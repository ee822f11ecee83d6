#pragma once
// How the local ad-mediation simulator behaves. Times are in seconds of the world's unscaled time,
// so adverts keep loading and counting down while the game is paused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AdSimBehaviour {
    Fill,         // adverts load, show and are watched to the end
    NoFill,       // no advert ever loads
    ShowFails,    // adverts load, but every show fails once started
    EarlyClose,   // adverts load and show, and the player closes them before the end
    Precache,     // only precached stand-ins load
};

// The names the command line takes: "fill", "nofill", "fail", "early-close", "precache".
std::optional<AdSimBehaviour> ParseAdSimBehaviour(std::string_view name);
const char* AdSimBehaviourName(AdSimBehaviour behaviour);
std::vector<std::string> AdSimBehaviourNames();

struct AdSimSettings {
    AdSimBehaviour behaviour = AdSimBehaviour::Fill;
    double loadSeconds = 1.0;          // from a cache request to loaded (or failed)
    double retrySeconds = 10.0;        // after a failed load, before auto-cache tries again
    double expirySeconds = 3600.0;     // a loaded advert left unshown this long expires
    double showSeconds = 5.0;          // length of an interstitial or rewarded video
    double earlyCloseSeconds = 2.0;    // EarlyClose: when the player closes it
    // Close a finished advert by itself (headless). A front end with a close button turns it off
    // and calls Close().
    bool closeWhenDone = true;
    // A watched rewarded video reports "finished" before "closed", as most networks do; false
    // reverses the order.
    bool finishedBeforeClosed = true;
    double rewardAmount = 1.0;
    std::string rewardName = "Reward";
    int bannerHeight = 50;             // pixels
    // The event log: one JSON line per event appended here; empty keeps no log.
    std::filesystem::path eventLogFile;
};

} // namespace Engine
