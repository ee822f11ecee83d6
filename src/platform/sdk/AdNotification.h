#pragma once
// One notification of the ad-mediation SDK: handlers registered on the main thread, raised from the
// SDK's own worker thread. Handlers run under the notification's lock, so once Unregister returns no
// handler of that owner is running or will run; a handler must therefore not register or unregister.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class AdNotification {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` is only a key for Unregister.
    void Register(const void* owner, Handler handler) {
        if (!handler) return;
        std::lock_guard lock(_mutex);
        _handlers.emplace_back(owner, std::move(handler));
    }
    void Unregister(const void* owner) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [owner](const auto& h) { return h.first == owner; });
    }
    // Calls every handler, in the order they were registered.
    void Raise(Args... args) const {
        std::lock_guard lock(_mutex);
        for (const auto& h : _handlers) h.second(args...);
    }
    size_t handlerCount() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<const void*, Handler>> _handlers;
};

} // namespace Engine
