#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for before it is resumed.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
};

// A timed routine: a coroutine that the scheduler resumes once what it awaits is due.
//   engine::Routine Blink() { for (;;) { Toggle(); co_await engine::WaitSeconds{0.5f}; } }
//   StartRoutine(Blink());
// It runs synchronously up to its first co_await when started; it is resumed in the frame's
// routine phase, never in the frame in which it suspended.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    void resume() { h_.resume(); }
    const RoutineWait& wait() const { return h_.promise().wait; }

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitAwaiter {
    NextFrame() : WaitAwaiter{{RoutineWait::Kind::NextFrame, 0, {}}} {}
};
// Seconds of game time (scaled; stands still at time scale 0).
struct WaitSeconds : detail::WaitAwaiter {
    explicit WaitSeconds(double s) : WaitAwaiter{{RoutineWait::Kind::GameSeconds, s, {}}} {}
};
// Seconds of real time (unaffected by the time scale).
struct WaitRealSeconds : detail::WaitAwaiter {
    explicit WaitRealSeconds(double s) : WaitAwaiter{{RoutineWait::Kind::RealSeconds, s, {}}} {}
};
// Checked once per frame until it returns true.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> p) : WaitAwaiter{{RoutineWait::Kind::Until, 0, std::move(p)}} {}
};

}  // namespace engine
