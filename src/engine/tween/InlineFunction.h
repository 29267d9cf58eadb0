#pragma once

// A callable kept inside the object, never on the heap, for the callbacks of pooled tweens: a lambda that captures
// a few pointers and values (or a whole std::function) fits, and one that does not is a compile error rather than a
// hidden allocation in the middle of a frame.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, size_t CAPACITY = 48>
class InlineFunction;

template <class Result, class... Args, size_t CAPACITY>
class InlineFunction<Result(Args...), CAPACITY> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {} // NOLINT(google-explicit-constructor)

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<Result, F&, Args...>)
        InlineFunction(F&& function) // NOLINT(google-explicit-constructor): a lambda converts where a callback is taken
    {
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= CAPACITY, "the callback captures too much to be kept inline");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        if constexpr (std::is_constructible_v<bool, const Stored&>) {
            if (!static_cast<bool>(function))
                return;
        }
        new (m_storage) Stored(std::forward<F>(function));
        m_call = [](void* storage, Args... args) -> Result {
            return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
        };
        m_manage = [](void* target, void* source) {
            if (source)
                new (target) Stored(std::move(*static_cast<Stored*>(source)));
            else
                static_cast<Stored*>(target)->~Stored();
        };
    }

    InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept
    {
        if (this != &other) {
            Reset();
            MoveFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return m_call != nullptr; }
    Result operator()(Args... args) const { return m_call(m_storage, std::forward<Args>(args)...); }

    void Reset()
    {
        if (m_manage)
            m_manage(m_storage, nullptr);
        m_call = nullptr;
        m_manage = nullptr;
    }

private:
    void MoveFrom(InlineFunction& other)
    {
        if (!other.m_call)
            return;
        other.m_manage(m_storage, other.m_storage);
        m_call = other.m_call;
        m_manage = other.m_manage;
        other.Reset();
    }

    alignas(std::max_align_t) mutable std::byte m_storage[CAPACITY];
    Result (*m_call)(void*, Args...) = nullptr;
    void (*m_manage)(void* target, void* source) = nullptr;
};

} // namespace Engine
