#pragma once

// One screen state of a scene ("intro", "lobby", "play"), with its HUD and the start-up steps that run one after
// another shortly after it is switched on, and the manager that switches between them by name (compared in upper
// case), optionally behind a fade to black.

#include "engine/core/Strings.h"
#include "framework/core/Sequencer.h"
#include "framework/core/Singletons.h"
#include "framework/core/StateMachine.h"
#include "framework/ui/UILayer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvFrame {

class SubsceneManager;

class Subscene : public StateMachine {
public:
    void Bind(Engine::Binder& binder) override;

    virtual void Initialize(SubsceneManager& manager);
    virtual void OnActive(UI::UIArgs args);
    virtual void OnInactive();
    virtual void OnEndSequenceProcessor();

    void RegisterSequencer(Sequencer::Processor processor);
    bool StartSequencedProcess();
    bool StartSequencedProcess(std::function<void()> endCallback, std::vector<Sequencer::Processor> processorList);

    const std::string& SubsceneName() const { return m_name; }
    void SetSubsceneName(std::string name) { m_name = std::move(name); }
    const std::string& HudName() const { return m_hudName; }
    void SetHudName(std::string name) { m_hudName = std::move(name); }
    UI::UILayer* Hud() const { return m_uiHud.Get(); }
    bool HasSequencer() const { return static_cast<bool>(m_sequencer); }

    UI::UIArgs Arguments;

protected:
    std::string m_name;
    std::string m_hudName;
    Engine::Handle<UI::UILayer> m_uiHud;
    bool m_audoBGMPlay = true;
    SubsceneManager* m_manager = nullptr;
    Engine::Handle<Sequencer> m_sequencer;
    std::unique_ptr<std::vector<Sequencer::Processor>> m_processorList;
};

class SubsceneManager : public SingletonBehaviour<SubsceneManager> {
public:
    void OnInitialize() override {}

    void Initialize();
    Subscene* FindScene(std::string_view sceneName) const;
    void Activate(std::string_view sceneName, float fadeTime = 0, UI::UIArgs args = {});
    void ActivateSubsceneSequence();
    Subscene* CurrentSubscene() const { return m_curSubscene; }

    // Seconds between a switch and the start of the new sub-scene's steps.
    static constexpr float SEQUENCE_DELAY = 0.3f;

private:
    void ActivateImpl(const std::string& sceneName, UI::UIArgs args);

    Engine::StringMap<Subscene*> m_subScenes;
    Subscene* m_curSubscene = nullptr;
};

} // namespace ZorvFrame
