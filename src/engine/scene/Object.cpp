/*
 * Keeps the scene tree: who owns whom, which objects are active, and where each one stands in the
 * world. Ownership moves as a unique_ptr between a parent's child list and the world's roots,
 * while the parent pointer is a plain back link. Activity is pushed down the tree at once and runs
 * component hooks on the way. World matrices work the other way round: a change only marks the
 * subtree dirty, and the matrix is rebuilt from the parents when it is next read.
 */
#include "engine/scene/Object.h"

#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Builds the turned and scaled x and y axes. With 90 degrees and a scale of (2, 3), the x axis
// becomes (0, 2) and the y axis (-3, 0). The z scale has no part in it.
Affine LocalMatrix(Vec3 position, float degrees, Vec3 scale)
{
    const float radians = glm::radians(degrees);
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
}

} // namespace

Object::Object(std::string name) : m_name(std::move(name))
{
    m_id = HandleTable::Acquire(this);
}

Object::~Object()
{
    HandleTable::Release(m_id);
}

Object& Object::Create(std::string name, Object* parent)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Object> created(new Object(std::move(name)));
    Object& object = *created;
    if (parent) {
        parent->AdoptChild(std::move(created));
        object.UpdateActiveInHierarchy(parent->m_activeInHierarchy);
    } else {
        World::Current().AddRoot(std::move(created));
        object.UpdateActiveInHierarchy(true);
    }
    return object;
}

Component& Object::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    // Owner, id and registration are in place before OnCreate, so the hook can already use them.
    attached.m_owner = this;
    attached.m_id = HandleTable::Acquire(&attached);
    m_components.push_back(std::move(component));
    World::Current().Register(attached);
    if (m_activeInHierarchy) {
        // Set before the hook, so that OnCreate is not run again if the hook switches the object
        // off and on.
        attached.m_created = true;
        attached.OnCreate();
        attached.UpdateLive();
    }
    return attached;
}

void Object::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive)
{
    const bool active = parentActive && m_activeSelf;
    // Children depend on this object only through this value, so when it stays the same the
    // subtree needs no visit.
    if (active == m_activeInHierarchy)
        return;
    m_activeInHierarchy = active;
    // A hook may add components or children; those added are handled by their own creation.
    const size_t componentCount = m_components.size();
    // Walked by index because a hook that adds a component may move the vector's storage.
    for (size_t index = 0; index < componentCount && index < m_components.size(); ++index) {
        Component& component = *m_components[index];
        if (active && !component.m_created) {
            component.m_created = true;
            component.OnCreate();
        }
        // Routines stop even on a disabled component. As the object already counts as inactive,
        // OnDisabled cannot start new ones.
        if (!active)
            RoutineScheduler::StopAll(&component);
        component.UpdateLive();
    }
    // Passes on the member, not the local value, because a hook above may have changed the
    // activity again.
    for (size_t index = 0; index < m_children.size(); ++index)
        m_children[index]->UpdateActiveInHierarchy(m_activeInHierarchy);
}

void Object::AdoptChild(std::unique_ptr<Object> child)
{
    child->m_parent = this;
    child->MarkTransformDirty();
    m_children.push_back(std::move(child));
}

// Hands ownership to the caller; dropping the result destroys the object and its subtree.
std::unique_ptr<Object> Object::DetachFromParent()
{
    if (!m_parent)
        return World::Current().TakeRoot(*this);
    auto& siblings = m_parent->m_children;
    const auto found = std::ranges::find_if(siblings, [this](const auto& child) { return child.get() == this; });
    // Moved out before the erase, which would otherwise destroy the object.
    std::unique_ptr<Object> self = std::move(*found);
    siblings.erase(found);
    m_parent = nullptr;
    return self;
}

void Object::SetParent(Object* parent, bool keepWorldPosition)
{
    // Moving an object below itself or one of its descendants would make a loop in the tree, so
    // such a call does nothing.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this)))
        return;
    // Read while the old parent is still linked, since all three are worked out through the parent
    // chain.
    const Affine world = WorldMatrix();
    const float worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    std::unique_ptr<Object> self = DetachFromParent();
    if (parent)
        parent->AdoptChild(std::move(self));
    else
        World::Current().AddRoot(std::move(self));

    // Solves for the local values that give the old world ones. For world x 10 and scale 1, under
    // an unturned parent at x 4 with scale 2, the local x is (10 - 4) / 2 = 3 and the local x
    // scale 0.5. Without the flag the local values stay, and the object moves with its new parent.
    if (keepWorldPosition) {
        const Affine parentInverse = m_parent ? m_parent->WorldMatrix().Inverse() : Affine();
        m_localPosition = parentInverse * world.origin;
        m_localRotation = worldRotation - (m_parent ? m_parent->Rotation() : 0.0f);
        const Vec3 parentScale = m_parent ? m_parent->LossyScale() : Vec3(1);
        m_localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                        parentScale.y != 0 ? worldScale.y / parentScale.y : 0, worldScale.z};
    }
    // The local fields were written without their setters, so the cached matrix has to be marked
    // here.
    MarkTransformDirty();
    UpdateActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

int Object::SiblingIndex() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    const auto found = std::ranges::find_if(siblings, [this](const auto& child) { return child.get() == this; });
    return static_cast<int>(found - siblings.begin());
}

// The index is the place after the move, and one out of range means the last. Moving A to 2 in A,
// B, C, D first leaves B, C, D, then gives B, C, A, D.
void Object::SetSiblingIndex(int index)
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = index < 0 || index > last ? last : index;
    const int current = SiblingIndex();
    if (current == target)
        return;
    std::unique_ptr<Object> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + target, std::move(self));
}

bool Object::IsChildOf(const Object& ancestor) const
{
    for (const Object* object = m_parent; object; object = object->m_parent) {
        if (object == &ancestor)
            return true;
    }
    return false;
}

Object* Object::Root()
{
    Object* object = this;
    while (object->m_parent)
        object = object->m_parent;
    return object;
}

// Follows the first child with a matching name and does not go back to try a later sibling of the
// same name.
Object* Object::Find(std::string_view path) const
{
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& child : m_children) {
        if (child->m_name == first)
            return slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
    }
    return nullptr;
}

void Object::MarkTransformDirty()
{
    // A dirty object has no clean descendants, because reading a child's matrix first cleans all
    // its parents. So the walk can stop here.
    if (m_worldDirty)
        return;
    m_worldDirty = true;
    for (const auto& child : m_children)
        child->MarkTransformDirty();
}

const Affine& Object::WorldMatrix() const
{
    if (m_worldDirty) {
        const Affine local = LocalMatrix(m_localPosition, m_localRotation, m_localScale);
        m_worldMatrix = m_parent ? m_parent->WorldMatrix() * local : local;
        m_worldDirty = false;
    }
    return m_worldMatrix;
}

void Object::SetLocalPosition(Vec3 position)
{
    m_localPosition = position;
    MarkTransformDirty();
}

void Object::SetLocalRotation(float degrees)
{
    m_localRotation = degrees;
    MarkTransformDirty();
}

void Object::SetLocalScale(Vec3 scale)
{
    m_localScale = scale;
    MarkTransformDirty();
}

void Object::SetPosition(Vec3 position)
{
    SetLocalPosition(m_parent ? m_parent->WorldMatrix().Inverse() * position : position);
}

// Adds up the degrees along the parent chain without wrapping them, so 300 below 100 reads as 400.
float Object::Rotation() const
{
    return m_localRotation + (m_parent ? m_parent->Rotation() : 0.0f);
}

void Object::SetRotation(float degrees)
{
    SetLocalRotation(degrees - (m_parent ? m_parent->Rotation() : 0.0f));
}

Vec3 Object::LossyScale() const
{
    const Vec3 parentScale = m_parent ? m_parent->LossyScale() : Vec3(1);
    return parentScale * m_localScale;
}

void Object::Destroy()
{
    if (m_destroying)
        return;
    // Set before queueing, so repeated calls queue the object once.
    m_destroying = true;
    World::Current().QueueDestroy(*this);
}

} // namespace Engine
