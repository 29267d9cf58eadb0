#pragma once

// The base of everything that lives on a scene object: the lifecycle hooks that the world calls, the routines and
// timed calls that the component owns, and the touch handlers of objects that can be pressed. The world calls the
// hooks of all components in the order in which they were made, so a frame plays the same way every time.

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Binder;
class Object;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SlotId Id() const { return m_id; }
    Object& Owner() const { return *m_owner; }
    const std::string& Name() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // The hooks run only while this is true: the component is enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return m_live; }

    // Ties the fields of the component to the attributes, ids and handler names of the template it is made from.
    virtual void Bind(Binder& binder);

    // Routines run their first step inside this call, then on later frames, until they end, are stopped, or the
    // object is deactivated or destroyed. A name lets a routine be stopped by it; names need not be unique.
    RoutineRef StartRoutine(Routine routine);
    RoutineRef StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineRef routine);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // A call after so many seconds of game time (or of real time), kept until it runs, is cancelled or the
    // component is destroyed. Deactivation does not cancel it.
    void Invoke(float delay, std::function<void()> call, std::string_view name = {}, bool realTime = false);
    void CancelInvoke(std::string_view name);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view name) const;

    // Lifecycle hooks, in the order a component meets them.
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

    // A press that starts on this object, a held press that moves onto it, and the release of a press that
    // started on it. The object needs a collider for the world's pointer to find it.
    virtual void OnTouchDown() {}
    virtual void OnTouchEnter() {}
    virtual void OnTouchExit() {}
    virtual void OnTouchUp() {}

private:
    friend class Object;
    friend class World;

    void UpdateLive();

    SlotId m_id;
    Object* m_owner = nullptr;
    size_t m_worldIndex = 0;
    bool m_enabled = true;
    bool m_live = false;
    bool m_created = false;
    bool m_firstFrameDone = false;
    bool m_destroyed = false;
};

} // namespace Engine
