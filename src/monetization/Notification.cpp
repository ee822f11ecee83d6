/*
 * Keeps handlers in a State shared with Subscriptions through weak pointers, so a Subscription may
 * outlive its Notification. Subscribe gives each handler an id, and Reset, active and Raise find
 * it again by that id.
 */
#include "monetization/Notification.h"

#include <algorithm>
#include <utility>

Notification::Subscription::Subscription(Subscription&& other) noexcept
    : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}

Notification::Subscription& Notification::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; without the self-check above, assigning an object to
        // itself would end its own.
        Reset();
        _state = std::move(other._state);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void Notification::Subscription::Reset() {
    if (auto state = _state.lock())
        std::erase_if(state->handlers, [id = _id](const Handler& h) { return h.id == id; });
    _state.reset();
    _id = 0;
}

bool Notification::Subscription::active() const {
    auto state = _state.lock();
    return state && std::any_of(state->handlers.begin(), state->handlers.end(),
                                [id = _id](const Handler& h) { return h.id == id; });
}

Notification::Subscription Notification::Subscribe(std::function<void()> handler) {
    if (!handler) return {};
    // Ids start at 1 and are not reused, so 0 matches no handler.
    const uint64_t id = _state->nextId++;
    _state->handlers.push_back({id, std::move(handler)});
    return Subscription(_state, id);
}

void Notification::Raise() const {
    // Handlers may subscribe or unsubscribe while this runs: walk the ids of the moment, and look
    // each one up again before calling it.
    std::shared_ptr<State> state = _state;
    // With ids 1, 2 and 3, if handler 1 resets 3 and subscribes 4, this call runs 1 and 2, skips 3
    // and leaves 4 for the next Raise.
    std::vector<uint64_t> ids;
    ids.reserve(state->handlers.size());
    for (const Handler& h : state->handlers) ids.push_back(h.id);
    for (uint64_t id : ids) {
        auto it = std::find_if(state->handlers.begin(), state->handlers.end(), [id](const Handler& h) { return h.id == id; });
        if (it == state->handlers.end()) continue;
        std::function<void()> call = it->call;   // the handler may unsubscribe itself
        call();
    }
}
