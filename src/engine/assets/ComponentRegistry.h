#pragma once

// The component types that templates may name. A type registers itself from its own source file with a static
// registrar, which is kept because our libraries are linked whole:
//
//     const bool REGISTERED = RegisterNode<Button>("Button");
//
// A *component* type named in a template adds the component to the enclosing object; a *node* type makes a child
// object that carries it, as widgets do. Templates make every registered type with its default constructor, and call
// its Bind once on a prototype that never joins the scene, so a constructor and Bind must not reach the world.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

enum class ComponentKind {
    Component,
    Node,
};

struct ComponentType {
    std::string name;
    ComponentKind kind = ComponentKind::Component;
    const std::type_info* type = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;
    Component& (*add)(Object& object) = nullptr;
};

class ComponentRegistry {
public:
    // False, and the first registration stays, when the name is taken.
    static bool Register(ComponentType type);
    static const ComponentType* Find(std::string_view name);
    // The names that were registered twice, for the start-up check.
    static const std::vector<std::string>& Conflicts();
};

template <class T>
bool RegisterComponent(std::string_view name, ComponentKind kind = ComponentKind::Component)
{
    static_assert(std::is_base_of_v<Component, T>, "only components are registered");
    return ComponentRegistry::Register({
        std::string(name),
        kind,
        &typeid(T),
        []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
        [](Object& object) -> Component& { return object.AddComponent<T>(); },
    });
}

template <class T>
bool RegisterNode(std::string_view name)
{
    return RegisterComponent<T>(name, ComponentKind::Node);
}

} // namespace Engine
