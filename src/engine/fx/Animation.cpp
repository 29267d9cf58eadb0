/*
 * Runs one clip at a time on the owning object. Each component joins a shared list when
 * constructed and leaves it when destroyed; the update given to that list calls `Advance`, which
 * moves the clock, poses the object and then fires the events just passed. `m_playing` is a bare
 * pointer to a clip that `m_clips` owns, so a clip must not leave that list while it plays.
 */
#include "engine/fx/Animation.h"

#include "engine/fx/EffectList.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace Engine {

namespace {

EffectList<Animation>& Animations(void (*update)(Animation&) = nullptr)
{
    // Never destroyed, so that a world which outlives the statics can still take its members away.
    static auto* animations = new EffectList<Animation>(update);
    return *animations;
}

} // namespace

Animation::Animation()
{
    // Only the first call creates the list and uses its argument, so the destructor can ask for
    // the list without one.
    Animations(&Animation::Update).Add(*this);
}

Animation::~Animation()
{
    Animations().Remove(*this);
}

void Animation::Update(Animation& animation)
{
    animation.Advance(animation.m_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip)
{
    if (clip)
        m_clips.push_back(std::move(clip));
}

const AnimationClip* Animation::FindClip(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_clips, [name](const auto& clip) { return clip->Name() == name; });
    return found == m_clips.end() ? nullptr : found->get();
}

std::optional<float> Animation::ClipLength(std::string_view name) const
{
    const AnimationClip* clip = FindClip(name);
    return clip ? std::optional(clip->Length()) : std::nullopt;
}

void Animation::OnEnabled()
{
    if (m_playAutomatically)
        Play();
}

bool Animation::Play()
{
    if (m_clips.empty())
        return false;
    return Play(m_clips.front()->Name());
}

bool Animation::Play(std::string_view name)
{
    const AnimationClip* clip = FindClip(name);
    if (!clip)
        return false;
    m_playing = clip;
    m_elapsed = 0;
    m_started = false;
    Sample();
    return true;
}

void Animation::Stop()
{
    m_playing = nullptr;
}

void Animation::Sample()
{
    if (m_playing)
        m_playing->Sample(Owner(), m_playing->WrappedTime(m_elapsed));
}

void Animation::Advance(float seconds)
{
    const AnimationClip* clip = m_playing;
    if (!clip)
        return;
    // Events fire after `from` and up to the new time, so -1 lets those at 0 fire on the first
    // step.
    const double from = m_started ? m_elapsed : -1.0;
    m_started = true;
    m_elapsed += static_cast<double>(seconds * m_speed);
    // The pose comes first, so that handlers find the object as it is at the new time.
    Sample();
    clip->FireEvents(Owner(), from, m_elapsed, clip->WrapMode());
    // A handler may have played another clip or stopped this one.
    if (m_playing == clip && clip->WrapMode() == WrapMode::Once && m_elapsed >= clip->Length())
        m_playing = nullptr;
}

} // namespace Engine
