#include "app/StopSignals.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_signal = 0;
struct sigaction g_previousInt, g_previousTerm;

void OnSignal(int number) { g_signal = number; }
} // namespace

StopSignals::StopSignals() {
    g_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // The handler goes after its first signal, so a second one has the default effect: the end.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

int StopSignals::Requested() { return g_signal; }
