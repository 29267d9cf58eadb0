#pragma once

// The framework's tween component: set up in a template, it drives one property of its object (alpha, position,
// rotation or scale) from a start to an end over a duration, after a delay, eased, once, looping or back and forth,
// on real time unless told otherwise, and says when a single pass ends. Floating texts restart theirs from code.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Curve.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <string>

namespace ZorvFrame::Tween {

enum class Type : int { Linear = 0, EaseIn = 1, EaseOut = 2, EaseInOut = 3, BounceIn = 4, BounceOut = 5 };
enum class LoopStyle : int { Once = 0, Loop = 1, PingPong = 2 };
enum class PlayDirection : int { Reverse = -1, Toggle = 0, Forward = 1 };
using finishedCallback = std::function<void()>;

} // namespace ZorvFrame::Tween

namespace ZorvFrame::UI {

class Tweener : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override { DoUpdate(); }
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDisabled() override { m_started = false; }

    virtual void OnFinish() { OnFinishEvent.Invoke(); }
    virtual bool IsFinish() { return true; }
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void ResetToBeginning();
    void Toggle();
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    float TweenFactor() const { return m_factor; }
    void SetTweenFactor(float factor) { m_factor = Engine::Clamp01(factor); }
    float AmountPerDelta();
    Tween::PlayDirection direction() const
    {
        return m_amountPerDelta < 0 ? Tween::PlayDirection::Reverse : Tween::PlayDirection::Forward;
    }
    Engine::Object& CachedTransform() const { return *m_transform; }

    int AddOnFinished(Tween::finishedCallback callback) { return OnFinishEvent.Add(std::move(callback)); }
    void RemoveOnFinished(int listener) { OnFinishEvent.Remove(listener); }

    void Sample(float factor, bool isFinished);
    static float BounceLogic(float val);

    Engine::UIEvent<> OnFinishEvent;

    // Takes the object's tweener of that kind (adding one when it has none in group 0) and sets it up to run.
    template <class T>
    static T* Begin(Engine::Object& go, float duration, float delay = 0);

    // The curve that the tween's start and end keys describe; it is kept with the component, and sampling goes by
    // the easing instead.
    static Engine::Curve DefaultCurve() { return Engine::Curve({{0, 0, 0, 1}, {1, 1, 1, 0}}); }

    bool m_playAtStart = false;
    Tween::Type m_easeType = Tween::Type::Linear;
    Engine::Curve m_animationCurve = DefaultCurve();
    Tween::LoopStyle m_loopStyle = Tween::LoopStyle::Once;
    bool m_useFixedUpdate = false;
    bool m_ignoreTimeScale = true;
    float m_delay = 0;
    float m_duration = 1;
    bool m_steeperCurves = false;
    int m_tweenGroup = 0;
    bool m_ignoreDelayAtReverse = false;

protected:
    virtual void OnUpdate(float factor, bool isFinished) = 0;

    Engine::Object* m_transform = nullptr;

private:
    void DoUpdate();
    void Prepare(float duration, float delay);

    bool m_started = false;
    double m_startTime = 0;
    float m_curDuration = 0;
    float m_amountPerDelta = 1000;
    float m_factor = 0;
};

class AlphaTweener : public Tweener {
public:
    void Bind(Engine::Binder& binder) override;
    static AlphaTweener* Begin(Engine::Object& go, float duration, float alpha, float delay = 0);
    void SetStartToCurrentValue() override { from = Value(); }
    void SetEndToCurrentValue() override { to = Value(); }
    float Value() const;
    void SetValue(float alpha);

    float from = 1;
    float to = 1;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class PositionTweener : public Tweener {
public:
    void Bind(Engine::Binder& binder) override;
    static PositionTweener* Begin(Engine::Object& go, float duration, Engine::Vec3 pos);
    static PositionTweener* Begin(Engine::Object& go, float duration, Engine::Vec3 pos, bool worldSpace);
    void SetStartToCurrentValue() override { m_fromPosition = Value(); }
    void SetEndToCurrentValue() override { m_toPosition = Value(); }
    void SetCurrentValueToStart() { SetValue(m_fromPosition); }
    void SetCurrentValueToEnd() { SetValue(m_toPosition); }
    void MoveTo(Engine::Vec3 position, float duration);
    Engine::Vec3 Value() const;
    void SetValue(Engine::Vec3 position);

    Engine::Vec3 m_fromPosition{0};
    Engine::Vec3 m_toPosition{0};
    bool m_worldSpace = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Turns about the view axis, the only one that the game's objects turn about.
class RotationTweener : public Tweener {
public:
    void Bind(Engine::Binder& binder) override;
    static RotationTweener* Begin(Engine::Object& go, float duration, Engine::Vec3 rot);
    void SetStartToCurrentValue() override { m_fromEulerAngle = {0, 0, Owner().LocalRotation()}; }
    void SetEndToCurrentValue() override { m_toEulerAngle = {0, 0, Owner().LocalRotation()}; }
    void SetCurrentValueToStart() { Owner().SetLocalRotation(m_fromEulerAngle.z); }
    void SetCurrentValueToEnd() { Owner().SetLocalRotation(m_toEulerAngle.z); }
    void RotateTo(Engine::Vec3 eulerAngles, float time = 0);
    void RotateTo(float x, float y, float z, float time) { RotateTo({x, y, z}, time); }
    // One axis, the other two at 0; only the view axis turns a picture, so the other two turn it upright.
    void RotateToX(float x) { RotateTo({x, 0, 0}); }
    void RotateToY(float y) { RotateTo({0, y, 0}); }
    void RotateToZ(float z) { RotateTo({0, 0, z}); }

    Engine::Vec3 m_fromEulerAngle{0};
    Engine::Vec3 m_toEulerAngle{0};
    bool m_isQuaternionLerp = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

class ScaleTweener : public Tweener {
public:
    void Bind(Engine::Binder& binder) override;
    static ScaleTweener* Begin(Engine::Object& go, float duration, Engine::Vec3 scale);
    void SetStartToCurrentValue() override { m_from = Owner().LocalScale(); }
    void SetEndToCurrentValue() override { m_to = Owner().LocalScale(); }
    void SetCurrentValueToStart() { Owner().SetLocalScale(m_from); }
    void SetCurrentValueToEnd() { Owner().SetLocalScale(m_to); }

    Engine::Vec3 m_from{1};
    Engine::Vec3 m_to{1};

protected:
    void OnUpdate(float factor, bool isFinished) override;
};

// Carries its object from where it is, or from another object, to a target object: world position, scale and
// turn, optionally staying with the target at the end.
class TransformTweener : public Tweener {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    static TransformTweener* Begin(Engine::Object& go, float duration, Engine::Object* to);
    static TransformTweener* Begin(Engine::Object& go, float duration, Engine::Object* from, Engine::Object* to);
    void SetStartToCurrentValue() override { Capture(); }
    void SetEndToCurrentValue() override {}
    void TransformTo(Engine::Object* to, float duration) { TransformTo(nullptr, to, duration); }
    void TransformTo(Engine::Object* from, Engine::Object* to, float duration);

    Engine::Handle<Engine::Object> m_fromTransform;
    Engine::Handle<Engine::Object> m_toTransform;
    bool m_parentWhenFinished = false;

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Capture();

    Engine::Vec3 m_position{0};
    float m_rotation = 0;
    Engine::Vec3 m_scale{1};
};

} // namespace ZorvFrame::UI
