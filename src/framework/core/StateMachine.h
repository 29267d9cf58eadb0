#pragma once

// A component that runs one of a set of named states at a time. Each state is up to four callbacks (enter, update,
// leave, reset) and the time spent in it; the machine advances once a frame by the scaled frame time, and the
// callbacks choose the next state with SetState. The board and the sub-scenes are state machines.

#include "engine/scene/Component.h"
#include "framework/ZorvFrame.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvFrame {

class StateMachine : public Engine::Component {
public:
    // Takes the seconds spent in the state, this frame included; the machine ignores what it returns.
    using onUpdateState = std::function<bool(double elapsedTime)>;
    using Action = std::function<void()>;

    class State {
    public:
        State(std::string name, Action enterCallback, onUpdateState updateCallback, Action leaveCallback,
              Action resetCallback);

        const std::string& Name() const { return m_name; }
        void SetName(std::string name) { m_name = std::move(name); }
        double StateTime() const { return m_stateTime; }

        void OnEnter();
        void OnLeave();
        void OnReset();
        void ResetStateTime() { m_stateTime = 0; }
        bool OnUpdate(float deltaTime);

    private:
        std::string m_name;
        Action m_enterCallback;
        onUpdateState m_updateCallback;
        Action m_leaveCallback;
        Action m_resetCallback;
        double m_stateTime = 0;
    };

    // None (a null pointer) when the name is taken already.
    State* AddState(std::string_view name, onUpdateState updateCallback = {}, Action enterCallback = {},
                    Action leaveCallback = {}, Action resetCallback = {});
    bool RemoveState(std::string_view name);
    State* SetState(std::string_view stateName);
    bool IsState(std::string_view stateName) const { return m_curStateName && *m_curStateName == stateName; }
    State* CurState() const { return m_curState; }
    // Empty when there is no current state.
    std::string_view CurStateName() const { return m_curState ? std::string_view(m_curState->Name()) : ""; }
    float DeltaTime() const;
    void ResetStateTime();
    void ResetStates();
    void PushState();
    void PopState();
    void ClearStack() { m_statckTable.clear(); }

    void OnCreate() override;
    void OnDisabled() override;
    void OnFrame() override;

protected:
    virtual void PreInitialize();
    virtual bool Initialize();
    virtual void PostInitialize() {}

    bool m_dbgEnableLog = true;

private:
    State* Find(std::string_view name) const;

    struct Entry {
        std::string key; // the name it was registered under, whatever the state is renamed to
        std::shared_ptr<State> state;
    };
    std::shared_ptr<State> FindShared(std::string_view name) const;

    std::vector<Entry> m_stateTable; // in registration order
    State* m_curState = nullptr;
    // Names, so that a state removed after it was pushed is reported when popped, as any unknown name is.
    std::vector<std::string> m_statckTable;
    bool m_initialized = false;
    std::optional<std::string> m_curStateName;
};

} // namespace ZorvFrame
