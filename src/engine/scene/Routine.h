#pragma once

// Routines are the coroutines that animations and turn steps are written as: a member function of a component that
// returns `Routine` and waits with `co_await Seconds(0.5f)`, `co_await NextFrame()`, `co_await EndOfFrame()`,
// `co_await FixedStep()`, `co_await RealSeconds(1)`, `co_await Until(condition)`, `co_await While(condition)`, on
// another routine it starts (`co_await Falling()`), or on one started elsewhere (`co_await running`).
//
// A routine runs its first step inside the call that makes it. It is owned by the component that starts it, which
// keeps it until it ends, is stopped, or the object is deactivated or destroyed. A routine that stops itself runs on
// to its next wait.
//
// GCC 12 destroys the temporaries of a `co_await` expression twice. Every wait here is therefore trivially
// destructible, a condition must be a callable that is too (a lambda capturing `this` or plain values, never one
// that captures a string or a container by value), and a routine awaited as a temporary gives its frame to the
// awaiting routine before the temporary dies.

#include <coroutine>
#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

namespace Engine {

class Component;
class RoutineScheduler;

struct Seconds {
    float duration = 0;
};
struct RealSeconds {
    float duration = 0;
};
struct NextFrame {};
struct EndOfFrame {};
struct FixedStep {};

template <class F>
struct ConditionWait {
    F condition;
    bool expected;
};

// Resumes in the first frame in which the condition holds (tested after the components' OnFrame).
template <class F>
ConditionWait<F> Until(F condition)
{
    return {condition, true};
}

// Resumes in the first frame in which the condition no longer holds.
template <class F>
ConditionWait<F> While(F condition)
{
    return {condition, false};
}

// A started routine, as its owner's StartRoutine returns it. Reads as not running once it has ended or stopped.
class RoutineRef {
public:
    RoutineRef() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    uint32_t Serial() const { return m_serial; }
    bool operator==(const RoutineRef&) const = default;

private:
    friend class RoutineScheduler;
    explicit RoutineRef(uint32_t serial) : m_serial(serial) {}
    uint32_t m_serial = 0;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait : uint8_t { None, Scaled, Real, Frame, EndOfFrame, FixedStep, Condition, Child, Other };

    struct promise_type {
        static constexpr size_t CONDITION_SIZE = 48;

        Wait wait = Wait::None;
        bool running = true;
        double wakeTime = 0;
        uint64_t frame = 0;
        Handle child;
        std::coroutine_handle<> parent;
        RoutineRef other;
        bool (*test)(const void*) = nullptr;
        alignas(std::max_align_t) unsigned char condition[CONDITION_SIZE];

        ~promise_type()
        {
            if (child)
                child.destroy();
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct Continue {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept
                {
                    promise_type& promise = self.promise();
                    promise.running = false;
                    return promise.parent ? promise.parent : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Continue{};
        }
        void return_void() {}
        void unhandled_exception();

        // Every wait becomes this one awaiter, which only points at the promise.
        struct Suspend {
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept { promise->running = false; }
            void await_resume() const noexcept
            {
                promise->running = true;
                promise->wait = Wait::None;
            }
        };

        Suspend await_transform(Seconds wait);
        Suspend await_transform(RealSeconds wait);
        Suspend await_transform(NextFrame wait);
        Suspend await_transform(EndOfFrame wait);
        Suspend await_transform(FixedStep wait);
        Suspend await_transform(RoutineRef other);

        template <class F>
        Suspend await_transform(ConditionWait<F> wait)
        {
            static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                          "a routine's condition may capture only `this`, pointers and plain values");
            static_assert(sizeof(ConditionWait<F>) <= CONDITION_SIZE, "the condition captures too much");
            new (condition) ConditionWait<F>(wait);
            test = [](const void* stored) {
                const auto& typed = *static_cast<const ConditionWait<F>*>(stored);
                return static_cast<bool>(typed.condition()) == typed.expected;
            };
            return Begin(Wait::Condition);
        }

        // A routine started by this one: the awaiting routine takes its frame and resumes when it ends. One that
        // ended in its first step is not waited for.
        struct AwaitChild {
            promise_type* promise;
            bool await_ready() const noexcept { return !promise->child; }
            void await_suspend(Handle) const noexcept { promise->running = false; }
            void await_resume() const noexcept
            {
                promise->running = true;
                promise->wait = Wait::None;
                if (promise->child) {
                    promise->child.destroy();
                    promise->child = {};
                }
            }
        };
        AwaitChild await_transform(Routine&& routine);

    private:
        Suspend Begin(Wait kind);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(other.m_handle) { other.m_handle = {}; }
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Release();
            m_handle = other.m_handle;
            other.m_handle = {};
        }
        return *this;
    }
    ~Routine() { Release(); }

    bool Done() const { return !m_handle || m_handle.done(); }

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Take()
    {
        Handle handle = m_handle;
        m_handle = {};
        return handle;
    }
    // Left empty after it has run, so that a second destruction of the same temporary is harmless.
    void Release()
    {
        if (m_handle) {
            Handle handle = m_handle;
            m_handle = {};
            handle.destroy();
        }
    }

    Handle m_handle;
};

// Keeps every started routine with its owner and resumes each when its wait is over. The world calls the phases.
class RoutineScheduler {
public:
    static RoutineRef Start(Component* owner, std::string_view name, Routine routine);
    static void Stop(RoutineRef routine);
    static void StopNamed(const Component* owner, std::string_view name);
    static void StopAll(const Component* owner);
    static bool IsRunning(RoutineRef routine);
    static bool IsRunning(const Component* owner, std::string_view name);

    static void ResumeFrame();
    static void ResumeFixedStep();
    static void ResumeEndOfFrame();
    static size_t Count();
    static void Clear();
};

} // namespace Engine
