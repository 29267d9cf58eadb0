#pragma once

// A scene object: a named node of the scene tree with a transform, owning its children and its components. Objects
// are made with `Object::Create` (or from a template), live in the world's tree, and are destroyed at the end of the
// frame in which `Destroy` was called. Anything that keeps an object for later holds a `Handle<Object>`.

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class World;

class Object {
public:
    // A new object, active, at the origin of its parent (or of the world, as a root of the current scene).
    static Object& Create(std::string name, Object* parent = nullptr);

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    SlotId Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // Hierarchy. A child's order among its siblings is its drawing and touch order on the canvas.
    Object* Parent() const { return m_parent; }
    void SetParent(Object* parent, bool keepWorldPosition = true);
    size_t ChildCount() const { return m_children.size(); }
    Object& Child(size_t index) const { return *m_children[index]; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Object& ancestor) const;
    Object* Root();
    // A direct child by name, or a path of names below this object ("Body/Eyes").
    Object* Find(std::string_view path) const;

    // Activation. An object is active in the hierarchy when it and all its parents are active.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // Components, which the object owns. The new component's OnCreate runs at once when the object is active,
    // otherwise when it first becomes active; OnEnabled follows.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    std::span<const std::unique_ptr<Component>> Components() const { return m_components; }

    // The transform: a position with depth (a smaller z is nearer the viewer), a turn about the z axis in degrees
    // and a scale, each relative to the parent.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 position);
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale, scale, scale)); }

    Vec3 Position() const { return WorldMatrix().origin; }
    void SetPosition(Vec3 position);
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LossyScale() const;
    const Affine& WorldMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix() * local; }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse() * world; }

    // Lifetime. A destroyed object keeps working until the end of the frame, then it and its subtree are gone.
    void Destroy();
    bool IsDestroying() const { return m_destroying; }
    // A root object that stays when the next scene is loaded.
    void KeepAcrossScenes() { m_keepAcrossScenes = true; }
    bool KeepsAcrossScenes() const { return m_keepAcrossScenes; }

private:
    friend class World;
    friend class Component;

    explicit Object(std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void CreatePendingComponents();
    void MarkTransformDirty();
    std::unique_ptr<Object> DetachFromParent();
    void AdoptChild(std::unique_ptr<Object> child);

    template <class T>
    T* FindInChildren(bool includeInactive) const;

    SlotId m_id;
    std::string m_name;
    Object* m_parent = nullptr;
    std::vector<std::unique_ptr<Object>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;

    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroying = false;
    bool m_keepAcrossScenes = false;

    Vec3 m_localPosition{0};
    float m_localRotation = 0;
    Vec3 m_localScale{1};
    mutable Affine m_worldMatrix;
    mutable bool m_worldDirty = true;
};

} // namespace Engine

#include "engine/scene/Component.h"

namespace Engine {

template <class T, class... Args>
T& Object::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "only components are added to objects");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Object::GetComponent() const
{
    for (const auto& component : m_components) {
        if (auto* found = dynamic_cast<T*>(component.get()))
            return found;
    }
    return nullptr;
}

template <class T>
T* Object::FindInChildren(bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy)
        return nullptr;
    if (T* found = GetComponent<T>())
        return found;
    for (const auto& child : m_children) {
        if (T* found = child->FindInChildren<T>(includeInactive))
            return found;
    }
    return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const
{
    return FindInChildren<T>(includeInactive);
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& found, bool includeInactive) const
{
    if (!includeInactive && !m_activeInHierarchy)
        return;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get()))
            found.push_back(typed);
    }
    for (const auto& child : m_children)
        child->GetComponentsInChildren(found, includeInactive);
}

template <class T>
T* Object::GetComponentInParent() const
{
    for (const Object* object = this; object; object = object->m_parent) {
        if (T* found = object->GetComponent<T>())
            return found;
    }
    return nullptr;
}

} // namespace Engine
