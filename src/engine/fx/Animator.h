#pragma once

// A controller of clip states, as pieces and buttons use it: a character idles, jumps when told, and goes back when
// the jump has played. `AnimatorController` is the data (parameters, states, transitions), shared by every
// instance of a template; `Animator` is the component that runs one on its object. A transition fires on its
// conditions (a trigger set, a boolean, an integer or a float against a threshold) and on the state's exit time;
// a trigger stays set until a transition uses it. Transitions cut from one clip to the next without blending.

#include "engine/fx/AnimationClip.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class AnimatorParameterType : uint8_t { Trigger, Bool, Int, Float };

enum class AnimatorConditionMode : uint8_t {
    If,    // a trigger is set, a boolean true
    IfNot, // a boolean false
    Greater,
    Less,
    Equals, // integers
    NotEqual,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // none holds the pose
    float speed = 1;
    bool loop = false; // otherwise the clip holds its end
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Also waits until the state has played so much of its clip (1 = once through).
    bool hasExitTime = false;
    float exitTime = 1;
};

class AnimatorController {
public:
    // The first state added is where the animator starts, unless another is named.
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddTransition(AnimatorTransition transition);
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }

    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<AnimatorTransition>& Transitions() const { return m_transitions; }
    int DefaultStateIndex() const;
    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    // The length of the first state's clip of that name.
    std::optional<float> ClipLength(std::string_view clipName) const;

private:
    std::vector<AnimatorParameter> m_parameters;
    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::string m_defaultState;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // Starts the controller in its default state, with its parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_controller.get(); }

    // Unknown names are ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return m_state >= 0 && CurrentStateName() == name; }
    // How many times the state's clip has played through, 1.5 being halfway through the second time.
    float NormalizedTime() const;
    std::optional<float> ClipLength(std::string_view clipName) const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }
    bool UnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // Back to the default state and parameters, as when the object is shown again.
    void Rebind();
    // Moves the state on, then takes the first transition whose conditions hold; the animation phase does this.
    void Advance(float seconds);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct BoundCondition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct BoundTransition {
        int from; // -1 from any state
        int to;
        size_t firstCondition, conditionCount;
        bool hasExitTime;
        float exitTime;
    };

    static void Update(Animator& animator);

    void SetParameter(std::string_view name, float value, AnimatorParameterType type);
    void EnterState(int state);
    float StateLength() const;
    bool ConditionsHold(const BoundTransition& transition) const;
    bool ExitTimePassed(const BoundTransition& transition, double fromTime) const;
    void Take(const BoundTransition& transition);

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;
    std::vector<BoundTransition> m_transitions;
    std::vector<BoundCondition> m_conditions;
    int m_state = -1;
    double m_stateTime = 0;
    bool m_started = false;
    bool m_rebindOnEnable = false;
    bool m_unscaledTime = false;
    float m_speed = 1;
};

} // namespace Engine
