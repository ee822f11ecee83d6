/*
 * Carries out what the game asks of its host: it opens web addresses, checks the network and
 * records wishes such as vibrations for the platform to collect. The static Application calls look
 * up the current World each time and forward to its ApplicationServices; with no world they do
 * nothing, or answer false or not reachable. Emscripten builds use browser calls for opening and
 * reachability, while other builds start a program through SpawnDetached and read the network
 * interfaces.
 */
#include "platform/runtime/Application.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/World.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// POSIX leaves this declaration to the program; SpawnDetached passes it on so the child inherits
// the environment.
extern char** environ;

namespace Engine {

#ifdef __EMSCRIPTEN__
namespace {
// In a browser a link opens in a new tab, and the network is what the browser says it is.
bool OpenInBrowserTab(const std::string& url) {
    // window.open returns null when "noopener" is given, even if the tab opened, so `|| 1` makes
    // the answer true in either case. True therefore means the request was made, not that a tab is
    // showing.
    return EM_ASM_INT({ return window.open(UTF8ToString($0), "_blank", "noopener") !== null || 1; }, url.c_str()) != 0;
}
NetworkReachability BrowserReachability() {
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                          : NetworkReachability::NotReachable;
}
} // namespace

ApplicationServices::ApplicationServices() : _probe(&BrowserReachability) {}
ApplicationServices::UrlOpener ApplicationServices::PlatformBrowser() { return &OpenInBrowserTab; }
#else
ApplicationServices::ApplicationServices() : _probe(&ApplicationServices::ProbeInterfaces) {}
ApplicationServices::UrlOpener ApplicationServices::PlatformBrowser() {
    // True means xdg-open was started; whether it then opened a page is not known here.
    return [](const std::string& url) { return SpawnDetached("xdg-open", {url}); };
}
#endif

bool ApplicationServices::IsOpenableUrl(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Bytes from 0x80 up pass, so UTF-8 text is accepted. Read as signed char they would be
    // negative and fail the test.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool ApplicationServices::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        // Logs only the length, as refused text may contain line breaks or other control
        // characters.
        Debug::LogWarning(fmt::format("OpenURL refused: only http and https addresses open ({} characters given)",
                                      url.size()));
        return false;
    }
    if (!_opener) {
        Debug::Log(fmt::format("OpenURL {}: not opened, this run opens no browser", url));
        return false;
    }
    Debug::Log(fmt::format("OpenURL {}", url));
    const bool opened = _opener(std::string(url));
    if (!opened) Debug::LogWarning("OpenURL: no browser could be started");
    return opened;
}

void ApplicationServices::KeepScreenAwake(bool awake) {
    if (_screenAwake == awake) return;
    _screenAwake = awake;
    Debug::Log(awake ? "Application: the screen is to stay awake" : "Application: the screen may sleep");
}

void ApplicationServices::Vibrate(float seconds) {
    // Written as a negated test so that NaN is dropped along with zero and negative lengths.
    if (!(seconds > 0.0f)) return;
    // Makes room before adding, so the queue never exceeds kMaxVibrations.
    if (_vibrations.size() >= kMaxVibrations) _vibrations.erase(_vibrations.begin());
    _vibrations.push_back(seconds);
}

// Hands over the queue and leaves it empty, so each vibration is delivered once.
std::vector<float> ApplicationServices::TakeVibrations() { return std::exchange(_vibrations, {}); }

NetworkReachability ApplicationServices::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // Both flags are needed: an interface can be enabled (IFF_UP) yet not operational
        // (IFF_RUNNING). One match is enough, and whatever its kind it is reported as a local area
        // network. ifa_addr may be null for an interface without an address.
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        if (up && !(a->ifa_flags & IFF_LOOPBACK) && a->ifa_addr) {
            result = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
    }
    freeifaddrs(list);
    return result;
}

bool SpawnDetached(const std::string& program, const std::vector<std::string>& args) {
#ifdef __EMSCRIPTEN__
    (void)program;
    (void)args;
    return false;   // a page starts no programs
#else
    // These pointers borrow from `program` and `args`, which stay alive through the spawn call. By
    // convention the first entry is the program's name, and the list must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH and returns an error number directly, 0 meaning success.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap the child when it ends, without holding up the game.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

namespace {
ApplicationServices* Services() {
    World* world = World::Current();
    return world ? &world->application() : nullptr;
}
} // namespace

void Application::Quit() {
    if (auto* s = Services()) s->Quit();
}
void Application::Fail(int status) {
    if (auto* s = Services()) s->Fail(status);
}
bool Application::OpenURL(std::string_view url) {
    auto* s = Services();
    return s && s->OpenURL(url);
}
NetworkReachability Application::internetReachability() {
    auto* s = Services();
    return s ? s->internetReachability() : NetworkReachability::NotReachable;
}
void Application::StartActivityIndicator() {
    if (auto* s = Services()) s->StartActivityIndicator();
}
void Application::StopActivityIndicator() {
    if (auto* s = Services()) s->StopActivityIndicator();
}
bool Application::isPaused() {
    auto* s = Services();
    return s && s->paused();
}

void Application::KeepScreenAwake(bool awake) {
    if (auto* s = Services()) s->KeepScreenAwake(awake);
}
void Application::Vibrate(float seconds) {
    if (auto* s = Services()) s->Vibrate(seconds);
}

} // namespace Engine
