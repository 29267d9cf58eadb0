#pragma once

// The outcome of an operation that can fail on outside input or the file system: a value, or an error with its kind
// and text. It cannot be missed: it is [[nodiscard]], and reading the value of a failed result throws
// UncheckedResult, so a caller that never looked fails loudly instead of going on with nothing.

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Engine {

enum class ErrorKind {
    Absent,  // the file or entry is not there
    Io,      // the system could not read or write
    Damaged, // the input is not what it claims to be: bad Base64, a broken stream, a wrong length
};

struct Failure {
    ErrorKind kind = ErrorKind::Damaged;
    std::string message;
};

// Thrown when the value of a failed result is read.
class UncheckedResult : public std::logic_error {
public:
    explicit UncheckedResult(const Failure& error) : std::logic_error("Unchecked failed result: " + error.message) {}
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Result(Failure error) : m_state(std::in_place_index<1>, std::move(error)) {}

    bool Ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return Ok(); }

    const T& Value() const&
    {
        Check();
        return std::get<0>(m_state);
    }
    T& Value() &
    {
        Check();
        return std::get<0>(m_state);
    }
    T Value() &&
    {
        Check();
        return std::move(std::get<0>(m_state));
    }
    const T& operator*() const& { return Value(); }
    const T* operator->() const { return &Value(); }

    T ValueOr(T fallback) const& { return Ok() ? std::get<0>(m_state) : std::move(fallback); }

    // Only for a failed result.
    const Failure& Error() const
    {
        if (Ok())
            throw std::logic_error("Result::Error of a successful result");
        return std::get<1>(m_state);
    }
    ErrorKind Kind() const { return Error().kind; }
    bool Is(ErrorKind kind) const { return !Ok() && Error().kind == kind; }

private:
    void Check() const
    {
        if (!Ok())
            throw UncheckedResult(std::get<1>(m_state));
    }

    std::variant<T, Failure> m_state;
};

// A result without a value.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure error) : m_error(std::move(error)), m_failed(true) {}

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }

    // Throws UncheckedResult when failed: for callers that treat a failure as a bug.
    void Value() const
    {
        if (m_failed)
            throw UncheckedResult(m_error);
    }

    const Failure& Error() const
    {
        if (!m_failed)
            throw std::logic_error("Result::Error of a successful result");
        return m_error;
    }
    ErrorKind Kind() const { return Error().kind; }
    bool Is(ErrorKind kind) const { return m_failed && m_error.kind == kind; }

private:
    Failure m_error;
    bool m_failed = false;
};

inline Failure Fail(ErrorKind kind, std::string message)
{
    return {kind, std::move(message)};
}

} // namespace Engine
