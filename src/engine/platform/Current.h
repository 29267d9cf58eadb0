#pragma once

// How the program reaches a platform backend: `X::Current()` is the one in use, `X::SetCurrent(...)` replaces it.
// The program sets the real backends at start; a test replaces one with its twin through ScopedCurrent, which puts
// the previous one back. Until anything is set, Current() is the interface's default (`X::MakeDefault()`).

#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Interface>
class CurrentBackend {
public:
    static Interface& Current() { return *Slot(); }

    // Installs `backend` (the default when empty) and hands back the one it replaces.
    static std::unique_ptr<Interface> SetCurrent(std::unique_ptr<Interface> backend)
    {
        if (!backend)
            backend = Interface::MakeDefault();
        std::swap(Slot(), backend);
        return backend;
    }

private:
    static std::unique_ptr<Interface>& Slot()
    {
        static std::unique_ptr<Interface> current = Interface::MakeDefault();
        return current;
    }
};

// Installs a backend for the length of a scope, as tests do: `ScopedCurrent<Clock, VirtualClock> clock;`.
// `ScopedCurrent<Clock>` installs the interface's default.
template <class Interface, class Backend = Interface>
class ScopedCurrent {
public:
    template <class... Args>
    explicit ScopedCurrent(Args&&... args)
    {
        std::unique_ptr<Backend> backend;
        if constexpr (std::is_abstract_v<Backend>)
            backend = Interface::MakeDefault();
        else
            backend = std::make_unique<Backend>(std::forward<Args>(args)...);
        m_backend = backend.get();
        m_previous = Interface::SetCurrent(std::move(backend));
    }
    ~ScopedCurrent() { Interface::SetCurrent(std::move(m_previous)); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    Backend& operator*() const { return *m_backend; }
    Backend* operator->() const { return m_backend; }

private:
    Backend* m_backend = nullptr;
    std::unique_ptr<Interface> m_previous;
};

// The same for the plain values that the program decides at start (folders, settings, locale): `X::Current()` reads
// it, `X::SetCurrent(value)` replaces it and hands back the previous one.
template <class Value>
class CurrentValue {
public:
    static const Value& Current() { return Slot(); }
    static Value SetCurrent(Value value)
    {
        std::swap(Slot(), value);
        return value;
    }

private:
    static Value& Slot()
    {
        static Value current = Value::MakeDefault();
        return current;
    }
};

// Sets a value for the length of a scope: `ScopedValue<Settings> settings(mySettings);`.
template <class Value>
class ScopedValue {
public:
    explicit ScopedValue(Value value) : m_previous(Value::SetCurrent(std::move(value))) {}
    ~ScopedValue() { Value::SetCurrent(std::move(m_previous)); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    Value m_previous;
};

} // namespace Engine
