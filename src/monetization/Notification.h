#pragma once
// An argument-less multicast notification: handlers run in the order they subscribed, on the thread
// that raises it (the main thread for every notification of the game). A Subscription ends when it
// is reset or destroyed, so a component subscribes in OnEnable and resets in OnDisable.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Notification {
    struct State;

public:
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { Reset(); }

        void Reset();
        bool active() const;

    private:
        friend class Notification;
        Subscription(std::weak_ptr<State> state, uint64_t id) : _state(std::move(state)), _id(id) {}
        std::weak_ptr<State> _state;
        uint64_t _id = 0;
    };

    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    [[nodiscard]] Subscription Subscribe(std::function<void()> handler);
    // Calls every handler subscribed when the call began and still subscribed when its turn comes.
    void Raise() const;
    size_t subscriberCount() const { return _state->handlers.size(); }

private:
    struct Handler {
        uint64_t id;
        std::function<void()> call;
    };
    struct State {
        std::vector<Handler> handlers;
        uint64_t nextId = 1;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};
