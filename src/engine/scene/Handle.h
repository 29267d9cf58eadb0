#pragma once

// Weak, generation-checked references to scene objects and components. Only a parent owns its children and an
// object its components; everything else holds a handle, which reads as empty once its target is gone, even when
// the memory has been given to something new.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;
class Component;

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live target

    bool operator==(const SlotId&) const = default;
};

// The table behind every handle. Targets take a slot when they are made and give it back when they die.
class HandleTable {
public:
    static SlotId Acquire(void* target);
    static void Release(SlotId id);
    static void* Find(SlotId id)
    {
        if (id.generation == 0 || id.index >= s_slots.size())
            return nullptr;
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    static size_t LiveCount() { return s_slots.size() - s_free.size(); }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 0;
    };
    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_free;
};

// A handle to an object or a component of type T (or a base of it).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target); // NOLINT(google-explicit-constructor): a pointer converts to a handle where one is stored
    Handle(T& target) : Handle(&target) {}

    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : m_id(other.Id()) {}

    T* Get() const;
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return m_id == other.m_id; }
    bool operator==(const T* other) const { return Get() == other; }

    SlotId Id() const { return m_id; }
    void Reset() { m_id = {}; }

private:
    SlotId m_id;
};

template <class T>
Handle<T>::Handle(T* target)
{
    if (target)
        m_id = target->Id();
}

// Components and objects sit in the table as pointers to their base, so the lookup goes through it.
template <class T>
T* Handle<T>::Get() const
{
    using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, Object>;
    return static_cast<T*>(static_cast<Base*>(HandleTable::Find(m_id)));
}

} // namespace Engine
