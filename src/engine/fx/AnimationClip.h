#pragma once

// A clip animation: keyframe curves on the properties of an object and of its children (found by path from the
// object that plays it), sprite swaps, and events that call a named handler on the object's components at set
// times. Clips are plain data, shared by every instance of a template; `Animation` and `Animator` play them.

#include "engine/render/SpriteTarget.h"
#include "engine/tween/Curve.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;
struct Sprite;

enum class WrapMode : uint8_t {
    Once,         // plays to the end, holds it and stops
    Loop,         // starts over at the end
    PingPong,     // runs back and forth
    ClampForever, // holds the end and goes on playing
};

enum class AnimatedProperty : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    Rotation,
    // The tint of the first renderer on the object, through Renderer::Color and SetColor.
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    // Shown above one half, hidden below it.
    Active,
};

struct AnimationEvent {
    float time = 0;
    std::string handler;
    std::string parameter;
};

// A component that hears the events of the clips played on its object, by handler name.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

class AnimationClip {
public:
    struct PropertyCurve {
        std::string path; // below the animated object ("Body/Eyes"); empty for the object itself
        AnimatedProperty property;
        Engine::Curve curve; // over the clip's seconds
    };
    struct SpriteKey {
        float time;
        const Sprite* sprite;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys; // each holds until the next
    };

    explicit AnimationClip(std::string name = {}, WrapMode wrapMode = WrapMode::Once);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // Seconds: as set, or else the last key of any curve or track.
    float Length() const;
    void SetLength(float seconds) { m_length = seconds; }
    Engine::WrapMode WrapMode() const { return m_wrapMode; }
    void SetWrapMode(Engine::WrapMode mode) { m_wrapMode = mode; }

    AnimationClip& AddCurve(std::string path, AnimatedProperty property, Curve curve);
    AnimationClip& AddSprites(std::string path, std::vector<SpriteKey> keys);
    AnimationClip& AddEvent(float time, std::string handler, std::string parameter = {});

    const std::vector<PropertyCurve>& Curves() const { return m_curves; }
    const std::vector<SpriteTrack>& SpriteTracks() const { return m_spriteTracks; }
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    // The clip's own time, so many seconds after it started.
    float WrappedTime(double elapsed, Engine::WrapMode mode) const;
    float WrappedTime(double elapsed) const { return WrappedTime(elapsed, m_wrapMode); }
    // Puts the object and its children as the clip has them at that time of the clip.
    void Sample(Object& root, float time) const;
    // Calls the handlers of the events passed between two times since the start (from excluded, to included),
    // once for each pass through the clip; a start from below 0 includes the events at 0.
    void FireEvents(Object& root, double from, double to, Engine::WrapMode mode) const;

private:
    std::string m_name;
    float m_length = 0;
    Engine::WrapMode m_wrapMode;
    std::vector<PropertyCurve> m_curves;
    std::vector<SpriteTrack> m_spriteTracks;
    std::vector<AnimationEvent> m_events; // by time
};

} // namespace Engine
