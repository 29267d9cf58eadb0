/*
 * Runs the current state's update once a frame and switches between states by name, calling the
 * old state's leave and then the new state's enter. The table owns the states through shared
 * pointers, while the current state is a raw pointer paired with its registered name. Callbacks
 * may change the machine while it is calling them, so methods take a shared copy of a state before
 * running its callback.
 */
#include "framework/core/StateMachine.h"

#include "engine/core/Strings.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "framework/core/Log.h"

#include <algorithm>

namespace ZorvFrame {

StateMachine::State::State(std::string name, Action enterCallback, onUpdateState updateCallback, Action leaveCallback,
                           Action resetCallback)
    : m_name(std::move(name)),
      m_enterCallback(std::move(enterCallback)),
      m_updateCallback(std::move(updateCallback)),
      m_leaveCallback(std::move(leaveCallback)),
      m_resetCallback(std::move(resetCallback))
{
}

void StateMachine::State::OnEnter()
{
    // Cleared before the callback, so a state entered again counts from zero.
    m_stateTime = 0;
    if (m_enterCallback)
        m_enterCallback();
}

void StateMachine::State::OnLeave()
{
    if (m_leaveCallback)
        m_leaveCallback();
}

void StateMachine::State::OnReset()
{
    m_stateTime = 0;
    if (m_resetCallback)
        m_resetCallback();
}

bool StateMachine::State::OnUpdate(float deltaTime)
{
    // The time grows before the callback: two frames of 0.5 seconds pass it 0.5 and then 1.0.
    m_stateTime += static_cast<double>(deltaTime);
    return m_updateCallback ? m_updateCallback(m_stateTime) : false;
}

std::shared_ptr<StateMachine::State> StateMachine::FindShared(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_stateTable, [name](const Entry& entry) { return entry.key == name; });
    return found == m_stateTable.end() ? nullptr : found->state;
}

StateMachine::State* StateMachine::Find(std::string_view name) const
{
    return FindShared(name).get();
}

StateMachine::State* StateMachine::AddState(std::string_view name, onUpdateState updateCallback, Action enterCallback,
                                            Action leaveCallback, Action resetCallback)
{
    if (Find(name))
        return nullptr;
    m_stateTable.push_back(
        {std::string(name),
         std::make_shared<State>(std::string(name), std::move(enterCallback), std::move(updateCallback),
                                 std::move(leaveCallback), std::move(resetCallback))});
    // The table keeps ownership. The pointer survives later additions, since each state is
    // allocated apart from the vector, but must not be used once the state has been removed.
    return m_stateTable.back().state.get();
}

bool StateMachine::RemoveState(std::string_view name)
{
    // Held here, so that a state may remove itself from inside one of its own callbacks.
    const std::shared_ptr<State> state = FindShared(name);
    if (!state)
        return false;
    if (state.get() == m_curState) {
        state->OnLeave();
        m_curState = nullptr;
    }
    std::erase_if(m_stateTable, [&state](const Entry& entry) { return entry.state == state; });
    return true;
}

StateMachine::State* StateMachine::SetState(std::string_view stateName)
{
    // Looked up before anything changes, so an unknown name leaves the current state running.
    const std::shared_ptr<State> next = FindShared(stateName);
    if (!next) {
        Log::Error("[" + Owner().Name() + "] Not registered state - " + std::string(stateName));
        return nullptr;
    }
    // Setting the current state again runs no callback and keeps its time. The null result is the
    // same as for an unknown name.
    if (m_curState && m_curState == next.get())
        return nullptr;
    if (m_curState) {
        // During the leave callback the old state is still the current one.
        const std::shared_ptr<State> leaving = FindShared(*m_curStateName);
        m_curState->OnLeave();
        m_curState = nullptr;
    }
    // The level is asked first to avoid building upper-case text for a line that would be dropped.
    if (m_dbgEnableLog && Log::Writes(Log::Level::Trace))
        Log::Trace("[" + Engine::ToUpper(Owner().Name()) + "] SET STATE: " + Engine::ToUpper(stateName));
    // Name and pointer are both set before the enter callback, so it sees the new state as current
    // and can itself call SetState.
    m_curStateName = std::string(stateName);
    m_curState = next.get();
    next->OnEnter();
    // An enter callback that set another state has made that one current.
    return m_curState;
}

float StateMachine::DeltaTime() const
{
    return Engine::Time::DeltaTime();
}

void StateMachine::ResetStateTime()
{
    if (m_curState)
        m_curState->ResetStateTime();
}

void StateMachine::ResetStates()
{
    // Walked by index with the size read each time, because a reset callback may add states and so
    // move the vector's contents.
    for (size_t index = 0; index < m_stateTable.size(); ++index) {
        const std::shared_ptr<State> state = m_stateTable[index].state;
        state->OnReset();
    }
}

void StateMachine::PushState()
{
    // The name alone is not enough: OnDisabled clears only the pointer, and the name left behind
    // no longer stands for a running state.
    if (m_curState && m_curStateName)
        m_statckTable.push_back(*m_curStateName);
}

void StateMachine::PopState()
{
    if (m_statckTable.empty())
        return;
    // Taken off the stack before SetState, whose callbacks may push or pop too. After pushing A
    // and setting B, a pop leaves B and enters A afresh.
    const std::string name = std::move(m_statckTable.back());
    m_statckTable.pop_back();
    SetState(name);
}

void StateMachine::OnCreate()
{
    if (m_initialized)
        return;
    PreInitialize();
    // The base Initialize is what sets m_initialized, so an override has to call it for the guard
    // above to work. Returning false skips PostInitialize.
    if (Initialize())
        PostInitialize();
}

void StateMachine::PreInitialize()
{
    Log::Trace("PreInitialize state machine.");
}

bool StateMachine::Initialize()
{
    m_initialized = true;
    return true;
}

void StateMachine::OnDisabled()
{
    // No leave callback runs. Nothing is updated after enabling again until SetState is called,
    // which may then name the same state and enter it anew.
    m_curState = nullptr;
}

void StateMachine::OnFrame()
{
    if (!m_curState || !m_curStateName)
        return;
    // The shared copy keeps the state and its update callback alive if that callback removes the
    // state or switches away from it.
    const std::shared_ptr<State> running = FindShared(*m_curStateName);
    if (running)
        running->OnUpdate(Engine::Time::DeltaTime());
}

} // namespace ZorvFrame
