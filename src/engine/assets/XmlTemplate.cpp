/*
 * Makes live objects from a compiled template in two passes. The first creates the objects in
 * order, adds their components and lets each component's Bind call an InstanceBinder, which sets
 * plain values at once and notes refs, events and handlers in an InstanceState. The second ties
 * those notes together, when every object and handler they may point to exists. The root is held
 * inactive until both passes are done.
 */
#include "engine/assets/XmlTemplate.h"

#include "engine/assets/CompiledTemplate.h"
#include "engine/scene/Object.h"

#include <cstdio>

namespace Engine {

namespace {

using Detail::CompiledComponent;

// field points into a component, so the component must not move before the tie is made. target
// indexes objects for a ref and handlers for an event, and ops is the matching RefOps or CallOps
// table.
struct PendingTie {
    const void* ops;
    void* field;
    int target;
    size_t index = SIZE_MAX; // the entry of a list
};

struct CallBox {
    const Detail::CallOps* ops = nullptr;
    void* call = nullptr;
};

// What one instantiation gathers while its components bind, to be tied once all of them exist.
struct InstanceState {
    std::vector<Object*> objects;
    std::vector<PendingTie> refs;
    std::vector<PendingTie> events;
    std::vector<CallBox> handlers;

    // Frees the calls that BindHandler made, also when an exception ends the instantiation early.
    // Slots that no handler filled are skipped.
    ~InstanceState()
    {
        for (const CallBox& box : handlers) {
            if (box.call)
                box.ops->destroy(box.call);
        }
    }
};

// Finds the entry of a call: the same position as on the prototype, unless Bind took another path this time.
template <class Entry>
const Entry* Match(const std::vector<Entry>& entries, size_t& next, std::string_view name)
{
    // With entries a, b, c and a Bind that skips b, the call for c arrives at position 1, finds b
    // there and falls back to the search by name. The position advances either way. Where a name
    // occurs twice, the direct match keeps the two apart, while the search gives the last one.
    const Entry* found = nullptr;
    if (next < entries.size() && Detail::EntryName(entries[next]) == name) {
        found = &entries[next];
    } else {
        for (const Entry& entry : entries) {
            if (Detail::EntryName(entry) == name)
                found = &entry;
        }
    }
    ++next;
    return found;
}

class InstanceBinder final : public Binder {
public:
    InstanceBinder(Component& component, const CompiledComponent& data, InstanceState& state)
        : Binder(component), m_data(data), m_state(state)
    {
    }

private:
    void BindField(std::string_view name, const Detail::ValueOps& ops, void* field) override
    {
        const Detail::StoredValue* stored = Match(m_data.fields, m_nextField, name);
        // The value is untyped, so the same ops table is the proof that it has the field's type.
        // On a mismatch, or without a stored value, the field keeps what it had.
        if (stored && stored->Value() && &stored->Ops() == &ops)
            ops.assign(field, stored->Value());
    }

    void BindRef(std::string_view name, const Detail::RefOps& ops, void* field, bool /*required*/) override
    {
        const Detail::CompiledRef* ref = Match(m_data.refs, m_nextRef, name);
        if (!ref)
            return;
        // A table without resize belongs to a single ref, which uses only the first target. A
        // negative target means that nothing is tied.
        if (!ops.resize) {
            if (!ref->targets.empty() && ref->targets[0] >= 0)
                m_state.refs.push_back({&ops, field, ref->targets[0]});
            return;
        }
        // The list gets its full length now, so the later ties can go by index. Targets 4, -1, 7
        // give three entries, of which 0 and 2 are tied.
        ops.resize(field, ref->targets.size());
        for (size_t index = 0; index < ref->targets.size(); ++index) {
            if (ref->targets[index] >= 0)
                m_state.refs.push_back({&ops, field, ref->targets[index], index});
        }
    }

    void BindHandler(std::string_view name, const Detail::CallOps& ops, const void* source,
                     void* (*make)(const void* source)) override
    {
        const auto* handler = Match(m_data.handlers, m_nextHandler, name);
        // The first handler to reach a slot keeps it; overwriting the slot would lose a call that
        // the state has to destroy.
        if (handler && handler->second >= 0 && !m_state.handlers[handler->second].call)
            m_state.handlers[handler->second] = {&ops, make(source)};
    }

    void BindEvent(std::string_view name, const Detail::CallOps& ops, void* field) override
    {
        const auto* event = Match(m_data.events, m_nextEvent, name);
        if (event && event->second >= 0)
            m_state.events.push_back({&ops, field, event->second});
    }

    const CompiledComponent& m_data;
    InstanceState& m_state;
    size_t m_nextField = 0;
    size_t m_nextRef = 0;
    size_t m_nextHandler = 0;
    size_t m_nextEvent = 0;
};

} // namespace

XmlTemplate::XmlTemplate(std::string name, std::string file) : Template(std::move(name)), m_file(std::move(file)) {}

// Defaulted here, where CompiledTemplate is a complete type, as the unique_ptr needs to delete it.
XmlTemplate::~XmlTemplate() = default;

size_t XmlTemplate::ObjectCount() const
{
    return m_compiled ? m_compiled->objects.size() : 0;
}

Object& XmlTemplate::Instantiate(Object* parent) const
{
    Object& root = Object::Create(Name(), parent);
    root.SetActive(false);
    if (!m_compiled) {
        std::fprintf(stderr, "%s: the template %s is broken and was made empty\n", m_file.c_str(), Name().c_str());
        return root;
    }

    const Detail::CompiledTemplate& compiled = *m_compiled;
    InstanceState state;
    state.objects.resize(compiled.objects.size());
    state.handlers.resize(compiled.handlerSlots);
    for (size_t index = 0; index < compiled.objects.size(); ++index) {
        const Detail::CompiledObject& data = compiled.objects[index];
        // A parent must come before its children in the compiled list, since its pointer is read
        // from the entries already filled.
        Object& object = index == 0 ? root : Object::Create(data.name, state.objects[data.parent]);
        state.objects[index] = &object;
        // The root's own flag waits until the end; applying it here could activate the instance
        // before its refs and events are tied.
        if (index > 0 && !data.active)
            object.SetActive(false);
        object.SetLocalPosition(data.position);
        object.SetLocalRotation(data.rotation);
        object.SetLocalScale(data.scale);
        for (const int componentIndex : data.components) {
            const CompiledComponent& componentData = compiled.components[componentIndex];
            Component& component = componentData.type->add(object);
            if (!componentData.enabled)
                component.SetEnabled(false);
            InstanceBinder binder(component, componentData, state);
            component.Bind(binder);
        }
    }

    for (const PendingTie& ref : state.refs) {
        const auto& ops = *static_cast<const Detail::RefOps*>(ref.ops);
        // SIZE_MAX marks a single ref; any other index is a place in a list sized by BindRef.
        if (ref.index == SIZE_MAX)
            ops.assign(ref.field, *state.objects[ref.target]);
        else
            ops.assignAt(ref.field, ref.index, *state.objects[ref.target]);
    }
    for (const PendingTie& event : state.events) {
        const CallBox& handler = state.handlers[event.target];
        // Equal ops tables mean that the handler and the event take the same kind of call. An
        // event whose slot stayed empty is left as it was.
        if (handler.call && handler.ops == event.ops)
            handler.ops->assign(event.field, handler.call);
    }

    root.SetActive(compiled.objects[0].active);
    return root;
}

} // namespace Engine
