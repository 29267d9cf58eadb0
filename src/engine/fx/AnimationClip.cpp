/*
 * Holds a clip's curves, sprite tracks and events and applies them to an object. A player turns
 * its running time into clip time with `WrappedTime` and hands that to `Sample`, while
 * `FireEvents` takes the unwrapped times, since it has to count the passes between them. Both
 * searches by time rely on the order that `AddSprites` and `AddEvent` establish. The clip itself
 * stays unchanged while playing, so many objects can share it.
 */
#include "engine/fx/AnimationClip.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A frame that spans more passes than this (a tiny clip after a long stall) fires the events of the first ones only.
constexpr long MOST_EVENT_PASSES = 64;

// An empty path means the animated object itself. `Sample` skips a curve or track whose target
// comes back null.
Object* FindTarget(Object& root, const std::string& path)
{
    return path.empty() ? &root : root.Find(path);
}

// Sets one component of a vector or colour and writes the whole back, so the other components keep
// their present values. The subtractions turn an enumerator into an index: `PositionY` gives 1,
// the y of the vector, and `ColorB` gives 2, the blue channel. The enumerators within each group
// must therefore stay adjacent and in this order.
void SetProperty(Object& target, AnimatedProperty property, float value)
{
    Vec3 position = target.LocalPosition();
    Vec3 scale = target.LocalScale();
    switch (property) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ:
        position[static_cast<int>(property) - static_cast<int>(AnimatedProperty::PositionX)] = value;
        target.SetLocalPosition(position);
        return;
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
        scale[static_cast<int>(property) - static_cast<int>(AnimatedProperty::ScaleX)] = value;
        target.SetLocalScale(scale);
        return;
    case AnimatedProperty::Rotation:
        target.SetLocalRotation(value);
        return;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA:
        // An object without a renderer is passed over.
        if (auto* renderer = target.GetComponent<Renderer>()) {
            Color color = renderer->Color();
            float* channels[] = {&color.r, &color.g, &color.b, &color.a};
            *channels[static_cast<int>(property) - static_cast<int>(AnimatedProperty::ColorR)] = value;
            renderer->SetColor(color);
        }
        return;
    case AnimatedProperty::Active:
        target.SetActive(value > 0.5f);
        return;
    }
}

} // namespace

AnimationClip::AnimationClip(std::string name, Engine::WrapMode wrapMode)
    : m_name(std::move(name)), m_wrapMode(wrapMode)
{
}

// A positive set length wins. Otherwise the longest content decides: a curve with a duration of
// 1.5 and a last sprite key at 2 make 2 seconds. Events don't count, so a clip of events alone
// needs a set length to have one.
float AnimationClip::Length() const
{
    if (m_length > 0)
        return m_length;
    float length = 0;
    for (const PropertyCurve& curve : m_curves)
        length = std::max(length, curve.curve.Duration());
    for (const SpriteTrack& track : m_spriteTracks) {
        if (!track.keys.empty())
            length = std::max(length, track.keys.back().time);
    }
    return length;
}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property, Curve curve)
{
    m_curves.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddSprites(std::string path, std::vector<SpriteKey> keys)
{
    // `Sample` searches by time and `Length` reads the last key, so both need this order. Among
    // keys of equal time the one given last stays last, and is the one shown.
    std::ranges::stable_sort(keys, {}, &SpriteKey::time);
    m_spriteTracks.push_back({std::move(path), std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string handler, std::string parameter)
{
    // Goes in behind events of the same time, so that these fire in the order they were added when
    // the clip runs forwards.
    const auto place = std::ranges::upper_bound(m_events, time, {}, &AnimationEvent::time);
    m_events.insert(place, {time, std::move(handler), std::move(parameter)});
    return *this;
}

// With a length of 2 and 3 seconds elapsed, `Loop` gives 1, `PingPong` gives 4 - 3 = 1 on its way
// back, and the other modes hold at 2. At exactly 2 seconds `Loop` is already back at 0, while
// `PingPong` stands at the end.
float AnimationClip::WrappedTime(double elapsed, Engine::WrapMode mode) const
{
    const double length = Length();
    // An empty clip has no length to divide by, and `fmod` by 0 would give NaN.
    if (length <= 0 || elapsed <= 0)
        return 0;
    switch (mode) {
    case WrapMode::Loop:
        return static_cast<float>(std::fmod(elapsed, length));
    case WrapMode::PingPong: {
        const double place = std::fmod(elapsed, 2 * length);
        return static_cast<float>(place <= length ? place : 2 * length - place);
    }
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return static_cast<float>(std::min(elapsed, length));
}

void AnimationClip::Sample(Object& root, float time) const
{
    for (const PropertyCurve& curve : m_curves) {
        if (Object* target = FindTarget(root, curve.path))
            SetProperty(*target, curve.property, curve.curve.Evaluate(time));
    }
    for (const SpriteTrack& track : m_spriteTracks) {
        Object* target = track.keys.empty() ? nullptr : FindTarget(root, track.path);
        if (!target)
            continue;
        // Finds the first key later than `time`; the one before it is showing. With keys at 0, 0.5
        // and 1, a time of 0.5 picks the second. Before the first key, the first is shown early.
        const auto after = std::ranges::upper_bound(track.keys, time, {}, &SpriteKey::time);
        const SpriteKey& key = after == track.keys.begin() ? track.keys.front() : *(after - 1);
        for (const auto& component : target->Components()) {
            if (auto* shower = dynamic_cast<SpriteTarget*>(component.get())) {
                shower->ShowAnimatedSprite(key.sprite);
                // Only the first component that can show a sprite gets it.
                break;
            }
        }
    }
}

// Lays the passes end to end on the unwrapped time line and fires what falls in the span. For a
// loop of 2 seconds with an event at 0.5, a step from 1.9 to 2.6 covers passes 0 and 1; the event
// lies at 0.5 and 2.5, and only the second fires.
void AnimationClip::FireEvents(Object& root, double from, double to, Engine::WrapMode mode) const
{
    if (m_events.empty() || to <= from)
        return;
    const double length = Length();
    const bool repeats = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0;
    // A first step starts below 0, where the division would give pass -1.
    const long firstPass = repeats ? std::max(0L, static_cast<long>(std::floor(from / length))) : 0;
    const long lastPass =
        repeats ? std::min(firstPass + MOST_EVENT_PASSES, static_cast<long>(std::floor(to / length))) : 0;

    const auto fire = [&root, from, to](const AnimationEvent& event, double at) {
        // Leaving out the start and including the end means that two steps sharing a boundary
        // don't both fire an event on it.
        if (at <= from || at > to)
            return;
        // A handler may add components; the list is read afresh for each.
        for (size_t index = 0; index < root.Components().size(); ++index) {
            Component& component = *root.Components()[index];
            if (!component.IsActiveAndEnabled())
                continue;
            // Each receiver on the object gets the event whatever its handler name; telling the
            // names apart is up to the receiver.
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(&component))
                receiver->OnAnimationEvent(event);
        }
    };

    for (long pass = firstPass; pass <= lastPass; ++pass) {
        const double start = static_cast<double>(pass) * length;
        const bool backwards = mode == WrapMode::PingPong && pass % 2 == 1;
        if (!backwards) {
            for (const AnimationEvent& event : m_events) {
                // Where a ping-pong turns, the event at the turn belongs to the pass that ends there.
                if (mode == WrapMode::PingPong && pass > 0 && event.time <= 0)
                    continue;
                fire(event, start + event.time);
            }
        } else {
            // On the way back the latest event comes first. With a length of 2, an event at 0.5
            // lies at 2 + (2 - 0.5) = 3.5 in pass 1.
            for (auto event = m_events.rbegin(); event != m_events.rend(); ++event) {
                // The forward pass has already fired an event at the turn, at this same moment.
                if (event->time >= length)
                    continue;
                fire(*event, start + (length - event->time));
            }
        }
    }
}

} // namespace Engine
