#pragma once
// Ctrl-C and SIGTERM ask the game to stop: the frame under way ends, the game saves and exits 0. A
// second signal ends the process at once, as if no handler were there.

class StopSignals {
public:
    StopSignals();    // installs the handlers
    ~StopSignals();   // puts the previous ones back
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether a stop was asked for; 0 or the signal's number.
    static int Requested();
};
