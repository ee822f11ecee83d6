#pragma once
// A widget's event (a click, a new slider value): a list of handlers called in the order they were
// added. A handler is either a function or a component's named receiver (the `btn_...` handlers of
// the scenes), called through InvokeReceiver with the event's value, or with the argument bound to
// it when it was added (`onClick.AddHandler(menu, "btnSelectLevel", 5)`: each level's button passes
// its own number). A bound component that has been destroyed is skipped; one that has no such
// receiver gets a log line. Handlers() lists the receivers bound by name, so tools can tell buttons
// apart by what they do.

#include "platform/runtime/Component.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Ref.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event carries at most one value");

public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id AddListener(Listener listener) {
        _entries.push_back({++_nextId, std::move(listener), {}, {}});
        return _nextId;
    }
    Id AddHandler(Ref<Component> target, std::string receiver) {
        _entries.push_back({++_nextId, {}, std::move(target), std::move(receiver), {}});
        return _nextId;
    }
    // The receiver gets `argument` in place of the event's value.
    Id AddHandler(Ref<Component> target, std::string receiver, MessageArg argument) {
        _entries.push_back({++_nextId, {}, std::move(target), std::move(receiver), std::move(argument)});
        return _nextId;
    }
    void RemoveListener(Id id) {
        std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveHandler(const Component* target, std::string_view receiver) {
        std::erase_if(_entries, [&](const Entry& e) { return !e.call && e.target == target && e.receiver == receiver; });
    }
    void RemoveAllListeners() { _entries.clear(); }
    size_t listenerCount() const { return _entries.size(); }

    struct BoundHandler {
        Component* target;     // nullptr once destroyed
        std::string receiver;
        MessageArg argument;   // empty: the event's own value
    };
    // The named receivers, in call order (functions added with AddListener are not listed).
    std::vector<BoundHandler> Handlers() const {
        std::vector<BoundHandler> list;
        for (const Entry& e : _entries)
            if (!e.call) list.push_back({e.target.get(), e.receiver, e.argument});
        return list;
    }

    void Invoke(Args... args) {
        // A copy: a handler may add or remove handlers while the event runs.
        const std::vector<Entry> entries = _entries;
        for (const Entry& e : entries) {
            if (e.call) {
                e.call(args...);
                continue;
            }
            Component* target = e.target.get();
            if (!target) continue;
            MessageArg arg = e.argument;
            if constexpr (sizeof...(Args) == 1)
                if (!arg.has_value()) arg = MessageArg(args...);
            if (!target->InvokeReceiver(e.receiver, arg))
                Debug::LogWarning(fmt::format("UI handler '{}' is not a receiver of '{}' (or does not take this value)",
                                              e.receiver, target->name()));
        }
    }

private:
    struct Entry {
        Id id;
        Listener call;
        Ref<Component> target;
        std::string receiver;
        MessageArg argument;
    };
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

} // namespace Engine
