/*
 * Runs a state machine of animation clips on the object that owns the component. SetController
 * turns the controller's names into indexes once, then Rebind loads the default parameter values
 * and enters the default state. After that the shared list calls Update each frame, and Advance
 * moves the state's clock, samples the clip, fires its events and takes at most one transition.
 * Parameters of every type live as floats in m_values, in the controller's order, so the setters,
 * the conditions and the clearing of triggers all work on the same array. The controller's
 * parameters and states must be complete before an animator takes it, since the stored indexes and
 * the size of m_values come from that moment.
 */
#include "engine/fx/Animator.h"

#include "engine/fx/EffectList.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The function pointer counts on the very first call alone, when the static list is made. The
// constructor passes it and runs before any destructor, so the call without an argument finds the
// list already made.
EffectList<Animator>& Animators(void (*update)(Animator&) = nullptr)
{
    // Never destroyed, so that a world which outlives the statics can still take its members away.
    static auto* animators = new EffectList<Animator>(update);
    return *animators;
}

// With duplicate names the first one wins; -1 means that there is none.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name)
{
    const auto found = std::ranges::find_if(items, [name](const T& item) { return item.name == name; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue)
{
    m_parameters.push_back({std::move(name), type, defaultValue});
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state)
{
    m_states.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition)
{
    m_transitions.push_back(std::move(transition));
    return *this;
}

// An empty or unknown default name falls back to the first state. -1 comes back for a controller
// without states, and EnterState takes that as nothing to play.
int AnimatorController::DefaultStateIndex() const
{
    if (m_states.empty())
        return -1;
    const int named = StateIndex(m_defaultState);
    return named >= 0 ? named : 0;
}

int AnimatorController::StateIndex(std::string_view name) const
{
    return IndexByName(m_states, name);
}

int AnimatorController::ParameterIndex(std::string_view name) const
{
    return IndexByName(m_parameters, name);
}

// Compares the clip's own name, not the state's, and passes over states without a clip.
std::optional<float> AnimatorController::ClipLength(std::string_view clipName) const
{
    for (const AnimatorState& state : m_states) {
        if (state.clip && state.clip->Name() == clipName)
            return state.clip->Length();
    }
    return std::nullopt;
}

Animator::Animator()
{
    Animators(&Animator::Update).Add(*this);
}

Animator::~Animator()
{
    Animators().Remove(*this);
}

void Animator::Update(Animator& animator)
{
    animator.Advance(animator.m_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Binds each transition to indexes and lays all conditions end to end in m_conditions, where a
// transition keeps its first index and its count. The old bindings go first, as their indexes
// belong to the previous controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    m_controller = std::move(controller);
    m_transitions.clear();
    m_conditions.clear();
    if (!m_controller) {
        m_values.clear();
        m_state = -1;
        return;
    }
    // Names are looked up once here; a transition that names what the controller lacks can never fire.
    for (const AnimatorTransition& transition : m_controller->Transitions()) {
        const int from = transition.from.empty() ? -1 : m_controller->StateIndex(transition.from);
        const int to = m_controller->StateIndex(transition.to);
        // An index of -1 in `from` can mean any state or an unknown name. Only the empty name may
        // pass, or a misspelt state would turn into a transition from everywhere.
        if (to < 0 || (from < 0 && !transition.from.empty()))
            continue;
        const size_t first = m_conditions.size();
        bool known = true;
        for (const AnimatorCondition& condition : transition.conditions) {
            const int parameter = m_controller->ParameterIndex(condition.parameter);
            known = known && parameter >= 0;
            m_conditions.push_back({parameter, condition.mode, condition.threshold});
        }
        // Takes back the conditions just added. If four were stored before and this transition
        // added two, one of them unknown, the array returns to four. So no kept condition holds a
        // parameter of -1, and ConditionsHold can index m_values without a check.
        if (!known) {
            m_conditions.resize(first);
            continue;
        }
        m_transitions.push_back(
            {from, to, first, transition.conditions.size(), transition.hasExitTime, transition.exitTime});
    }
    Rebind();
}

// Parameters that were set since the last start are lost, pending triggers included. Without a
// controller nothing happens.
void Animator::Rebind()
{
    if (!m_controller)
        return;
    m_values.clear();
    for (const AnimatorParameter& parameter : m_controller->Parameters())
        m_values.push_back(parameter.defaultValue);
    EnterState(m_controller->DefaultStateIndex());
}

void Animator::OnEnabled()
{
    // The flag keeps the first enabling from undoing parameters set after SetController, which has
    // already entered the default state.
    if (m_rebindOnEnable)
        Rebind();
    m_rebindOnEnable = false;
}

// An object that was hidden comes back from the start, as a pooled one must; a switched-off animator keeps its
// place.
void Animator::OnDisabled()
{
    if (Enabled())
        m_rebindOnEnable = true;
}

// The type is not checked: a value goes in as a float whatever the parameter was declared as.
// Whole numbers beyond 16777216 may therefore be rounded.
void Animator::SetParameter(std::string_view name, float value, AnimatorParameterType /*type*/)
{
    if (!m_controller)
        return;
    const int index = m_controller->ParameterIndex(name);
    if (index >= 0)
        m_values[static_cast<size_t>(index)] = value;
}

void Animator::SetTrigger(std::string_view name)
{
    SetParameter(name, 1, AnimatorParameterType::Trigger);
}

void Animator::ResetTrigger(std::string_view name)
{
    SetParameter(name, 0, AnimatorParameterType::Trigger);
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetParameter(name, value ? 1.0f : 0.0f, AnimatorParameterType::Bool);
}

void Animator::SetInteger(std::string_view name, int value)
{
    SetParameter(name, static_cast<float>(value), AnimatorParameterType::Int);
}

void Animator::SetFloat(std::string_view name, float value)
{
    SetParameter(name, value, AnimatorParameterType::Float);
}

float Animator::GetFloat(std::string_view name) const
{
    const int index = m_controller ? m_controller->ParameterIndex(name) : -1;
    return index >= 0 ? m_values[static_cast<size_t>(index)] : 0;
}

bool Animator::GetBool(std::string_view name) const
{
    return GetFloat(name) != 0;
}

int Animator::GetInteger(std::string_view name) const
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

std::string_view Animator::CurrentStateName() const
{
    return m_state >= 0 ? std::string_view(m_controller->States()[static_cast<size_t>(m_state)].name)
                        : std::string_view();
}

// Needs a controller and a state that is not -1; callers check this first. A state without a clip
// has length 0.
float Animator::StateLength() const
{
    const AnimatorState& state = m_controller->States()[static_cast<size_t>(m_state)];
    return state.clip ? state.clip->Length() : 0;
}

float Animator::NormalizedTime() const
{
    if (m_state < 0)
        return 0;
    const float length = StateLength();
    // The state's time is not wrapped, so the result passes 1 even when the state does not loop. A
    // state without length counts as played through.
    return length > 0 ? static_cast<float>(m_stateTime / length) : 1;
}

std::optional<float> Animator::ClipLength(std::string_view clipName) const
{
    return m_controller ? m_controller->ClipLength(clipName) : std::nullopt;
}

// Shows the first frame at once, so the old state's pose does not stay until the next step. Events
// at time 0 are left to the first Advance, which sees m_started false.
void Animator::EnterState(int state)
{
    m_state = state;
    m_stateTime = 0;
    m_started = false;
    if (state < 0)
        return;
    const AnimatorState& entered = m_controller->States()[static_cast<size_t>(state)];
    if (entered.clip)
        entered.clip->Sample(Owner(), 0);
}

// All conditions must hold, so a transition without any always passes and is held back by its exit
// time alone, if it has one.
bool Animator::ConditionsHold(const BoundTransition& transition) const
{
    for (size_t index = 0; index < transition.conditionCount; ++index) {
        const BoundCondition& condition = m_conditions[transition.firstCondition + index];
        const float value = m_values[static_cast<size_t>(condition.parameter)];
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Both sides are rounded, so a float of 2.4 equals a threshold of 2.
            holds = std::lround(value) == std::lround(condition.threshold);
            break;
        case AnimatorConditionMode::NotEqual:
            holds = std::lround(value) != std::lround(condition.threshold);
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// A looping state passes its exit time once in every loop; any other reaches it once and stays past it.
bool Animator::ExitTimePassed(const BoundTransition& transition, double fromTime) const
{
    // Without a length there is nothing to wait for, and dividing by it must be avoided.
    const double length = StateLength();
    if (length <= 0)
        return true;
    const double exit = transition.exitTime;
    const double now = m_stateTime / length;
    if (now < exit)
        return false;
    const bool loop = m_controller->States()[static_cast<size_t>(m_state)].loop;
    const double before = fromTime / length;
    // Counts crossings of the exit point. With exit 0.75 in a loop, a step from 1.7 to 1.8 goes
    // from floor(0.95) = 0 to floor(1.05) = 1 and passes; the next step, 1.8 to 1.9, stays at 1
    // and does not. A condition met just after the crossing thus waits for the next loop.
    return !loop || before < exit || std::floor(now - exit) > std::floor(before - exit);
}

// Clears the triggers this transition tested and no others, so a trigger meant for another
// transition stays set. Booleans and numbers keep their values.
void Animator::Take(const BoundTransition& transition)
{
    for (size_t index = 0; index < transition.conditionCount; ++index) {
        const BoundCondition& condition = m_conditions[transition.firstCondition + index];
        if (m_controller->Parameters()[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger)
            m_values[static_cast<size_t>(condition.parameter)] = 0;
    }
    EnterState(transition.to);
}

void Animator::Advance(float seconds)
{
    if (!m_controller || m_state < 0)
        return;
    const int state = m_state;
    const AnimatorState& playing = m_controller->States()[static_cast<size_t>(state)];
    const double fromTime = m_stateTime;
    // On the first step in a state the range of events begins at -1, so that time 0 lies inside
    // it.
    const double eventsFrom = m_started ? m_stateTime : -1.0;
    // Set before the events fire, because a handler that restarts the animator resets it through
    // EnterState.
    m_started = true;
    // Time runs on past the clip's length; NormalizedTime and ExitTimePassed count loops from it.
    // A step of zero seconds still goes on to the transitions below.
    m_stateTime += static_cast<double>(seconds * playing.speed * m_speed);
    if (playing.clip) {
        const WrapMode mode = playing.loop ? WrapMode::Loop : WrapMode::ClampForever;
        playing.clip->Sample(Owner(), playing.clip->WrappedTime(m_stateTime, mode));
        // Sampling takes the wrapped time, but events get the plain range, from which the loops
        // passed in between can be told.
        playing.clip->FireEvents(Owner(), eventsFrom, m_stateTime, mode);
        // A handler may have started the animator over.
        if (m_state != state || m_stateTime < fromTime)
            return;
    }

    // Transitions from any state are looked at first, then those of the state itself, each in the order given.
    for (const int from : {-1, state}) {
        for (const BoundTransition& transition : m_transitions) {
            // A transition from any state never re-enters the state that is playing; otherwise one
            // whose condition stays true would restart it at every step. A transition that names
            // the state as its `from` may do so.
            if (transition.from != from || (from < 0 && transition.to == state))
                continue;
            if (!ConditionsHold(transition))
                continue;
            if (transition.hasExitTime && !ExitTimePassed(transition, fromTime))
                continue;
            // One transition ends the step. The new state starts at 0, and time beyond the exit
            // point is not carried over.
            Take(transition);
            return;
        }
    }
}

} // namespace Engine
