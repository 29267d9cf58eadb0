#pragma once

// The members of one kind of effect (particle systems, clip animations, animators), which the world's animation
// phase updates together, in the order they were made. The first member hangs the update on the world and the last
// one to go takes it off again, so each world starts clean.

#include "engine/scene/World.h"

#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class EffectList {
public:
    using Update = void (*)(T&);

    explicit EffectList(Update update) : m_update(update) {}
    EffectList(const EffectList&) = delete;
    EffectList& operator=(const EffectList&) = delete;

    void Add(T& member)
    {
        if (m_workId == 0 && World::Exists()) {
            m_world = &World::Current();
            m_workId = m_world->AddPhaseWork(FramePhase::Animation, [this] { Run(); });
        }
        m_members.push_back(&member);
    }

    void Remove(T& member)
    {
        const auto found = std::ranges::find(m_members, &member);
        if (found == m_members.end())
            return;
        // A member may go while the list is being walked; its place is closed after the walk.
        if (m_running) {
            *found = nullptr;
            return;
        }
        m_members.erase(found);
        if (m_members.empty() && m_workId != 0) {
            if (World::Exists() && &World::Current() == m_world)
                m_world->RemovePhaseWork(m_workId);
            m_workId = 0;
            m_world = nullptr;
        }
    }

    size_t Size() const { return m_members.size(); }

private:
    void Run()
    {
        m_running = true;
        // Members made during the walk wait for the next frame.
        const size_t count = m_members.size();
        for (size_t index = 0; index < count; ++index) {
            T* member = m_members[index];
            if (member && member->IsActiveAndEnabled())
                m_update(*member);
        }
        m_running = false;
        std::erase(m_members, nullptr);
    }

    Update m_update;
    std::vector<T*> m_members;
    World* m_world = nullptr;
    int m_workId = 0;
    bool m_running = false;
};

} // namespace Engine
