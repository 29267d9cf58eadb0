/*
 * Folds the enabled flag, the created and destroyed state and the activity of the owner into one
 * live flag, and runs OnEnabled or OnDisabled when that flag changes. Routines and timed calls are
 * handed on to the scheduler and the world, with the component itself passed along as their owner.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace Engine {

Component::~Component()
{
    HandleTable::Release(m_id);
}

const std::string& Component::Name() const
{
    return m_owner->Name();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    UpdateLive();
}

void Component::UpdateLive()
{
    const bool live = m_enabled && m_created && !m_destroyed && m_owner && m_owner->ActiveInHierarchy();
    if (live == m_live)
        return;
    // Stored before the hook runs, so a hook that calls SetEnabled compares against the new state.
    // An OnEnabled that disables its own component gets OnDisabled nested inside it.
    m_live = live;
    if (live)
        OnEnabled();
    else
        OnDisabled();
}

void Component::Bind(Binder& /*binder*/) {}

RoutineRef Component::StartRoutine(Routine routine)
{
    return StartRoutine({}, std::move(routine));
}

// The first step of the routine has already run by now, since a coroutine here starts when it is
// made. Refusing it destroys its frame at its first wait.
RoutineRef Component::StartRoutine(std::string_view name, Routine routine)
{
    // A routine of an inactive object would never be resumed; like its owner, it does not start.
    if (!m_owner || !m_owner->ActiveInHierarchy() || m_destroyed)
        return {};
    return RoutineScheduler::Start(this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name)
{
    RoutineScheduler::StopNamed(this, name);
}

void Component::StopRoutine(RoutineRef routine)
{
    RoutineScheduler::Stop(routine);
}

void Component::StopAllRoutines()
{
    RoutineScheduler::StopAll(this);
}

bool Component::IsRoutineRunning(std::string_view name) const
{
    return RoutineScheduler::IsRunning(this, name);
}

void Component::Invoke(float delay, std::function<void()> call, std::string_view name, bool realTime)
{
    if (m_destroyed)
        return;
    const double now = realTime ? Time::RealNow() : Time::Now();
    World::Current().AddTimedCall({this, std::string(name), now + delay, realTime, std::move(call)});
}

void Component::CancelInvoke(std::string_view name)
{
    World::Current().CancelTimedCalls(this, name, false);
}

void Component::CancelAllInvokes()
{
    World::Current().CancelTimedCalls(this, {}, true);
}

bool Component::IsInvoking(std::string_view name) const
{
    return World::Current().HasTimedCall(this, name);
}

} // namespace Engine
