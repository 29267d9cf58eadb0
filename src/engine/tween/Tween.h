#pragma once

// Tweens: values that change over time by an easing curve, as pieces move, hop, punch, shake and fade. A tween is
// started on its target and reads as one line at the call site:
//
//     Tween(piece).Scale(0, 0.35f).Ease(Ease::InBack).OnComplete([this] { Release(); });
//
// Every tween belongs to its target (an object, a renderer, or the component that owns a value tween) and dies
// with it, silently: no callback runs on a target that is gone. The handle that a caller keeps is generation-checked
// and reads as empty once the tween has ended. Tweens run in the frame's animation phase on the game's scaled time,
// or on real time where asked; they and their sequences come from pools, so a warm game allocates nothing for them.

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace Engine {

class BezierPath;
class Component;
class Curve;
class Object;
class Renderer;

enum class LoopType : uint8_t {
    Restart,     // each loop starts again from the start
    Yoyo,        // every second loop plays backwards
    Incremental, // each loop goes on from where the last one ended
};

inline constexpr int INFINITE_LOOPS = -1;

using TweenCallback = InlineFunction<void()>;

// A running tween or sequence, as its starter keeps it. Settings chain and return the handle; they are read when
// the tween starts, after its delay, so they may follow the call that made it. On an ended tween every setting and
// control does nothing. A tween inside a sequence is played by its sequence: its controls do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;
    // Seconds played since the delay, over all loops.
    float Elapsed() const;
    // One loop, and all of them (infinite for endless loops).
    float Duration() const;
    float FullDuration() const;
    int CompletedLoops() const;

    TweenHandle Ease(Engine::Ease ease, float overshoot = DEFAULT_OVERSHOOT) const;
    // The curve is copied into the tween; its value at 0 is the start and at 1 the end.
    TweenHandle Ease(const Curve& curve) const;
    TweenHandle Delay(float seconds) const;
    TweenHandle Loops(int count, LoopType type = LoopType::Restart) const;
    // The end given is an offset from the value at the start.
    TweenHandle Relative() const;
    // The tween plays from the value given to the current one.
    TweenHandle From() const;
    // The tween starts at this value rather than the current one.
    TweenHandle From(float start) const;
    TweenHandle From(Vec2 start) const;
    TweenHandle From(Vec3 start) const;
    TweenHandle From(Engine::Color start) const;
    // The duration given is a speed in units (or degrees) per second.
    TweenHandle SpeedBased() const;
    // Real time, which the game's time scale does not slow or stop.
    TweenHandle Unscaled() const;
    // A path tween turns the object along its direction of travel, plus so many degrees.
    TweenHandle OrientToPath(float angleOffset = 0) const;
    TweenHandle SetId(int id) const;

    // Callbacks: when the delay is over, after each update, at the end of each loop, at the end, and when the tween
    // is killed (also after it completes). None runs when the target is gone.
    TweenHandle OnStart(TweenCallback callback) const;
    TweenHandle OnUpdate(TweenCallback callback) const;
    TweenHandle OnStepComplete(TweenCallback callback) const;
    TweenHandle OnComplete(TweenCallback callback) const;
    TweenHandle OnKill(TweenCallback callback) const;

    // Completing first puts the tween at its end and runs its completion callbacks; an endless one ends its loop.
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start, delay included, and playing.
    void Restart() const;
    // Back to the start and paused.
    void Rewind() const;
    // To so many seconds after the delay, counting all loops; callbacks of what is skipped do not run.
    void Goto(float seconds, bool andPlay = false) const;

    // Forgets the tween without touching it.
    void Reset() { m_index = 0, m_generation = 0; }
    bool operator==(const TweenHandle&) const = default;

protected:
    friend class Tween;
    friend class Tweens;
    friend class Sequence;
    TweenHandle(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    uint32_t m_index = 0;
    uint32_t m_generation = 0; // 0 never names a tween
};

// Tweens played one after another or together on one time line, as one tween: it has its own loops, ease and
// callbacks. A tween added to a sequence leaves the frame's own list and must not have started yet.
class Sequence : public TweenHandle {
public:
    Sequence() = default;

    Sequence Append(TweenHandle tween) const;
    // At so many seconds from the sequence's start.
    Sequence Insert(float at, TweenHandle tween) const;
    // Together with the tween appended or inserted last.
    Sequence Join(TweenHandle tween) const;
    // Before everything, which moves back by its length.
    Sequence Prepend(TweenHandle tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence PrependInterval(float seconds) const;
    Sequence AppendCallback(TweenCallback callback) const;
    Sequence InsertCallback(float at, TweenCallback callback) const;

private:
    friend class Tween;
    using TweenHandle::TweenHandle;
};

// What tweens are started on: an object's transform, a renderer's tint, or any value through a getter and a
// setter. Each call starts a tween at once and returns its handle.
class Tween {
public:
    // Without a target: value tweens and sequences that belong to nothing and run to their end.
    Tween() = default;
    Tween(Object& object);     // NOLINT(google-explicit-constructor)
    Tween(Renderer& renderer); // NOLINT(google-explicit-constructor): fades and colours, and moves of its object
    // A component that owns value tweens and sequences, which die with it.
    explicit Tween(Component& owner);

    // The transform: world and local position, scale, rotation in degrees.
    TweenHandle Move(Vec3 to, float duration) const;
    TweenHandle MoveX(float to, float duration) const;
    TweenHandle MoveY(float to, float duration) const;
    TweenHandle MoveZ(float to, float duration) const;
    TweenHandle LocalMove(Vec3 to, float duration) const;
    TweenHandle LocalMoveX(float to, float duration) const;
    TweenHandle LocalMoveY(float to, float duration) const;
    TweenHandle LocalMoveZ(float to, float duration) const;
    TweenHandle Scale(float to, float duration) const;
    TweenHandle Scale(Vec3 to, float duration) const;
    TweenHandle ScaleX(float to, float duration) const;
    TweenHandle ScaleY(float to, float duration) const;
    TweenHandle ScaleZ(float to, float duration) const;
    TweenHandle Rotate(float degrees, float duration) const;
    TweenHandle LocalRotate(float degrees, float duration) const;

    // A punch swings the local value out by the punch and back, about `vibrato` times a second, dying away; at
    // elasticity 0 it never swings past the start, at 1 as far back as forth. It ends exactly where it began.
    TweenHandle PunchPosition(Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) const;
    TweenHandle PunchScale(Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) const;
    TweenHandle PunchRotation(float degrees, float duration, int vibrato = 10, float elasticity = 1) const;

    // A shake jumps the local value about in the x-y plane, `vibrato` times a second, each jump turning from the
    // last by 180 degrees give or take up to `randomness`; it fades out unless told not to, and ends where it began.
    TweenHandle ShakePosition(float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                              bool fadeOut = true) const;
    TweenHandle ShakePosition(float duration, float strength, int vibrato = 10, float randomness = 90,
                              bool fadeOut = true) const;
    TweenHandle ShakeScale(float duration, float strength, int vibrato = 10, float randomness = 90,
                           bool fadeOut = true) const;
    TweenHandle ShakeRotation(float duration, float degrees, int vibrato = 10, float randomness = 90,
                              bool fadeOut = true) const;

    // Moves to the end while hopping up (y) by `power` so many times.
    TweenHandle Jump(Vec3 to, float power, int jumps, float duration) const;
    TweenHandle LocalJump(Vec3 to, float power, int jumps, float duration) const;

    // Along a path of world positions, at an even speed. The path is copied into the tween's pool.
    TweenHandle FollowPath(const BezierPath& path, float duration) const;

    // The tint of the renderer (or of the object's first renderer): the whole colour, or only its alpha.
    TweenHandle Color(Engine::Color to, float duration) const;
    TweenHandle Fade(float alpha, float duration) const;

    // Any value of type float, Vec2, Vec3 or Color, through a getter and a setter.
    template <class Get, class Set, class Value>
    TweenHandle To(Get get, Set set, Value end, float duration) const;

    Engine::Sequence Sequence() const;

private:
    using Stored = glm::vec4;
    using Getter = InlineFunction<Stored(), 64>;
    using Setter = InlineFunction<void(Stored), 64>;

    TweenHandle StartValue(Getter get, Setter set, Stored end, float duration) const;
    static TweenHandle MakeHandle(uint32_t index);

    SlotId m_target;
    Object* m_object = nullptr;
    Renderer* m_renderer = nullptr;
};

// The tweens of a target, and the frame's step that plays them all.
class Tweens {
public:
    // Kills the tweens and sequences of the target; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const Component& target, bool complete = false);
    static int Kill(SlotId target, bool complete = false);
    static int KillById(int id, bool complete = false);
    static void KillAll(bool complete = false);
    static int Complete(SlotId target);
    static int Complete(const Object& target);
    // The target's tweens and sequences that have not ended.
    static int Count(SlotId target);
    static int Count(const Object& target);
    static int Count(const Component& target);
    static int ActiveCount();

    // Makes room for so many tweens and paths, so the first busy frame does not grow the pools.
    static void Reserve(size_t tweens, size_t paths = 16);
    // The frame's step. The world runs it in its animation phase; it is public for tools that run tweens alone.
    static void Update(float deltaTime, float unscaledDeltaTime);
};

namespace Detail {

template <class Value>
glm::vec4 ToTweenValue(const Value& value)
{
    if constexpr (std::is_same_v<Value, Color>)
        return {value.r, value.g, value.b, value.a};
    else if constexpr (std::is_same_v<Value, Vec3>)
        return {value, 0};
    else if constexpr (std::is_same_v<Value, Vec2>)
        return {value, 0, 0};
    else
        return {static_cast<float>(value), 0, 0, 0};
}

template <class Value>
Value FromTweenValue(glm::vec4 value)
{
    if constexpr (std::is_same_v<Value, Color>)
        return {value.r, value.g, value.b, value.a};
    else if constexpr (std::is_same_v<Value, Vec3>)
        return Vec3(value);
    else if constexpr (std::is_same_v<Value, Vec2>)
        return Vec2(value);
    else
        return value.x;
}

} // namespace Detail

template <class Get, class Set, class Value>
TweenHandle Tween::To(Get get, Set set, Value end, float duration) const
{
    using V = std::conditional_t<std::is_arithmetic_v<Value>, float, Value>;
    static_assert(std::is_same_v<V, float> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                      std::is_same_v<V, Engine::Color>,
                  "tweens run on float, Vec2, Vec3 and Color");
    static_assert(sizeof(Get) <= 48 && sizeof(Set) <= 48, "the getter or setter captures too much to be kept inline");
    return StartValue([get = std::move(get)]() { return Detail::ToTweenValue<V>(get()); },
                      [set = std::move(set)](glm::vec4 value) { set(Detail::FromTweenValue<V>(value)); },
                      Detail::ToTweenValue<V>(static_cast<V>(end)), duration);
}

} // namespace Engine
