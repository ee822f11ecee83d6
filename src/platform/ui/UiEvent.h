#pragma once
// A widget's event (a click, a new slider value): a list of handlers called in the order they were
// added. A handler is either a function or a component's named receiver (the `btn_...` handlers of
// the scenes), called through InvokeReceiver with the event's value. An event without a value (a
// click) can give its receiver a value fixed when it is bound: the level buttons of one screen all
// call `btnSelectLevel`, each with its own number. A bound component that has been destroyed is
// skipped; one that has no such receiver gets a log line.

#include "platform/runtime/Component.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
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
        _entries.push_back({++_nextId, std::move(listener), {}, {}, {}});
        return _nextId;
    }
    Id AddHandler(Ref<Component> target, std::string receiver) {
        _entries.push_back({++_nextId, {}, std::move(target), std::move(receiver), {}});
        return _nextId;
    }
    // A receiver called with `argument` on every click.
    Id AddHandler(Ref<Component> target, std::string receiver, MessageArg argument)
        requires(sizeof...(Args) == 0)
    {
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
            if constexpr (sizeof...(Args) == 1) arg = MessageArg(args...);
            if (!target->InvokeReceiver(e.receiver, arg))
                Debug::LogWarning(fmt::format("UI handler '{}' is not a receiver of '{}' (or does not take this value)",
                                              e.receiver, target->gameObject().name()));
        }
    }

private:
    struct Entry {
        Id id;
        Listener call;
        Ref<Component> target;
        std::string receiver;
        MessageArg argument;   // what an event without a value passes to the receiver
    };
    std::vector<Entry> _entries;
    Id _nextId = 0;
};

} // namespace Engine
