#pragma once

// Plays clip animations on its object: a set of clips by name, one of them playing at a time, from the start,
// with its wrap mode. The first clip added is the one played when no name is given, and the one that starts by
// itself whenever the component is enabled (unless told not to). Updated in the frame's animation phase.

#include "engine/fx/AnimationClip.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* Clip() const { return m_clips.empty() ? nullptr : m_clips.front().get(); }
    const AnimationClip* FindClip(std::string_view name) const;
    std::optional<float> ClipLength(std::string_view name) const;

    bool PlayAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }
    bool UnscaledTime() const { return m_unscaledTime; }
    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    // Starts the clip over and puts the object in its first pose at once; false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Leaves the object as it is.
    void Stop();
    bool IsPlaying() const { return m_playing != nullptr; }
    bool IsPlaying(std::string_view name) const { return m_playing && m_playing->Name() == name; }
    const AnimationClip* PlayingClip() const { return m_playing; }
    // Seconds since the playing clip started.
    double PlayTime() const { return m_elapsed; }

    // Puts the object in the playing clip's pose for its present time.
    void Sample();
    // Moves the playing clip on; the animation phase does this each frame.
    void Advance(float seconds);

    void OnEnabled() override;

private:
    static void Update(Animation& animation);

    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    const AnimationClip* m_playing = nullptr;
    double m_elapsed = 0;
    bool m_started = false; // the events at 0 have had their chance
    bool m_playAutomatically = true;
    bool m_unscaledTime = false;
    float m_speed = 1;
};

} // namespace Engine
