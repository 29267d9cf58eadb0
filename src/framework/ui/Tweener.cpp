/*
 * Animates alpha, position, rotation, scale or a whole transform of an object over time. Tweener
 * advances one factor between 0 and 1, at a signed speed that also holds the direction; Sample
 * bends it by the ease type and passes it to the virtual OnUpdate, where each kind mixes its two
 * ends and writes the result to its owner. The static Begin forms find or add a component, prepare
 * it, take the current state as the start and set the target. Components from a template run by
 * themselves only when playAtStart is set.
 */
#include "framework/ui/Tweener.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace ZorvFrame::UI {

using Engine::Vec3;

namespace {

const bool REGISTERED = Engine::RegisterComponent<AlphaTweener>("AlphaTweener") &&
                        Engine::RegisterComponent<PositionTweener>("PositionTweener") &&
                        Engine::RegisterComponent<RotationTweener>("RotationTweener") &&
                        Engine::RegisterComponent<ScaleTweener>("ScaleTweener") &&
                        Engine::RegisterComponent<TransformTweener>("TransformTweener");

bool NearlyZero(float value)
{
    return std::abs(value) < 1e-6f;
}

} // namespace

void Tweener::Bind(Engine::Binder& binder)
{
    binder.Field("playAtStart", m_playAtStart);
    binder.Field("easeType", m_easeType);
    binder.Field("animationCurve", m_animationCurve);
    binder.Field("loopStyle", m_loopStyle);
    binder.Field("useFixedUpdate", m_useFixedUpdate);
    binder.Field("ignoreTimeScale", m_ignoreTimeScale);
    binder.Field("delay", m_delay);
    binder.Field("duration", m_duration);
    binder.Field("steeperCurves", m_steeperCurves);
    binder.Field("tweenGroup", m_tweenGroup);
    binder.Field("ignoreDelayAtReverse", m_ignoreDelayAtReverse);
}

// Being enabled is what makes a tweener run, so one without playAtStart waits for Play, Toggle or
// Begin to enable it.
void Tweener::OnCreate()
{
    m_transform = &Owner();
    SetEnabled(m_playAtStart);
}

// OnFrame and OnFixedStep test the same flag in opposite ways, so just one of them advances the
// factor; otherwise it would move twice.
void Tweener::OnFrame()
{
    if (!m_useFixedUpdate)
        DoUpdate();
}

void Tweener::OnFixedStep()
{
    if (m_useFixedUpdate)
        DoUpdate();
}

// Speed of the factor per second, negative while running backward. It is worked out again only
// when m_duration differs from the duration last seen, and the sign is carried over: a duration of
// 0.5 gives 2, or -2 in reverse. A duration near zero gives a fixed large speed instead of a
// division by zero.
float Tweener::AmountPerDelta()
{
    if (NearlyZero(m_duration))
        return 1000;
    if (m_duration != m_curDuration) {
        m_curDuration = m_duration;
        const float amount = std::abs(1 / m_duration);
        m_amountPerDelta = m_amountPerDelta < 0 ? -amount : amount;
    }
    return m_amountPerDelta;
}

// One step of the tween. The first call after a reset only notes when the start is due, and the
// factor moves from the next call on, once the delay has passed. Unscaled time is used just for
// per-frame updates; with useFixedUpdate the scaled clock is read even if ignoreTimeScale is set.
void Tweener::DoUpdate()
{
    const bool unscaled = m_ignoreTimeScale && !m_useFixedUpdate;
    const float delta = unscaled ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime();
    const double now = unscaled ? Engine::Time::RealNow() : Engine::Time::Now();
    if (!m_started) {
        m_started = true;
        const bool skipDelay = direction() == Tween::PlayDirection::Reverse && m_ignoreDelayAtReverse;
        m_startTime = now + (skipDelay ? 0 : m_delay);
        return;
    }
    if (now < m_startTime)
        return;
    m_factor += NearlyZero(m_duration) ? 1 : AmountPerDelta() * delta;
    switch (m_loopStyle) {
    case Tween::LoopStyle::Loop:
        // Only the fraction is kept, so the time beyond the end counts toward the next round: 1.25
        // goes on from 0.25.
        if (m_factor > 1)
            m_factor -= std::floor(m_factor);
        break;
    case Tween::LoopStyle::PingPong:
        if (m_factor > 1) {
            // The overshoot is reflected and the speed changes sign: 1.2 becomes 0.8 heading down,
            // and later -0.3 becomes 0.3 heading up. Turning the sign without reflecting would
            // leave the factor out of range and could flip it again on the next step.
            m_factor = 1 - (m_factor - std::floor(m_factor));
            m_amountPerDelta = -m_amountPerDelta;
        } else if (m_factor < 0) {
            m_factor = -m_factor;
            m_factor -= std::floor(m_factor);
            m_amountPerDelta = -m_amountPerDelta;
        }
        break;
    case Tween::LoopStyle::Once:
        if (NearlyZero(m_duration) || m_factor > 1 || m_factor < 0) {
            // The order matters. The clamped end is sampled first, so the target is met exactly,
            // and the component is disabled before OnFinish, so a tween started again from
            // OnFinish is not switched off afterwards.
            m_factor = Engine::Clamp01(m_factor);
            Sample(m_factor, true);
            SetEnabled(false);
            OnFinish();
            return;
        }
        break;
    }
    Sample(m_factor, false);
}

// Four parabolas of the same steepness that meet at a height of 1, near 0.3636, 0.7273 and 0.9091.
// The curve first rises from 0 to 1, then dips to 0.75, 0.9375 and 0.984375, each dip shallower
// than the last, and ends at 1.
float Tweener::BounceLogic(float val)
{
    if (val < 0.363636f)
        return 7.5625f * val * val;
    if (val < 0.727272f) {
        val -= 0.545454f;
        return 7.5625f * val * val + 0.75f;
    }
    if (val < 0.90909f) {
        val -= 0.818181f;
        return 7.5625f * val * val + 0.9375f;
    }
    val -= 0.9545454f;
    return 7.5625f * val * val + 0.984375f;
}

// Clamps the factor and bends it by the ease type before OnUpdate. It keeps no state, so it can be
// called outside the update to show a chosen moment, as ResetToBeginning and Started do.
void Tweener::Sample(float factor, bool isFinished)
{
    constexpr float PI = glm::pi<float>();
    float v = Engine::Clamp01(factor);
    switch (m_easeType) {
    case Tween::Type::EaseIn:
        // The steeper forms are squares, the others sines. At the halfway point the steeper
        // ease-in gives 0.25 and the steeper ease-out 0.75.
        v = m_steeperCurves ? v * v : 1 - std::sin(PI / 2 * (1 - v));
        break;
    case Tween::Type::EaseOut:
        v = m_steeperCurves ? 1 - (1 - v) * (1 - v) : std::sin(PI / 2 * v);
        break;
    case Tween::Type::EaseInOut:
        if (m_steeperCurves) {
            // Works on the distance from the middle, so both halves mirror each other. For 0.25, w
            // is -0.5, the sign is -1, the squared form gives 0.75, and the result is -0.375 + 0.5
            // = 0.125; 0.75 gives 0.875 in the same way.
            float w = 2 * v - 1;
            const float sign = w >= 0 ? 1.0f : -1.0f;
            w = 1 - std::abs(w);
            w = 1 - w * w;
            v = sign * w * 0.5f + 0.5f;
        } else {
            v = v - std::sin(2 * PI * v) / (2 * PI);
        }
        break;
    case Tween::Type::BounceIn:
        v = BounceLogic(v);
        break;
    case Tween::Type::BounceOut:
        // The same bounce read backward and upside down, so the small bounces come at the start.
        v = 1 - BounceLogic(1 - v);
        break;
    case Tween::Type::Linear:
        break;
    }
    OnUpdate(v, isFinished);
}

// Goes to the end the current direction starts from, 1 when running backward, and shows it at
// once, so the object already has its starting look during the delay. Clearing m_started makes the
// delay count anew.
void Tweener::ResetToBeginning()
{
    m_started = false;
    m_factor = AmountPerDelta() < 0 ? 1.0f : 0.0f;
    Sample(m_factor, false);
}

void Tweener::Play(bool forward)
{
    // The sign must be set before ResetToBeginning, which reads it to choose the end to start
    // from.
    m_amountPerDelta = std::abs(AmountPerDelta());
    if (!forward)
        m_amountPerDelta = -m_amountPerDelta;
    ResetToBeginning();
    if (!Enabled()) {
        SetEnabled(true);
        m_started = false;
    }
    // Having just been reset, this call only notes the start time, so the delay counts from Play
    // and not from the next frame.
    DoUpdate();
}

// Reverses from where the factor stands, without a reset: at 0.4 it heads back to 0, and at 0 it
// heads for 1. A tween that has already started does not wait for its delay again.
void Tweener::Toggle()
{
    m_amountPerDelta = m_factor > 0 ? -std::abs(AmountPerDelta()) : std::abs(AmountPerDelta());
    SetEnabled(true);
}

// Makes a component ready for a single forward run, whatever run it had before. The ease type and
// the steeperCurves flag are not touched, so a reused component keeps them. Storing m_curDuration
// along with the speed keeps AmountPerDelta from working it out again.
void Tweener::Prepare(float duration, float delay)
{
    m_started = false;
    m_factor = 0;
    m_delay = delay;
    m_duration = duration;
    m_amountPerDelta = duration > 0 ? std::abs(1 / duration) : 1000;
    m_curDuration = duration;
    m_loopStyle = Tween::LoopStyle::Once;
    m_animationCurve = DefaultCurve();
    SetEnabled(true);
}

// Uses the first tweener of this kind in group 0 and adds one only if there is none, so repeated
// calls on an object share a component and the newer run replaces the older. Tweeners in other
// groups are left alone. The caller must still set both ends, as Prepare does not touch them.
template <class T>
T* Tweener::Begin(Engine::Object& go, float duration, float delay)
{
    std::vector<T*> found;
    for (const auto& component : go.Components()) {
        if (auto* tweener = dynamic_cast<T*>(component.get()))
            found.push_back(tweener);
    }
    T* tweener = nullptr;
    for (T* candidate : found) {
        if (candidate->m_tweenGroup == 0) {
            tweener = candidate;
            break;
        }
    }
    if (!tweener)
        tweener = &go.AddComponent<T>();
    tweener->Prepare(duration, delay);
    return tweener;
}

// The template's body is in this source file, so each kind is instantiated here for callers in
// other files to link against. A new kind of tweener needs its own line.
template AlphaTweener* Tweener::Begin<AlphaTweener>(Engine::Object&, float, float);
template PositionTweener* Tweener::Begin<PositionTweener>(Engine::Object&, float, float);
template RotationTweener* Tweener::Begin<RotationTweener>(Engine::Object&, float, float);
template ScaleTweener* Tweener::Begin<ScaleTweener>(Engine::Object&, float, float);
template TransformTweener* Tweener::Begin<TransformTweener>(Engine::Object&, float, float);

namespace {

// What the kind forms share: the start from the current value, and a tween of no length ends at once.
template <class T>
T* Started(T* tweener, float duration)
{
    // Samples the end state now and disables the component, so the caller sees the target reached
    // on return and no update has to follow. The ends must be set before this is called.
    if (duration <= 0) {
        tweener->Sample(1, true);
        tweener->SetEnabled(false);
    }
    return tweener;
}

} // namespace

void AlphaTweener::Bind(Engine::Binder& binder)
{
    Tweener::Bind(binder);
    binder.Field("from", from);
    binder.Field("to", to);
}

// Looks in the same order as SetValue, canvas group first and renderer second, so what is read is
// what will be written. An object with neither counts as opaque.
float AlphaTweener::Value() const
{
    if (const auto* group = Owner().GetComponent<Engine::CanvasGroup>())
        return group->Alpha();
    if (const auto* renderer = Owner().GetComponent<Engine::Renderer>())
        return renderer->Color().a;
    return 1;
}

void AlphaTweener::SetValue(float alpha)
{
    if (auto* group = Owner().GetComponent<Engine::CanvasGroup>())
        group->SetAlpha(alpha);
    else if (auto* renderer = Owner().GetComponent<Engine::Renderer>())
        renderer->SetColor(renderer->Color().WithAlpha(alpha));
}

void AlphaTweener::OnUpdate(float factor, bool /*isFinished*/)
{
    SetValue(from + (to - from) * Engine::Clamp01(factor));
}

AlphaTweener* AlphaTweener::Begin(Engine::Object& go, float duration, float alpha, float delay)
{
    auto* tweener = Tweener::Begin<AlphaTweener>(go, duration, delay);
    // The start is read from the object as it is now, so a fade that replaces a running one goes
    // on from the alpha already reached.
    tweener->from = tweener->Value();
    tweener->to = alpha;
    return Started(tweener, duration);
}

void PositionTweener::Bind(Engine::Binder& binder)
{
    Tweener::Bind(binder);
    binder.Field("fromPosition", m_fromPosition);
    binder.Field("toPosition", m_toPosition);
    binder.Field("worldSpace", m_worldSpace);
}

// With a RectTransform, x and y are the anchored position and z comes from the local position;
// SetValue then writes x and y only. World space goes before both, so the ends of a tween must be
// given in the space that m_worldSpace selects.
Vec3 PositionTweener::Value() const
{
    if (m_worldSpace)
        return Owner().Position();
    if (const auto* rect = Owner().GetComponent<Engine::RectTransform>())
        return {rect->AnchoredPosition(), Owner().LocalPosition().z};
    return Owner().LocalPosition();
}

void PositionTweener::SetValue(Vec3 position)
{
    if (m_worldSpace)
        Owner().SetPosition(position);
    else if (auto* rect = Owner().GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition(Engine::Vec2(position));
    else
        Owner().SetLocalPosition(position);
}

void PositionTweener::OnUpdate(float factor, bool /*isFinished*/)
{
    SetValue(m_fromPosition * (1 - factor) + m_toPosition * factor);
}

void PositionTweener::MoveTo(Vec3 position, float duration)
{
    SetEnabled(true);
    m_duration = duration;
    // The current position has to be taken before ResetToBeginning, which samples at once and
    // writes a position built from the two ends.
    m_fromPosition = Value();
    m_toPosition = position;
    ResetToBeginning();
}

PositionTweener* PositionTweener::Begin(Engine::Object& go, float duration, Vec3 pos)
{
    auto* tweener = Tweener::Begin<PositionTweener>(go, duration);
    tweener->m_fromPosition = tweener->Value();
    tweener->m_toPosition = pos;
    return Started(tweener, duration);
}

PositionTweener* PositionTweener::Begin(Engine::Object& go, float duration, Vec3 pos, bool worldSpace)
{
    auto* tweener = Tweener::Begin<PositionTweener>(go, duration);
    // The space must be chosen before Value is read, or the start would be taken in one space and
    // applied in the other.
    tweener->m_worldSpace = worldSpace;
    tweener->m_fromPosition = tweener->Value();
    tweener->m_toPosition = pos;
    return Started(tweener, duration);
}

void RotationTweener::Bind(Engine::Binder& binder)
{
    Tweener::Bind(binder);
    binder.Field("fromEulerAngle", m_fromEulerAngle);
    binder.Field("toEulerAngle", m_toEulerAngle);
    binder.Field("isQuaternionLerp", m_isQuaternionLerp);
}

// Only the z angle is turned. With the quaternion flag, 350 to 10 becomes 350 to 370, a turn of 20
// degrees; without it the angle runs back through 340.
void RotationTweener::OnUpdate(float factor, bool /*isFinished*/)
{
    const float from = m_fromEulerAngle.z;
    float to = m_toEulerAngle.z;
    // A spherical turn takes the shorter way round.
    if (m_isQuaternionLerp)
        to = from + std::remainder(to - from, 360.0f);
    Owner().SetLocalRotation(Engine::Lerp(from, to, factor));
}

void RotationTweener::RotateTo(Vec3 eulerAngles, float time)
{
    SetEnabled(true);
    if (time > 0)
        m_duration = time;
    // Brings an angle into the range from 0 up to 360, so -90 becomes 270 and full turns drop out.
    // Both ends pass through it, and a time of zero or less keeps the earlier duration.
    const auto normal = [](float degrees) { return degrees - 360 * std::floor(degrees / 360); };
    m_fromEulerAngle = {0, 0, normal(Owner().LocalRotation())};
    m_toEulerAngle = {0, 0, normal(eulerAngles.z)};
    ResetToBeginning();
}

RotationTweener* RotationTweener::Begin(Engine::Object& go, float duration, Vec3 rot)
{
    auto* tweener = Tweener::Begin<RotationTweener>(go, duration);
    // Unlike RotateTo, this form takes the angles as given, so a target of 720 from 0 makes two
    // full turns unless the quaternion flag is set.
    tweener->m_fromEulerAngle = {0, 0, go.LocalRotation()};
    tweener->m_toEulerAngle = rot;
    return Started(tweener, duration);
}

void ScaleTweener::Bind(Engine::Binder& binder)
{
    Tweener::Bind(binder);
    binder.Field("from", m_from);
    binder.Field("to", m_to);
}

void ScaleTweener::OnUpdate(float factor, bool /*isFinished*/)
{
    Owner().SetLocalScale(m_from * (1 - factor) + m_to * factor);
}

ScaleTweener* ScaleTweener::Begin(Engine::Object& go, float duration, Vec3 scale)
{
    auto* tweener = Tweener::Begin<ScaleTweener>(go, duration);
    tweener->m_from = go.LocalScale();
    tweener->m_to = scale;
    return Started(tweener, duration);
}

void TransformTweener::Bind(Engine::Binder& binder)
{
    Tweener::Bind(binder);
    binder.Ref("fromTransform", m_fromTransform, false);
    binder.Ref("toTransform", m_toTransform, false);
    binder.Field("parentWhenFinished", m_parentWhenFinished);
}

void TransformTweener::OnCreate()
{
    Tweener::OnCreate();
    Capture();
}

// Remembers the owner's own state as the start for when there is no from object. It has to run
// before the first sample, which already moves the owner.
void TransformTweener::Capture()
{
    m_position = Owner().Position();
    m_rotation = Owner().Rotation();
    m_scale = Owner().LocalScale();
}

// Both ends are read again on each update, so the owner follows them if they move during the
// tween. Without a target nothing is written; without a from object the captured state is the
// start. Position and rotation are mixed in world space, scale in local space.
void TransformTweener::OnUpdate(float factor, bool isFinished)
{
    Engine::Object* to = m_toTransform.Get();
    if (!to)
        return;
    const Engine::Object* from = m_fromTransform.Get();
    const Vec3 position = from ? from->Position() : m_position;
    const Vec3 scale = from ? from->LocalScale() : m_scale;
    const float rotation = from ? from->Rotation() : m_rotation;
    Owner().SetPosition(Engine::Lerp(position, to->Position(), factor));
    Owner().SetLocalScale(Engine::Lerp(scale, to->LocalScale(), factor));
    // A spherical turn about the view axis takes the shorter way round.
    Owner().SetRotation(rotation + std::remainder(to->Rotation() - rotation, 360.0f) * factor);
    // The parent changes only on the finishing sample, after the owner has been placed on the
    // target.
    if (isFinished && m_parentWhenFinished)
        Owner().SetParent(to);
}

// Captures the present state first, since the reset below samples at once and would overwrite it.
// A duration of zero or less keeps the one already set, and a null from starts at the captured
// state.
void TransformTweener::TransformTo(Engine::Object* from, Engine::Object* to, float duration)
{
    if (duration > 0)
        m_duration = duration;
    Capture();
    m_fromTransform = from ? Engine::Handle<Engine::Object>(*from) : Engine::Handle<Engine::Object>();
    m_toTransform = to ? Engine::Handle<Engine::Object>(*to) : Engine::Handle<Engine::Object>();
    ResetToBeginning();
    PlayForward();
}

TransformTweener* TransformTweener::Begin(Engine::Object& go, float duration, Engine::Object* to)
{
    return Begin(go, duration, nullptr, to);
}

TransformTweener* TransformTweener::Begin(Engine::Object& go, float duration, Engine::Object* from, Engine::Object* to)
{
    auto* tweener = Tweener::Begin<TransformTweener>(go, duration);
    // A reused component still holds the state of its earlier run, so the start is captured again
    // here.
    tweener->Capture();
    tweener->m_fromTransform = from ? Engine::Handle<Engine::Object>(*from) : Engine::Handle<Engine::Object>();
    tweener->m_toTransform = to ? Engine::Handle<Engine::Object>(*to) : Engine::Handle<Engine::Object>();
    return Started(tweener, duration);
}

} // namespace ZorvFrame::UI
