#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine::Core {
class Component;
}

namespace Engine::Routines {

class Routine;
struct RoutineEntry;

// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, Seconds, RealSeconds, Condition, Routine };

struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
struct Seconds {
    float seconds;
};
struct RealSeconds {
    float seconds;
};
struct Until {
    std::function<bool()> condition;
};

// Handle of a started routine; empty handles are never running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    void Stop() const;
    std::uint64_t Id() const { return id; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Scheduler;
    explicit RoutineHandle(std::uint64_t id_) : id(id_) {}
    std::uint64_t id = 0;
};

// A frame routine written as a C++20 coroutine:
//   Routine Blink() { co_await Seconds{0.5f}; ...; co_await NextFrame{}; }
// Awaiting another Routine runs it in place and resumes when it ends;
// awaiting a RoutineHandle waits for a routine started elsewhere.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* self;
            WaitKind kind;
            double value;
            std::function<bool()> condition;
            std::uint64_t routineId;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle h);
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(NextFrame) { return {this, WaitKind::NextFrame, 0, {}, 0}; }
        WaitAwaiter await_transform(EndOfFrame) { return {this, WaitKind::EndOfFrame, 0, {}, 0}; }
        WaitAwaiter await_transform(NextFixedStep) { return {this, WaitKind::FixedStep, 0, {}, 0}; }
        WaitAwaiter await_transform(Seconds s) { return {this, WaitKind::Seconds, s.seconds, {}, 0}; }
        WaitAwaiter await_transform(RealSeconds s) { return {this, WaitKind::RealSeconds, s.seconds, {}, 0}; }
        WaitAwaiter await_transform(Until u) { return {this, WaitKind::Condition, 0, std::move(u.condition), 0}; }
        WaitAwaiter await_transform(RoutineHandle h) { return {this, WaitKind::Routine, 0, {}, h.Id()}; }

        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
        ChildAwaiter await_transform(Routine& child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept
    {
        if (this != &o) {
            if (handle) {
                handle.destroy();
            }
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    ~Routine()
    {
        if (handle) {
            handle.destroy();
        }
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;

    explicit operator bool() const { return static_cast<bool>(handle); }

private:
    friend class Scheduler;
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Runs every started routine; resumption points are called by the frame loop.
class Scheduler {
public:
    // Runs the routine's first step at once, before returning. A null owner
    // makes a routine that lives until it ends or is stopped.
    static RoutineHandle Start(Core::Component* owner, Routine routine);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(const Core::Component* owner);
    static bool IsRunning(std::uint64_t id);

    static void ResumeFrame();
    static void ResumeFixedStep();
    static void ResumeEndOfFrame();
    static std::size_t RunningCount();
    static void Reset();
};

} // namespace Engine::Routines
