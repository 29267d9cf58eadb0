#pragma once

// The description a template file is compiled into: objects in creation order, parents before their children, and
// their components with every value already parsed, every ref tied to an object and every event to a handler slot.
// It holds nothing of the XML, so instantiating costs only the objects and a copy of each value.

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::Detail {

struct CompiledObject {
    std::string name;
    int parent = -1;
    bool active = true;
    Vec3 position{0};
    float rotation = 0;
    Vec3 scale{1};
    std::vector<int> components;
};

// One Field call of Bind, with its value when the template gave one.
class StoredValue {
public:
    StoredValue(std::string name, const ValueOps& ops) : m_name(std::move(name)), m_ops(&ops) {}
    StoredValue(StoredValue&& other) noexcept
        : m_name(std::move(other.m_name)), m_ops(other.m_ops), m_value(std::exchange(other.m_value, nullptr))
    {
    }
    StoredValue& operator=(StoredValue&&) = delete;
    ~StoredValue()
    {
        if (m_value)
            m_ops->destroy(m_value);
    }

    const std::string& Name() const { return m_name; }
    const ValueOps& Ops() const { return *m_ops; }
    const void* Value() const { return m_value; }
    void SetValue(void* value) { m_value = value; }

private:
    std::string m_name;
    const ValueOps* m_ops;
    void* m_value = nullptr;
};

// A ref's target objects: one for a plain ref, one per entry for a list, -1 where it is not tied.
struct CompiledRef {
    std::string name;
    std::vector<int> targets;
};

// Each list has one entry per call of its kind in Bind, in order; -1 is an untied event or an unused handler.
struct CompiledComponent {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<StoredValue> fields;
    std::vector<CompiledRef> refs;
    std::vector<std::pair<std::string, int>> events;   // the handler slot
    std::vector<std::pair<std::string, int>> handlers; // the slot that events read it from
};

struct CompiledTemplate {
    std::vector<CompiledObject> objects;
    std::vector<CompiledComponent> components;
    int handlerSlots = 0;
};

} // namespace Engine::Detail

namespace Engine::Detail {

inline const std::string& EntryName(const StoredValue& value)
{
    return value.Name();
}

inline const std::string& EntryName(const CompiledRef& ref)
{
    return ref.name;
}

inline const std::string& EntryName(const std::pair<std::string, int>& entry)
{
    return entry.first;
}

} // namespace Engine::Detail
