#pragma once
// Application services: quit, opening a web page, network reachability, pause and resume
// notifications and the busy indicator. One instance per world; gameplay code uses the static
// `Application` facade, which talks to the current world's.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class ApplicationServices {
public:
    using UrlOpener = std::function<bool(const std::string& url)>;
    using ReachabilityProbe = std::function<NetworkReachability()>;

    ApplicationServices();

    void Quit() { _quitRequested = true; }
    // Quits with a failure: the process ends with `status` (a fatal error is 1).
    void Fail(int status) {
        _quitRequested = true;
        _exitStatus = status;
    }
    bool quitRequested() const { return _quitRequested; }
    int exitStatus() const { return _exitStatus; }

    // Opens an http or https address with the opener set, and logs the address. Anything else
    // (other schemes, spaces, control characters) is refused with a log line. With no opener set (a
    // headless, scripted or bot run) the address is only logged and nothing opens: false.
    bool OpenURL(std::string_view url);
    static bool IsOpenableUrl(std::string_view url);
    void SetUrlOpener(UrlOpener opener) { _opener = std::move(opener); }
    // The platform's browser (xdg-open, started without a shell; a new tab in a page): set it where
    // a person plays.
    static UrlOpener PlatformBrowser();

    NetworkReachability internetReachability() const { return _probe(); }
    void SetReachabilityProbe(ReachabilityProbe probe) { _probe = std::move(probe); }
    // The probe used by default: a network interface other than loopback is up.
    static NetworkReachability ProbeInterfaces();

    // The busy indicator: shown from StartActivityIndicator until the next scene has loaded (or
    // StopActivityIndicator); the desktop front end draws it as a spinner.
    void StartActivityIndicator() { _busy = true; }
    void StopActivityIndicator() { _busy = false; }
    bool activityIndicatorShown() const { return _busy; }

    bool paused() const { return _paused; }

    // What the game asks of the device, as data: the platform layer reads it after every frame and
    // decides what to do (a browser takes a screen wake lock and vibrates where it may; the desktop
    // rumbles a pad). The game only asks.
    //
    // The screen stays awake while the game asks (a mission being flown); asking twice is one ask.
    void KeepScreenAwake(bool awake);
    bool screenAwakeRequested() const { return _screenAwake; }
    // A short vibration of `seconds`, queued for the platform; the oldest are dropped past
    // kMaxVibrations, so a platform that never takes them holds no more than that.
    void Vibrate(float seconds);
    std::vector<float> TakeVibrations();
    static constexpr size_t kMaxVibrations = 16;

private:
    friend class World;
    bool _quitRequested = false;
    int _exitStatus = 0;
    bool _busy = false;
    bool _paused = false;
    bool _screenAwake = false;
    std::vector<float> _vibrations;
    UrlOpener _opener;
    ReachabilityProbe _probe;
};

// Starts `program` with `args` (no shell, no waiting); false when it could not be started.
bool SpawnDetached(const std::string& program, const std::vector<std::string>& args);

struct Application {
    static void Quit();
    // Quits after the current frame; the process exits with `status`.
    static void Fail(int status);
    static bool OpenURL(std::string_view url);
    static NetworkReachability internetReachability();
    static void StartActivityIndicator();
    static void StopActivityIndicator();
    static bool isPaused();
    static void KeepScreenAwake(bool awake);
    static void Vibrate(float seconds);
};

} // namespace Engine
