#pragma once

// The world holds the scene tree and plays one frame at a time, in a fixed order: the main-thread queue, input,
// fixed steps, OnFirstFrame, OnFrame, routines and timed calls, animation (tweens, animators, particles),
// OnLateFrame, layout, drawing, end-of-frame routines, and last the destruction of what was destroyed. Systems of the
// engine (input, tweens, drawing, audio) hang their work on these phases; game code only writes components.
//
// Scenes are registered by name with a function that builds them. Loading one destroys every root object that was
// not kept across scenes, then builds the new one; a background load reports its progress and can hold the switch
// until it is allowed, as a loading screen needs.

#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class FramePhase {
    MainThreadQueue,
    Input,
    Animation,
    Layout,
    Draw,
    AfterFrame,
};

// A scene's load in the background: its preparation steps run one a frame; at 0.9 it waits until activation is
// allowed, then the old scene goes and the new one is built in the same frame.
class SceneLoad {
public:
    float Progress() const;
    bool IsDone() const { return m_done; }
    bool AllowActivation() const { return m_allowActivation; }
    void SetAllowActivation(bool allow) { m_allowActivation = allow; }

private:
    friend class World;
    size_t m_scene = 0;
    size_t m_stepsDone = 0;
    size_t m_stepCount = 0;
    bool m_allowActivation = true;
    bool m_done = false;
};

struct SceneDefinition {
    std::string name;
    std::function<void()> build;
    // Work that may be spread over frames before the switch, such as loading the scene's atlases.
    std::vector<std::function<void()>> preparation;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that objects are made in; there is one at a time.
    static World& Current();
    static bool Exists() { return s_current != nullptr; }

    // One frame of so many real seconds.
    void Frame(float realSeconds);
    // The game goes to the background (true) or comes back (false).
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    // Engine systems add their work to a phase; it runs in the order added. The returned number removes it.
    int AddPhaseWork(FramePhase phase, std::function<void()> work);
    void RemovePhaseWork(int id);

    // Scenes.
    size_t RegisterScene(SceneDefinition scene);
    size_t SceneCount() const { return m_scenes.size(); }
    const SceneDefinition* FindScene(std::string_view name) const;
    std::string_view ActiveSceneName() const;
    void LoadScene(std::string_view name);
    void LoadScene(size_t index);
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<SceneLoad> LoadSceneAsync(size_t index);

    // The roots of the tree, kept ones first.
    size_t RootCount() const { return m_roots.size(); }
    Object& Root(size_t index) const { return *m_roots[index]; }
    Object* FindRoot(std::string_view name) const;
    // A component of the type anywhere in the active tree.
    template <class T>
    T* FindComponent() const;

    // Destroys everything now, as a program does when it ends.
    void Clear();

    size_t ComponentCount() const { return m_components.size(); }

private:
    friend class Object;
    friend class Component;

    struct TimedCall {
        Component* owner;
        std::string name;
        double dueTime;
        bool realTime;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct PhaseWork {
        int id;
        FramePhase phase;
        std::function<void()> work;
        bool removed = false;
    };

    void AddRoot(std::unique_ptr<Object> object);
    std::unique_ptr<Object> TakeRoot(Object& object);
    void Register(Component& component);
    void QueueDestroy(Object& object);
    void DestroyNow(Object& object);
    void DestroyTree(std::unique_ptr<Object> object);
    void AddTimedCall(TimedCall call);
    void CancelTimedCalls(const Component* owner, std::string_view name, bool all);
    bool HasTimedCall(const Component* owner, std::string_view name) const;
    void RunTimedCalls();
    void RunPhase(FramePhase phase);
    void StepSceneLoad();
    void CompactComponents();
    void SwitchScene(size_t index);

    template <class Hook>
    void EachLiveComponent(Hook hook);

    static inline World* s_current = nullptr;

    std::vector<std::unique_ptr<Object>> m_roots;
    std::vector<Component*> m_components; // in creation order; emptied slots are compacted at the frame's end
    std::vector<Handle<Object>> m_destroyQueue;
    std::vector<TimedCall> m_timedCalls;
    // Boxed, so that work added or removed by running work leaves the running one in place.
    std::vector<std::unique_ptr<PhaseWork>> m_phaseWork;
    int m_phaseDepth = 0;
    int m_nextPhaseWorkId = 1;
    std::vector<SceneDefinition> m_scenes;
    size_t m_activeScene = SIZE_MAX;
    std::shared_ptr<SceneLoad> m_sceneLoad;
    size_t m_pendingScene = SIZE_MAX;
    bool m_inFrame = false;
    double m_fixedTime = 0;
    bool m_paused = false;
    bool m_clearing = false;
};

template <class T>
T* World::FindComponent() const
{
    for (Component* component : m_components) {
        if (component && component->IsActiveAndEnabled()) {
            if (auto* typed = dynamic_cast<T*>(component))
                return typed;
        }
    }
    return nullptr;
}

} // namespace Engine
