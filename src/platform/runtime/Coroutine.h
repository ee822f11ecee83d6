#pragma once
// Timed sequences: C++20 coroutines run by the world on the main thread.
//
//   Coroutine Countdown() {
//       while (seconds > 0) { co_await WaitForSeconds(1); --seconds; }
//   }
//   StartCoroutine(Countdown(), "Countdown");
//
// A sequence runs at once up to its first wait, then resumes after Update in the frame its wait
// ends. It ends when it returns, when it is stopped (by name or handle), or when its component is
// destroyed or its object deactivated. `co_await` on another Coroutine runs it as a nested step.

#include "platform/runtime/StdCoroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

struct Sequence;

class Coroutine {
public:
    struct promise_type {
        Sequence* sequence = nullptr;
        std::coroutine_handle<> continuation;   // the routine that awaits this one, if nested

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle handle) : _handle(handle) {}
    Coroutine(Coroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { Release(); }

    bool valid() const { return static_cast<bool>(_handle); }
    bool done() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }

    // Awaiting a Coroutine from inside another runs it as a nested step.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    void Release() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Waits `seconds` of scaled game time (stops while the time scale is 0). Always at least one frame.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits `seconds` of unscaled time (keeps running while the game is paused).
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Identifies a running sequence for StopCoroutine; 0 is none.
struct CoroutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace Engine
