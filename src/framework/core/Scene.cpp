/*
 * Carries a scene from its first frame through its start-up steps to its singletons. OnFirstFrame
 * starts a sequencer on a child object, whose end callback removes that object and calls
 * InitializeSingleton; with no steps the end is reached directly. The steps belong to one scene,
 * while the singleton list is static and shared by all scenes. Steps must be registered before the
 * first frame, because the sequencer works on a copy of the list.
 */
#include "framework/core/Scene.h"

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "framework/core/Log.h"
#include "framework/core/Singletons.h"

#include <algorithm>

namespace ZorvFrame {

void Detail::RegisterSceneSingleton(int order, std::string typeName, std::function<void()> initCallback)
{
    Scene::RegisterSingleton(order, std::move(initCallback), std::move(typeName));
}

void Scene::RegisterSingleton(int order, std::function<void()> initCallback, std::string typeName)
{
    if (!s_singletonList)
        s_singletonList = std::make_unique<std::vector<Singleton>>();
    s_singletonList->push_back({order, std::move(initCallback), std::move(typeName)});
}

void Scene::RegisterSequencer(Sequencer::Processor processor)
{
    if (!m_processorList)
        m_processorList.emplace();
    m_processorList->push_back(std::move(processor));
}

void Scene::OnFirstFrame()
{
    StartSequencedProcess();
}

bool Scene::StartSequencedProcess()
{
    if (m_processorList && !m_processorList->empty())
        return StartSequencedProcess([this] { OnEndSequenceProcessor(); }, *m_processorList);
    OnEndSequenceProcessor();
    return false;
}

bool Scene::StartSequencedProcess(std::function<void()> endCallback, std::vector<Sequencer::Processor> processorList)
{
    Log::Trace("Start sequenced processor.");
    // The sequencer gets an object of its own, so that OnEndSequenceProcessor can destroy it
    // without touching the scene's object.
    Engine::Object& holder = Engine::Object::Create("[Sequence processor]", &Owner());
    Sequencer& sequencer = holder.AddComponent<Sequencer>();
    m_sequencer = &sequencer;
    sequencer.Initialize(std::move(endCallback));
    for (auto& processor : processorList)
        sequencer.AddProcessor(std::move(processor));
    sequencer.Run();
    return true;
}

void Scene::OnEndSequenceProcessor()
{
    Log::Trace("End sequenced processor.");
    // The handle is empty when there were no steps to run; then only the singletons are
    // initialised.
    if (Sequencer* sequencer = m_sequencer.Get()) {
        if (s_hideBusyIndicator)
            s_hideBusyIndicator();
        m_processorList.reset();
        sequencer->Owner().Destroy();
        m_sequencer.Reset();
    }
    InitializeSingleton();
}

void Scene::InitializeSingleton()
{
    if (!s_singletonList || s_singletonList->empty())
        return;
    // A stable sort keeps registration order among equals: orders 5, -1, 5 run as -1, the first 5,
    // the second 5.
    std::ranges::stable_sort(*s_singletonList, {}, &Singleton::m_order);
    // Singletons made by an initialisation join the end of the list and are initialised in the same walk.
    for (size_t index = 0; index < s_singletonList->size(); ++index) {
        // Copied, because the callback may register another singleton, and the growing vector
        // would move the record while it is in use.
        Singleton record = (*s_singletonList)[index];
        Log::Trace("Initialize Singleton: " + record.m_typeName);
        if (record.m_initCallback)
            record.m_initCallback();
    }
    // Emptied so that the next scene's start does not initialise these again.
    s_singletonList->clear();
}

void Scene::Quit()
{
    if (s_quit)
        s_quit();
}

void Initializer::OnCreate()
{
    // Only a list set before creation is walked; the pointers are not owned and must not be null.
    for (IInitializable* initializable : m_initializableArray)
        initializable->Initialize();
}

} // namespace ZorvFrame
