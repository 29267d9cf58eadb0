/*
 * Plays the scene tree frame by frame: Frame advances Time, runs phase work, fixed steps and
 * component hooks in turn, and leaves scene switches and queued destruction to the end. The flat
 * list m_components serves the walks over components: Register appends to it, DestroyTree empties
 * slots, and CompactComponents closes the gaps. Phase work and timed calls follow the same habit
 * of marking first and erasing later, because the code that removes an entry may be running from
 * that very list.
 */
#include "engine/scene/World.h"

#include "engine/scene/Time.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace Engine {

namespace {

constexpr int MAX_FIXED_STEPS_A_FRAME = 5;
constexpr float PREPARED_PROGRESS = 0.9f;

} // namespace

// Stops at 0.9 once the last preparation step has run and gives 1 only after the switch; 1 step of
// 3 gives 0.3.
float SceneLoad::Progress() const
{
    if (m_done)
        return 1;
    // With no steps the scene counts as prepared at once, and the division below is avoided.
    if (m_stepCount == 0)
        return PREPARED_PROGRESS;
    return PREPARED_PROGRESS * static_cast<float>(m_stepsDone) / static_cast<float>(m_stepCount);
}

World::World()
{
    if (s_current)
        throw std::logic_error("There is one world at a time");
    s_current = this;
}

World::~World()
{
    // Must come before s_current is cleared, so that OnDestroyed hooks can still reach
    // World::Current().
    Clear();
    s_current = nullptr;
}

World& World::Current()
{
    assert(s_current && "no world has been made");
    return *s_current;
}

template <class Hook>
void World::EachLiveComponent(Hook hook)
{
    // Components made during the walk wait for the next one.
    const size_t count = m_components.size();
    // Walked by index, since a hook that makes a component can move the list's storage. A slot is
    // null once its component is destroyed, and m_live is read at each visit, so a component that
    // an earlier hook made not live is skipped.
    for (size_t index = 0; index < count; ++index) {
        Component* component = m_components[index];
        if (component && component->m_live)
            hook(*component);
    }
}

void World::Frame(float realSeconds)
{
    // While this is set, LoadScene only records its scene. A load asked for in the AfterFrame
    // phase therefore waits for the end of the next frame.
    m_inFrame = true;
    Time::BeginFrame(realSeconds);
    RunPhase(FramePhase::MainThreadQueue);
    RunPhase(FramePhase::Input);

    // Leftover time carries over: a delta of 0.05 runs two steps and keeps about 0.01. The delta
    // is scaled, so a time scale of 0 runs none.
    m_fixedTime += Time::DeltaTime();
    for (int step = 0; m_fixedTime >= Time::FIXED_DELTA_TIME; ++step) {
        // At time scale 2 a capped frame brings 0.2 seconds: five steps use 0.1 and the rest is
        // dropped, so that slow steps do not build up a debt that slows later frames further.
        if (step == MAX_FIXED_STEPS_A_FRAME) {
            m_fixedTime = 0;
            break;
        }
        m_fixedTime -= Time::FIXED_DELTA_TIME;
        Time::BeginFixedStep();
        EachLiveComponent([](Component& component) {
            // A new component gets no fixed step until its OnFirstFrame has run, which happens
            // further down the frame.
            if (component.m_firstFrameDone)
                component.OnFixedStep();
        });
        RoutineScheduler::ResumeFixedStep();
        Time::EndFixedStep();
    }

    EachLiveComponent([](Component& component) {
        if (!component.m_firstFrameDone) {
            component.m_firstFrameDone = true;
            component.OnFirstFrame();
        }
    });
    EachLiveComponent([](Component& component) {
        // A component made during the OnFirstFrame walk was not part of it, so its OnFrame waits
        // for the next frame too.
        if (component.m_firstFrameDone)
            component.OnFrame();
    });
    RoutineScheduler::ResumeFrame();
    RunTimedCalls();
    RunPhase(FramePhase::Animation);
    EachLiveComponent([](Component& component) {
        if (component.m_firstFrameDone)
            component.OnLateFrame();
    });
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Draw);
    RoutineScheduler::ResumeEndOfFrame();

    // When a background load and a LoadScene both fall due in one frame, the LoadScene's switch
    // comes second and its scene is the one that stays.
    StepSceneLoad();
    if (m_pendingScene != SIZE_MAX) {
        const size_t scene = m_pendingScene;
        // Cleared before the switch, because the scene's build may call LoadScene itself, and that
        // request must survive for the next frame.
        m_pendingScene = SIZE_MAX;
        SwitchScene(scene);
    }

    // Destruction may queue more destruction (a component destroying another object as it goes).
    while (!m_destroyQueue.empty()) {
        std::vector<Handle<Object>> queue;
        // Taken out whole, since appending to the queue during the walk could invalidate the
        // iterators.
        queue.swap(m_destroyQueue);
        for (const Handle<Object>& handle : queue) {
            if (Object* object = handle.Get())
                DestroyNow(*object);
        }
    }
    CompactComponents();
    RunPhase(FramePhase::AfterFrame);
    m_inFrame = false;
}

void World::SetPaused(bool paused)
{
    if (m_paused == paused)
        return;
    // Set before the hooks run, so they read the new state from IsPaused. Frame does not consult
    // it.
    m_paused = paused;
    EachLiveComponent([paused](Component& component) { component.OnAppPause(paused); });
}

int World::AddPhaseWork(FramePhase phase, std::function<void()> work)
{
    const int id = m_nextPhaseWorkId++;
    m_phaseWork.push_back(std::make_unique<PhaseWork>(PhaseWork{id, phase, std::move(work)}));
    return id;
}

void World::RemovePhaseWork(int id)
{
    for (const auto& work : m_phaseWork) {
        if (work->id == id)
            work->removed = true;
    }
    // Erasing while a phase runs would shift the indices RunPhase is walking and could destroy the
    // function being executed, so then the mark alone is left and the outermost RunPhase erases.
    if (m_phaseDepth == 0)
        std::erase_if(m_phaseWork, [](const auto& work) { return work->removed; });
}

void World::RunPhase(FramePhase phase)
{
    ++m_phaseDepth;
    // The size is read anew each turn, so work added to the running phase still runs in this pass.
    for (size_t index = 0; index < m_phaseWork.size(); ++index) {
        PhaseWork* work = m_phaseWork[index].get();
        if (work->phase == phase && !work->removed)
            work->work();
    }
    if (--m_phaseDepth == 0)
        std::erase_if(m_phaseWork, [](const auto& work) { return work->removed; });
}

size_t World::RegisterScene(SceneDefinition scene)
{
    // Scenes are only appended, so the number returned stays good, while a pointer from FindScene
    // may not outlast the next registration.
    m_scenes.push_back(std::move(scene));
    return m_scenes.size() - 1;
}

const SceneDefinition* World::FindScene(std::string_view name) const
{
    const auto found =
        std::ranges::find_if(m_scenes, [name](const SceneDefinition& scene) { return scene.name == name; });
    return found == m_scenes.end() ? nullptr : &*found;
}

std::string_view World::ActiveSceneName() const
{
    // Before the first switch m_activeScene is SIZE_MAX, which fails this test and gives an empty
    // name.
    return m_activeScene < m_scenes.size() ? std::string_view(m_scenes[m_activeScene].name) : std::string_view();
}

void World::LoadScene(std::string_view name)
{
    const SceneDefinition* scene = FindScene(name);
    if (!scene)
        throw std::invalid_argument("No scene is named " + std::string(name));
    LoadScene(static_cast<size_t>(scene - m_scenes.data()));
}

void World::LoadScene(size_t index)
{
    if (index >= m_scenes.size())
        throw std::out_of_range("No scene has that number");
    // Preparation runs here in full, even inside a frame; just the switch is put off. A later
    // LoadScene in the same frame replaces the pending scene.
    for (const auto& step : m_scenes[index].preparation)
        step();
    // Inside a frame the switch waits for its end, so no hook loses the object it is running on.
    if (m_inFrame)
        m_pendingScene = index;
    else
        SwitchScene(index);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name)
{
    const SceneDefinition* scene = FindScene(name);
    if (!scene)
        throw std::invalid_argument("No scene is named " + std::string(name));
    return LoadSceneAsync(static_cast<size_t>(scene - m_scenes.data()));
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(size_t index)
{
    if (index >= m_scenes.size())
        throw std::out_of_range("No scene has that number");
    // Nothing is run yet: StepSceneLoad advances the load at the end of each frame. A second call
    // replaces the load under way.
    m_sceneLoad = std::make_shared<SceneLoad>();
    m_sceneLoad->m_scene = index;
    m_sceneLoad->m_stepCount = m_scenes[index].preparation.size();
    return m_sceneLoad;
}

void World::StepSceneLoad()
{
    if (!m_sceneLoad)
        return;
    SceneLoad& load = *m_sceneLoad;
    const SceneDefinition& scene = m_scenes[load.m_scene];
    if (load.m_stepsDone < load.m_stepCount) {
        scene.preparation[load.m_stepsDone++]();
        // The switch waits at least one more frame after the last step: with two steps they run in
        // frames 1 and 2, and the switch comes in frame 3.
        return;
    }
    if (!load.m_allowActivation)
        return;
    // Moved out before the switch, so that build can start another background load without it
    // being lost, and so that this one lives until it is marked done.
    const std::shared_ptr<SceneLoad> finished = std::move(m_sceneLoad);
    SwitchScene(finished->m_scene);
    finished->m_done = true;
}

void World::SwitchScene(size_t index)
{
    // Collected first, since destroying a root takes it out of m_roots.
    std::vector<Object*> leaving;
    for (const auto& root : m_roots) {
        if (!root->m_keepAcrossScenes)
            leaving.push_back(root.get());
    }
    for (Object* object : leaving)
        DestroyNow(*object);
    // Set between teardown and build: leaving objects still see the old scene's name, and build
    // sees the new one.
    m_activeScene = index;
    if (m_scenes[index].build)
        m_scenes[index].build();
}

Object* World::FindRoot(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_roots, [name](const auto& root) { return root->Name() == name; });
    return found == m_roots.end() ? nullptr : found->get();
}

void World::AddRoot(std::unique_ptr<Object> object)
{
    object->m_parent = nullptr;
    object->MarkTransformDirty();
    m_roots.push_back(std::move(object));
}

// Ownership passes to the caller; an object that is not a root gives null and changes nothing.
std::unique_ptr<Object> World::TakeRoot(Object& object)
{
    const auto found = std::ranges::find_if(m_roots, [&object](const auto& root) { return root.get() == &object; });
    if (found == m_roots.end())
        return nullptr;
    std::unique_ptr<Object> taken = std::move(*found);
    m_roots.erase(found);
    return taken;
}

void World::Register(Component& component)
{
    // The stored index lets DestroyTree empty the slot without a search; CompactComponents must
    // renew it whenever slots move.
    component.m_worldIndex = m_components.size();
    m_components.push_back(&component);
}

void World::QueueDestroy(Object& object)
{
    m_destroyQueue.emplace_back(object);
}

void World::DestroyNow(Object& object)
{
    std::unique_ptr<Object> owned = object.DetachFromParent();
    if (owned)
        DestroyTree(std::move(owned));
}

void World::DestroyTree(std::unique_ptr<Object> object)
{
    object->m_destroying = true;
    // Children go first, so that a component's OnDestroyed still finds its parent.
    while (!object->m_children.empty()) {
        std::unique_ptr<Object> child = std::move(object->m_children.back());
        object->m_children.pop_back();
        DestroyTree(std::move(child));
    }
    for (const auto& component : object->m_components) {
        Component& doomed = *component;
        // Routines and timed calls end before OnDestroyed, so neither resumes on a component that
        // has been told it is gone.
        RoutineScheduler::StopAll(&doomed);
        CancelTimedCalls(&doomed, {}, true);
        doomed.m_destroyed = true;
        doomed.UpdateLive();
        if (doomed.m_created)
            doomed.OnDestroyed();
        // Emptied rather than erased, because a walk over the list may be under way.
        if (doomed.m_worldIndex < m_components.size() && m_components[doomed.m_worldIndex] == &doomed)
            m_components[doomed.m_worldIndex] = nullptr;
    }
    // Freed only after the loop, so that each OnDestroyed can still reach the object and its other
    // components.
    object.reset();
}

void World::CompactComponents()
{
    // Packs in place and keeps creation order: A, null, B becomes A, B, with B's index now 1. The
    // write position never passes the read position.
    size_t kept = 0;
    for (Component* component : m_components) {
        if (component) {
            component->m_worldIndex = kept;
            m_components[kept++] = component;
        }
    }
    m_components.resize(kept);
}

void World::AddTimedCall(TimedCall call)
{
    m_timedCalls.push_back(std::move(call));
}

// Only marks, as RunTimedCalls may be in the middle of the list. Without all, an empty name
// matches just unnamed calls, whereas HasTimedCall takes it to mean any.
void World::CancelTimedCalls(const Component* owner, std::string_view name, bool all)
{
    for (TimedCall& call : m_timedCalls) {
        if (call.owner == owner && (all || call.name == name))
            call.cancelled = true;
    }
}

bool World::HasTimedCall(const Component* owner, std::string_view name) const
{
    return std::ranges::any_of(m_timedCalls, [&](const TimedCall& call) {
        return !call.cancelled && call.owner == owner && (name.empty() || call.name == name);
    });
}

void World::RunTimedCalls()
{
    // Calls added by a running call wait for the next frame, even if already due.
    const size_t count = m_timedCalls.size();
    for (size_t index = 0; index < count; ++index) {
        TimedCall& call = m_timedCalls[index];
        if (call.cancelled || (call.realTime ? Time::RealNow() : Time::Now()) < call.dueTime)
            continue;
        // Marked before it runs, so HasTimedCall no longer counts it and the call can schedule
        // itself again under the same name.
        call.cancelled = true;
        // The call may add or cancel others, which can move the list.
        std::function<void()> run = std::move(call.call);
        run();
    }
    std::erase_if(m_timedCalls, [](const TimedCall& call) { return call.cancelled; });
}

void World::Clear()
{
    m_clearing = true;
    // Loops until empty, so roots made by an OnDestroyed hook are destroyed as well.
    while (!m_roots.empty()) {
        std::unique_ptr<Object> root = std::move(m_roots.back());
        m_roots.pop_back();
        DestroyTree(std::move(root));
    }
    RoutineScheduler::Clear();
    m_timedCalls.clear();
    m_destroyQueue.clear();
    CompactComponents();
    m_clearing = false;
}

} // namespace Engine
