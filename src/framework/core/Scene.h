#pragma once

// The root component of a scene (the boot scene and the main scene derive from it). On its first frame it runs the
// scene's registered start-up processors one after another through a sequencer, then initialises the scene
// singletons in ascending order.

#include "engine/scene/Component.h"
#include "framework/ZorvFrame.h"
#include "framework/core/Sequencer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Camera;
}

namespace ZorvFrame {

class Scene : public Engine::Component {
public:
    struct Singleton {
        int m_order;
        std::function<void()> m_initCallback;
        std::string m_typeName;
    };

    static void RegisterSingleton(int order, std::function<void()> initCallback, std::string typeName = {});
    void RegisterSequencer(Sequencer::Processor processor);
    bool StartSequencedProcess();
    bool StartSequencedProcess(std::function<void()> endCallback, std::vector<Sequencer::Processor> processorList);
    // Ends the application.
    static void Quit();

    // What hides the UI manager's busy indicator once the start-up has run; the UI manager sets it.
    static inline std::function<void()> s_hideBusyIndicator;
    // What ends the application; the main loop sets it.
    static inline std::function<void()> s_quit;

    static size_t PendingSingletons() { return s_singletonList ? s_singletonList->size() : 0; }

    void OnFirstFrame() override;

protected:
    virtual void OnEndSequenceProcessor();
    static void InitializeSingleton();

    Engine::Handle<Engine::Camera> m_mainCamera;

private:
    static inline std::unique_ptr<std::vector<Singleton>> s_singletonList;

    std::optional<std::vector<Sequencer::Processor>> m_processorList;
    Engine::Handle<Sequencer> m_sequencer;
};

// Calls Initialize on each of a fixed list of objects at creation, in list order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual int InitializeOrder() const = 0;
    virtual void Initialize() = 0;
};

class Initializer : public Engine::Component {
public:
    void SetInitializables(std::vector<IInitializable*> initializables)
    {
        m_initializableArray = std::move(initializables);
    }
    void OnCreate() override;

private:
    std::vector<IInitializable*> m_initializableArray;
};

} // namespace ZorvFrame
