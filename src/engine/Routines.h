#pragma once
#include "engine/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A waiting routine: a coroutine resumed on the main thread in the frame's routine slot.
//   Routine Blink(Image* img) { while (true) { img->enabled ^= 1; co_await WaitForSeconds(0.5f); } }
//   Routines::Start(owner, Blink(img));
class Routine {
public:
    struct Wait {
        enum class Kind { None, Seconds, Frame, Until } kind = Kind::None;
        double until = 0;           // Seconds: game time to resume at
        std::int64_t frame = 0;     // Frame: frame count to resume at
        std::function<bool()> done; // Until
    };
    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

private:
    friend struct RoutineAccess;
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    Routine::Wait wait;
    bool await_ready() const noexcept { return wait.kind == Routine::Wait::Kind::None; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
} // namespace detail

// Resumes once the game clock has advanced by seconds (at once when seconds <= 0).
detail::WaitAwaiter WaitForSeconds(float seconds);
// Resumes in the next frame's routine slot.
detail::WaitAwaiter NextFrame();
// Resumes in the first routine slot where done() is true (checked from the next frame on).
detail::WaitAwaiter WaitUntil(std::function<bool()> done);

// The routine and poller lists, run once per frame after the updates.
class Routines {
public:
    using Id = std::uint64_t;

    // Runs the routine up to its first wait, then resumes it frame by frame. With an owner it
    // stops (without running further) when the owner is destroyed.
    static Id Start(GameObject* owner, Routine routine, std::string name = "routine");
    static void Stop(Id id);
    static void StopAll(const GameObject* owner);
    static std::size_t count();

    // Platform callbacks (HTTP, store) that need a turn every frame, run before the routines.
    static int AddPoller(std::function<void()> poll);
    static void RemovePoller(int token);

    // Frame driver: the routine slot.
    static void RunFrame();
    static void Clear();
};

} // namespace engine
