/*
 * Plays tweens held as pooled records, which handles name by index and generation. Create takes a
 * free record, puts it on the active list and links it to its target, after which handle methods
 * change its settings. Each frame Update moves the unpaused roots through Advance, which uses
 * Locate to find the loop and Apply to write the value; a sequence hands its time on to its
 * children. Capture fixes start and end values, at the first step unless a setting needs them
 * earlier. Killing only marks a record, and Flush reuses it when no BusyScope is open, so
 * references hold while callbacks run.
 */
#include "engine/tween/Tween.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/BezierPath.h"
#include "engine/tween/Curve.h"
#include "engine/tween/TweenRandom.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace Engine {

namespace {

// Marks the end of a list or a missing path, since index 0 is a valid record and a valid path.
constexpr uint32_t NONE = UINT32_MAX;
// Records are allocated in blocks of this size that never move, so a `Record&` stays valid when a
// callback makes more tweens.
constexpr size_t CHUNK = 256;
constexpr float PI = std::numbers::pi_v<float>;

// The kind decides what ReadCurrent reads, what Write sets and what type the target handle stands
// for: a renderer for Color and Fade, an object for the transform kinds.
enum class Kind : uint8_t {
    Position,
    LocalPosition,
    Scale,
    Rotation,
    LocalRotation,
    PunchPosition,
    PunchScale,
    PunchRotation,
    ShakePosition,
    ShakeScale,
    ShakeRotation,
    Jump,
    LocalJump,
    Path,
    Color,
    Fade,
    Value,
    Sequence,
    Callback,
};

// One bit for each callback that is set, kept in `Record::callbacks` so that a step without
// callbacks need not touch `Extras`.
enum CallbackBit : uint8_t {
    ON_START = 1,
    ON_UPDATE = 2,
    ON_STEP_COMPLETE = 4,
    ON_COMPLETE = 8,
    ON_KILL = 16,
};

// What the frame's step reads of every tween; callbacks and other rarely read parts live in `Extras`.
struct Record {
    // Raised when the tween is killed, which makes old handles stale at once. It never becomes 0,
    // the value IsLive refuses.
    uint32_t generation = 1;
    bool alive = false;
    bool captured = false; // the start and end values are known
    bool started = false;  // the delay is over and the start callback has run
    bool completed = false;
    bool paused = false;
    // Played by a sequence: Update skips it, and a handle can no longer kill, pause or move it on
    // its own.
    bool nested = false;
    bool orphan = false; // a tween in a sequence whose target is gone
    bool relative = false;
    // Runs from the given value to the current one: Capture swaps start and end.
    bool from = false;
    bool hasStart = false;
    // Until Capture, `duration` holds a speed in units per second; Capture turns it into seconds.
    bool speedBased = false;
    bool unscaled = false;
    bool orient = false;
    bool fadeOut = true;
    Kind kind = Kind::Value;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    // Bit 0 is x, bit 1 is y, bit 2 is z and bit 3 is the fourth component. Capture leaves the
    // components without a bit at their current value.
    uint8_t axes = 0b111;
    uint8_t callbacks = 0;
    // Generation 0 means no target, and such a tween never counts as having lost it.
    SlotId target;
    float delay = 0;
    // The length of one loop, without the delay. For a sequence it grows as children are inserted.
    float duration = 0;
    float position = 0; // seconds since the tween began, delay included
    float overshoot = DEFAULT_OVERSHOOT;
    int loops = 1;
    // Loops already reported to the step callback. Advance catches up from here, so a long frame
    // skips none.
    int completedLoops = 0;
    glm::vec4 given{0}; // the end as the caller gave it
    glm::vec4 start{0};
    glm::vec4 end{0};
    glm::vec4 startGiven{0};
    glm::vec4 strength{0}; // of a punch, shake or jump (power in x)
    int vibrato = 10;
    // Capture works it out for punches and shakes once the duration is known; jumps set it when
    // they are made.
    int swings = 1;       // half swings of a punch, jumps of a shake or a jump
    float elasticity = 1; // or the randomness of a shake, or the angle offset of a path
    uint32_t seed = 0;
    // Index into `Pool::paths`, held by this tween alone until Flush gives it back.
    uint32_t path = NONE;
    int id = 0;
    // A sequence's children in the order of their start times, and where it last put them.
    uint32_t targetNext = NONE; // the other tweens of the same target
    uint32_t targetPrevious = NONE;
    // True while the record is in its target's list, which keeps Link and Unlink from running
    // twice on the same record.
    bool linked = false;
    uint32_t parent = NONE;
    uint32_t firstChild = NONE;
    uint32_t lastChild = NONE;
    uint32_t nextSibling = NONE;
    uint32_t previousSibling = NONE;
    // Start time on the parent's time line, before the child's own delay.
    float insertTime = 0;
    // Where the latest child was inserted, which is where Join puts the next one.
    float lastInsertTime = 0;
    // The eased time the children were last moved to; the next step moves them on from here.
    float sequenceLocal = 0;
    // The loop `sequenceLocal` belongs to. A different loop in the next step means an end of the
    // time line has been crossed.
    int sequenceLoop = 0;
};

using Getter = InlineFunction<glm::vec4(), 64>;
using Setter = InlineFunction<void(glm::vec4), 64>;

// Runs parallel to `Record`: the same index finds both.
struct Extras {
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;
    TweenCallback onComplete;
    TweenCallback onKill;
    Getter get;
    Setter set;
    Curve curve;
};

struct Attachment;

// All the state the tweens share. An index is in `free`, or in use and reached through `active`,
// its sequence or `doomed`; it goes back to `free` only in Flush.
struct Pool {
    std::vector<std::unique_ptr<Record[]>> records;
    std::vector<std::unique_ptr<Extras[]>> extras;
    std::vector<uint32_t> free;
    std::vector<uint32_t> active;   // tweens and sequences that the frame plays, in the order made
    std::vector<uint32_t> doomed;   // killed, given back once the frame's list no longer holds them
    // Heads of lists linked through `targetNext`. A handle slot can be used again, so one list may
    // hold tweens of several generations, and its readers compare the whole id.
    std::vector<uint32_t> byTarget; // the newest tween of each handle slot
    std::vector<std::unique_ptr<BezierPath>> paths;
    std::vector<uint32_t> freePaths;
    // How many BusyScopes are open. They nest, because a callback run by one call may itself kill
    // or move tweens.
    int busy = 0;
    const World* world = nullptr;
    // Weak, because the world's phase work owns the attachment; it expires when the world drops
    // that work.
    std::weak_ptr<Attachment> attachment;

    ~Pool();
};

// A plain flag that can still be read after the pool's destructor has run. ~Attachment needs it
// when a world outlives the pool at program exit.
bool s_poolAlive = false;

// Built on first use, so it is ready whenever the first tween is made.
Pool& ThePool()
{
    static Pool pool;
    s_poolAlive = true;
    return pool;
}

Pool::~Pool()
{
    s_poolAlive = false;
}

// Index 300 is entry 44 of block 1. The index must be below Capacity().
Record& Get(uint32_t index)
{
    return ThePool().records[index / CHUNK][index % CHUNK];
}

Extras& ExtrasOf(uint32_t index)
{
    return ThePool().extras[index / CHUNK][index % CHUNK];
}

size_t Capacity()
{
    return ThePool().records.size() * CHUNK;
}

void Flush();

// Lists change only when nothing walks them: a killed tween is given back once the outermost call has ended, and
// outside the frame's step only when many wait, since giving back walks the whole list.
constexpr size_t DOOMED_BEFORE_FLUSH = 256;

// Put one around whatever may kill tweens or run callbacks. Only the outermost scope flushes, and
// only its own `flush` flag counts.
struct BusyScope {
    explicit BusyScope(bool flush = false) : m_flush(flush) { ++ThePool().busy; }
    ~BusyScope()
    {
        Pool& pool = ThePool();
        // The count drops first, so Flush runs with no walk open. Outside the frame's step, fewer
        // than 256 dead records simply wait for the next Update.
        if (--pool.busy == 0 && (m_flush || pool.doomed.size() >= DOOMED_BEFORE_FLUSH))
            Flush();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool m_flush;
};

// Puts the tween at the front of its target's list. Tweens::Kill depends on that: a tween added
// during its walk lands behind it.
void Link(uint32_t index)
{
    Pool& pool = ThePool();
    Record& record = Get(index);
    // A tween without a target belongs to no list. A sequence made without one is linked later,
    // when its first child lends it a target.
    if (record.linked || record.target.generation == 0)
        return;
    // New slots must start as NONE, since 0 would name the first record as the head of each.
    if (pool.byTarget.size() <= record.target.index)
        pool.byTarget.resize(record.target.index + 1, NONE);
    uint32_t& head = pool.byTarget[record.target.index];
    record.targetNext = head;
    record.targetPrevious = NONE;
    if (head != NONE)
        Get(head).targetPrevious = index;
    head = index;
    record.linked = true;
}

// Works without a search because the list is doubly linked. The target must still be the one used
// in Link, as its slot index finds the head.
void Unlink(uint32_t index)
{
    Record& record = Get(index);
    if (!record.linked)
        return;
    // Without a previous entry the record is the head, so the slot itself must move on to the next
    // one.
    if (record.targetPrevious != NONE)
        Get(record.targetPrevious).targetNext = record.targetNext;
    else
        ThePool().byTarget[record.target.index] = record.targetNext;
    if (record.targetNext != NONE)
        Get(record.targetNext).targetPrevious = record.targetPrevious;
    record.linked = false;
}

// Adds one block to both arrays together, so `records` and `extras` keep the same indices.
void GrowRecords()
{
    Pool& pool = ThePool();
    const auto first = static_cast<uint32_t>(Capacity());
    pool.records.push_back(std::make_unique<Record[]>(CHUNK));
    pool.extras.push_back(std::make_unique<Extras[]>(CHUNK));
    pool.free.reserve(pool.free.size() + CHUNK);
    // Pushed from high to low so the lowest index is taken first: with `first` 256 it pushes 511
    // down to 256, and `back()` is then 256.
    for (uint32_t index = first + CHUNK; index-- > first;)
        pool.free.push_back(index);
    // An index is in each of these lists at most once, so room for the full capacity means they do
    // not reallocate until the next growth.
    pool.active.reserve(Capacity());
    pool.doomed.reserve(Capacity());
}

// Returns the index of a path object for the caller to fill. A reused one still holds the last
// tween's path.
uint32_t AcquirePath()
{
    Pool& pool = ThePool();
    if (pool.freePaths.empty()) {
        // The index is taken before the path is added, so it is the position that path is about to
        // get.
        pool.freePaths.push_back(static_cast<uint32_t>(pool.paths.size()));
        pool.paths.push_back(std::make_unique<BezierPath>());
    }
    const uint32_t index = pool.freePaths.back();
    pool.freePaths.pop_back();
    return index;
}

// Gives the killed records back. It must not run while anything walks `active`, a target's list or
// a sequence's children, as it shortens or cuts them.
void Flush()
{
    Pool& pool = ThePool();
    // Comes before the indices are freed; otherwise a reused record would be found in the list
    // twice and step twice in a frame. Nested tweens leave it too and are then reached only
    // through their parent.
    std::erase_if(pool.active, [](uint32_t index) {
        const Record& record = Get(index);
        return !record.alive || record.nested;
    });
    for (const uint32_t index : pool.doomed) {
        Record& record = Get(index);
        Extras& extras = ExtrasOf(index);
        // Destroys what the callbacks captured, so a dead tween in the free list keeps nothing
        // alive.
        extras.onStart.Reset();
        extras.onUpdate.Reset();
        extras.onStepComplete.Reset();
        extras.onComplete.Reset();
        extras.onKill.Reset();
        extras.get.Reset();
        extras.set.Reset();
        Unlink(index);
        if (record.path != NONE) {
            pool.freePaths.push_back(record.path);
            record.path = NONE;
        }
        // Comes last: from here on Create may hand out the index and overwrite the record.
        pool.free.push_back(index);
    }
    pool.doomed.clear();
}

void KillRecord(uint32_t index, bool runKillCallback);

// When the world goes, its objects have gone before it, and with them every tween's target.
struct Attachment {
    // Not copyable, because the destructor kills every tween and must run once per world.
    Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;
    ~Attachment()
    {
        if (!s_poolAlive)
            return;
        Pool& pool = ThePool();
        pool.world = nullptr;
        // Keeps the list whole during the loop and gives everything back at its end.
        BusyScope busy(true);
        // Kill callbacks are skipped, since what they captured may have gone with the world's
        // objects.
        for (size_t index = 0; index < pool.active.size(); ++index)
            KillRecord(pool.active[index], false);
    }
};

// Registers Update with the current world, once per world. Without a world it does nothing, and
// the next Create tries again.
void EnsureAttached()
{
    if (!World::Exists())
        return;
    Pool& pool = ThePool();
    World& world = World::Current();
    // The address alone is not enough, as a new world may be built where the old one stood; an
    // expired attachment gives that away.
    if (pool.world == &world && !pool.attachment.expired())
        return;
    auto attachment = std::make_shared<Attachment>();
    pool.attachment = attachment;
    pool.world = &world;
    // The lambda holds the shared pointer, so the attachment lives exactly as long as the world
    // keeps this work.
    world.AddPhaseWork(FramePhase::Animation,
                       [attachment] { Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
}

// Makes a record of any kind with default settings and starts it playing from the next Update. The
// caller fills in the values afterwards, which works because nothing is read from the target here.
uint32_t Create(Kind kind, SlotId target, float duration)
{
    EnsureAttached();
    Pool& pool = ThePool();
    if (pool.free.empty())
        GrowRecords();
    const uint32_t index = pool.free.back();
    pool.free.pop_back();
    Record& record = Get(index);
    const uint32_t generation = record.generation;
    // Clears all that the last tween left, apart from the generation, which must carry on so that
    // old handles do not match the new tween.
    record = Record();
    record.generation = generation;
    record.alive = true;
    record.kind = kind;
    record.target = target;
    record.duration = std::max(duration, 0.0f);
    switch (kind) {
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::PunchRotation:
    case Kind::ShakePosition:
    case Kind::ShakeScale:
    case Kind::ShakeRotation:
    case Kind::Jump:
    case Kind::LocalJump:
    case Kind::Path:
    case Kind::Sequence:
    case Kind::Callback:
        // These kinds shape their own motion or only pass time on, so they start without easing.
        // Ease can still change that.
        record.ease = Ease::Linear;
        break;
    default:
        break;
    }
    pool.active.push_back(index);
    Link(index);
    return index;
}

// The test behind each handle call. The range check comes before Get, which has none of its own.
bool IsLive(uint32_t index, uint32_t generation)
{
    return generation != 0 && index < Capacity() && Get(index).generation == generation && Get(index).alive;
}

// A record keeps only a handle to its target, so an object destroyed in mid-tween shows up here as
// a failed lookup.
bool TargetGone(const Record& record)
{
    return record.target.generation != 0 && HandleTable::Find(record.target) == nullptr;
}

// Only for kinds whose target is an object. The result is null once the object is gone, so callers
// that use it need a target that still exists.
Object* TargetObject(const Record& record)
{
    return static_cast<Object*>(HandleTable::Find(record.target));
}

// Only for Color and Fade, whose target is the renderer's own id rather than its object's.
Renderer* TargetRenderer(const Record& record)
{
    return static_cast<Renderer*>(static_cast<Component*>(HandleTable::Find(record.target)));
}

// Full length on a parent's time line: delay 0.5, duration 2 and 3 loops give 6.5. A negative loop
// count is taken as one loop, so an endless child still has a finite place in a sequence.
float Span(const Record& record)
{
    return record.delay + record.duration * static_cast<float>(std::max(record.loops, 1));
}

void Call(uint32_t index, TweenCallback Extras::*callback)
{
    const TweenCallback& call = ExtrasOf(index).*callback;
    if (call)
        call();
}

// Ends the tween for all handles at once but leaves the record in place, so loops that stand on it
// can still follow its links. A second call does nothing.
void KillRecord(uint32_t index, bool runKillCallback)
{
    Record& record = Get(index);
    if (!record.alive)
        return;
    record.alive = false;
    // Skips 0 when the counter wraps, because generation 0 means no tween.
    if (++record.generation == 0)
        record.generation = 1;
    // Children end with their sequence, without their own kill callbacks.
    for (uint32_t child = record.firstChild; child != NONE; child = Get(child).nextSibling)
        KillRecord(child, false);
    ThePool().doomed.push_back(index);
    // Runs last, when the tween already counts as dead: a handle used inside the callback is
    // inactive, and killing it again does nothing.
    if (runKillCallback && (record.callbacks & ON_KILL))
        Call(index, &Extras::onKill);
}

glm::vec4 ColorValue(Color color)
{
    return {color.r, color.g, color.b, color.a};
}

// Reads in the space Write later sets: punches and shakes work on local values, Jump and Path on
// world ones. Single numbers such as an angle or an alpha go into x.
glm::vec4 ReadCurrent(const Record& record)
{
    switch (record.kind) {
    case Kind::Position:
    case Kind::Jump:
    case Kind::Path:
        return {TargetObject(record)->Position(), 0};
    case Kind::LocalPosition:
    case Kind::LocalJump:
    case Kind::PunchPosition:
    case Kind::ShakePosition:
        return {TargetObject(record)->LocalPosition(), 0};
    case Kind::Scale:
    case Kind::PunchScale:
    case Kind::ShakeScale:
        return {TargetObject(record)->LocalScale(), 0};
    case Kind::Rotation:
        return {TargetObject(record)->Rotation(), 0, 0, 0};
    case Kind::LocalRotation:
    case Kind::PunchRotation:
    case Kind::ShakeRotation:
        return {TargetObject(record)->LocalRotation(), 0, 0, 0};
    case Kind::Color:
        return ColorValue(TargetRenderer(record)->Color());
    case Kind::Fade:
        return {TargetRenderer(record)->Color().a, 0, 0, 0};
    case Kind::Value:
    case Kind::Sequence:
    case Kind::Callback:
        return glm::vec4(0);
    }
    return glm::vec4(0);
}

// Kinds with a given end value. For the others From does nothing, and Capture keeps only the
// start.
bool HasEnd(Kind kind)
{
    switch (kind) {
    case Kind::Position:
    case Kind::LocalPosition:
    case Kind::Scale:
    case Kind::Rotation:
    case Kind::LocalRotation:
    case Kind::Jump:
    case Kind::LocalJump:
    case Kind::Color:
    case Kind::Fade:
    case Kind::Value:
        return true;
    default:
        return false;
    }
}

void Write(uint32_t index, Record& record, float eased, int loop);

// Fixes the start and end values from what the target holds now.
void Capture(uint32_t index)
{
    Record& record = Get(index);
    // Values are fixed once, so a restart or a second loop begins from the same start, not from
    // where the target has come to.
    if (record.captured)
        return;
    record.captured = true;
    const glm::vec4 current = record.kind == Kind::Value ? ExtrasOf(index).get() : ReadCurrent(record);
    record.start = current;
    if (HasEnd(record.kind)) {
        glm::vec4 end = current;
        glm::vec4 start = current;
        for (int axis = 0; axis < 4; ++axis) {
            if (record.axes & (1u << axis)) {
                // With current x at 2 and a given 3, a relative tween ends at 5 and an absolute
                // one at 3. Relative counts from the current value even when a start was given.
                end[axis] = record.relative ? current[axis] + record.given[axis] : record.given[axis];
                if (record.hasStart)
                    start[axis] = record.startGiven[axis];
            }
        }
        // A move to 5 on an object at 2 now starts at 5 and ends at 2.
        if (record.from)
            std::swap(start, end);
        record.start = start;
        record.end = end;
    }
    // Must follow the start and end values, which give the distance, and come before the swings,
    // which need the seconds. A distance of 6 at speed 3 takes 2 seconds; speed 0 gives duration
    // 0, which ends at the first step.
    if (record.speedBased) {
        const float speed = record.duration;
        float distance = glm::length(record.end - record.start);
        if (record.kind == Kind::Path)
            distance = ThePool().paths[record.path]->Length();
        record.duration = speed > 0 ? distance / speed : 0;
    }
    switch (record.kind) {
    case Kind::PunchPosition:
    case Kind::PunchScale:
    case Kind::PunchRotation:
        // Vibrato counts half swings per second: 10 over 0.5 seconds gives 5. At least one is
        // kept, as PunchWave divides by it.
        record.swings =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(record.vibrato) * record.duration)));
        break;
    case Kind::ShakePosition:
    case Kind::ShakeScale:
    case Kind::ShakeRotation:
        // At least 2, because the first and last points are the start itself, and only points
        // between them move the target.
        record.swings =
            std::max(2, static_cast<int>(std::lround(static_cast<float>(record.vibrato) * record.duration)));
        record.seed = TweenRandom();
        break;
    default:
        break;
    }
    // Shows the start value at once, so the target does not sit at its old value during the delay.
    if (record.from || record.hasStart)
        Write(index, record, 0, 0);
}

// Takes and returns progress in a loop. The result may leave the range 0 to 1, for an ease that
// overshoots, and Write clamps it where a kind cannot take that.
float EaseOf(uint32_t index, const Record& record, float t)
{
    if (record.ease == Ease::Custom)
        return ExtrasOf(index).curve.Evaluate(t);
    if (record.ease == Ease::Linear)
        return t;
    return EaseAt(record.ease, t, record.overshoot);
}

// A sine of `halfSwings` half waves under a falling envelope, with swings to the negative side
// scaled by elasticity. With 5 half swings the first peak is at t 0.1 with value 1; at t 0.3 the
// sine is -1 and the envelope 0.7 / 0.9, so elasticity 0.5 gives about -0.39.
float PunchWave(float t, int halfSwings, float elasticity)
{
    // Exactly 0 at both ends, so the target returns to its start without rounding error.
    if (t <= 0 || t >= 1)
        return 0;
    const float swing = std::sin(PI * static_cast<float>(halfSwings) * t);
    // Full strength at the first peak, dying away to nothing at the end.
    const float peak = 0.5f / static_cast<float>(halfSwings);
    const float envelope = t <= peak ? 1 : (1 - t) / (1 - peak);
    return envelope * (swing >= 0 ? swing : swing * elasticity);
}

// The shake's jump number `step` as a direction scaled by its strength; the first and the last are the start.
Vec2 ShakePoint(const Record& record, int step)
{
    if (step <= 0 || step >= record.swings)
        return Vec2(0);
    // Half a turn per step throws each point to the other side of the last, and randomness bends
    // that by up to its number of degrees either way. The angle comes from seed and step, so no
    // points need to be stored between frames.
    const float turn = Hash01(record.seed, 0) * 360 + static_cast<float>(step) * 180 +
                       (Hash01(record.seed, static_cast<uint32_t>(step)) * 2 - 1) * record.elasticity;
    // With 5 swings the strength falls from 0.8 at step 1 to 0.2 at step 4.
    const float fade = record.fadeOut ? 1 - static_cast<float>(step) / static_cast<float>(record.swings) : 1;
    const float radians = glm::radians(turn);
    return Vec2(std::cos(radians) * record.strength.x, std::sin(radians) * record.strength.y) * fade;
}

// Moves in a straight line between neighbouring points: with 5 swings, t 0.5 is 2.5 steps along,
// halfway from point 2 to point 3.
Vec2 ShakeOffset(const Record& record, float t)
{
    const float along = Clamp01(t) * static_cast<float>(record.swings);
    // At t 1 the step would be 5 of 5; held at 4, the blend reaches the last point, which is zero.
    const int step = std::min(static_cast<int>(along), record.swings - 1);
    return Lerp(ShakePoint(record, step), ShakePoint(record, step + 1), along - static_cast<float>(step));
}

// Takes the other axes from the target as it is now, so a MoveX and a MoveY can run on one object
// without undoing each other.
Vec3 MergeAxes(Vec3 current, Vec3 value, uint8_t axes)
{
    for (int axis = 0; axis < 3; ++axis) {
        if (axes & (1u << axis))
            current[axis] = value[axis];
    }
    return current;
}

// Sets the target to the value at this progress. The result comes from the captured start and not
// from the last frame, so any time can be written in any order.
void Write(uint32_t index, Record& record, float eased, int loop)
{
    glm::vec4 value = record.start + (record.end - record.start) * eased;
    // Each loop begins where the last ended: from 0 to 2, loop 3 at half way gives 1 + 6 = 7.
    if (record.loopType == LoopType::Incremental)
        value += (record.end - record.start) * static_cast<float>(loop);
    const Vec3 vector(value);
    const Vec3 base(record.start);

    switch (record.kind) {
    case Kind::Position: {
        Object* object = TargetObject(record);
        object->SetPosition(record.axes == 0b111 ? vector : MergeAxes(object->Position(), vector, record.axes));
        break;
    }
    case Kind::LocalPosition: {
        Object* object = TargetObject(record);
        object->SetLocalPosition(record.axes == 0b111 ? vector
                                                      : MergeAxes(object->LocalPosition(), vector, record.axes));
        break;
    }
    case Kind::Scale: {
        Object* object = TargetObject(record);
        object->SetLocalScale(record.axes == 0b111 ? vector : MergeAxes(object->LocalScale(), vector, record.axes));
        break;
    }
    case Kind::Rotation:
        TargetObject(record)->SetRotation(value.x);
        break;
    case Kind::LocalRotation:
        TargetObject(record)->SetLocalRotation(value.x);
        break;
    case Kind::PunchPosition:
        TargetObject(record)->SetLocalPosition(base + Vec3(record.strength) *
                                                          PunchWave(eased, record.swings, record.elasticity));
        break;
    case Kind::PunchScale:
        TargetObject(record)->SetLocalScale(base +
                                            Vec3(record.strength) * PunchWave(eased, record.swings, record.elasticity));
        break;
    case Kind::PunchRotation:
        TargetObject(record)->SetLocalRotation(record.start.x +
                                               record.strength.x * PunchWave(eased, record.swings, record.elasticity));
        break;
    case Kind::ShakePosition:
        TargetObject(record)->SetLocalPosition(base + Vec3(ShakeOffset(record, eased), 0));
        break;
    case Kind::ShakeScale:
        TargetObject(record)->SetLocalScale(base + Vec3(ShakeOffset(record, eased), 0));
        break;
    case Kind::ShakeRotation:
        TargetObject(record)->SetLocalRotation(record.start.x + ShakeOffset(record, eased).x);
        break;
    case Kind::Jump:
    case Kind::LocalJump: {
        const float along = Clamp01(eased) * static_cast<float>(record.swings);
        // Progress within the current hop. Each hop is a parabola that peaks at `power`: with 2
        // jumps, progress 0.25 is the middle of the first. At the very end it is 0, so the target
        // lands on its end value.
        const float hop = along - std::floor(along);
        Vec3 position = vector;
        position.y += record.strength.x * 4 * hop * (1 - hop);
        if (record.kind == Kind::Jump)
            TargetObject(record)->SetPosition(position);
        else
            TargetObject(record)->SetLocalPosition(position);
        break;
    }
    case Kind::Path: {
        const BezierPath& path = *ThePool().paths[record.path];
        // Clamped, so an ease that overshoots stays at the end of the path.
        const float distance = Clamp01(eased) * path.Length();
        Object* object = TargetObject(record);
        object->SetPosition(path.PointAtDistance(distance));
        if (record.orient)
            object->SetRotation(path.AngleAtDistance(distance) + record.elasticity);
        break;
    }
    case Kind::Color:
        TargetRenderer(record)->SetColor({value.r, value.g, value.b, value.a});
        break;
    case Kind::Fade: {
        Renderer* renderer = TargetRenderer(record);
        // Reads the colour anew at each step and changes only its alpha, leaving red, green and
        // blue to others.
        renderer->SetColor(renderer->Color().WithAlpha(value.x));
        break;
    }
    case Kind::Value:
        // Runs the caller's code, which may kill this very tween; Advance checks for that after
        // Apply.
        ExtrasOf(index).set(value);
        break;
    case Kind::Sequence:
    case Kind::Callback:
        break;
    }
}

void Advance(uint32_t index, float position, bool fire);

// A child is touched only when the time line moves it: one already before its start or at its end stays as it is.
bool ChildStays(const Record& child, float local)
{
    if (child.orphan)
        return true;
    if (local < 0)
        return !child.started || child.position < 0;
    return child.completed && local >= Span(child);
}

// Brings the children from one time of the sequence to another. `from` only sets the direction;
// each child gets its own time from `to`. Callbacks run only on the way forward.
void MoveChildren(uint32_t sequence, float from, float to, bool fire)
{
    const uint32_t generation = Get(sequence).generation;
    const bool forward = to >= from;
    // Backwards, the earliest child writes last, so a value shared by several ends at the first one's start.
    uint32_t child = forward ? Get(sequence).firstChild : Get(sequence).lastChild;
    while (child != NONE) {
        Record& record = Get(child);
        // Read before the child runs, since its callbacks may change the tweens.
        const uint32_t next = forward ? record.nextSibling : record.previousSibling;
        const float local = to - record.insertTime;
        if (!ChildStays(record, local)) {
            if (TargetGone(record)) {
                // The child is given up for good, but the sequence plays on with the others.
                record.orphan = true;
            } else {
                // Any time before the child's start becomes -1, which is below every delay and so
                // puts the child back to its start value.
                Advance(child, local < 0 ? -1 : local, fire && forward);
                // A callback of the child killed the sequence, and its other children with it, so
                // nothing more may be written.
                if (Get(sequence).generation != generation)
                    return;
            }
        }
        child = next;
    }
}

// Moves the children to the eased time. When the loop has changed since the last step, it first
// plays out the rest of the old loop, so children near its end still finish and report.
void ApplySequence(uint32_t index, int loop, float fraction, bool fire)
{
    Record& sequence = Get(index);
    const uint32_t generation = sequence.generation;
    const float local = EaseOf(index, sequence, fraction) * sequence.duration;
    float previous = sequence.sequenceLocal;
    if (loop != sequence.sequenceLoop) {
        if (sequence.loopType == LoopType::Yoyo) {
            // The turn at one end of the time line.
            const float turn = sequence.sequenceLoop % 2 == 0 ? sequence.duration : 0;
            MoveChildren(index, previous, turn, fire);
            previous = turn;
        } else if (loop > sequence.sequenceLoop) {
            MoveChildren(index, previous, sequence.duration, fire);
            if (Get(index).generation != generation)
                return;
            // Any loop type but Yoyo starts over: children are put back silently, last to first,
            // and then play forward from before the start, so those at time 0 run again.
            MoveChildren(index, sequence.duration, -1, false);
            for (uint32_t child = sequence.firstChild; child != NONE; child = Get(child).nextSibling)
                Get(child).completed = false;
            previous = -1;
        } else {
            // A jump back to an earlier loop, as Goto can ask, puts all children back without
            // callbacks.
            MoveChildren(index, previous, -1, false);
            previous = -1;
        }
        if (Get(index).generation != generation)
            return;
    }
    MoveChildren(index, previous, local, fire);
    if (Get(index).generation != generation)
        return;
    // Stored only after the children have moved, and only if the sequence survived that.
    sequence.sequenceLocal = local;
    sequence.sequenceLoop = loop;
}

// Where a time after the delay falls: in which loop, how far through it, and whether the tween is over.
void Locate(const Record& record, float time, int& loop, float& fraction, bool& done)
{
    const int loops = std::max(record.loops, 1);
    // Without a length the tween is at its end at once, even with endless loops; this also keeps
    // the divisions below from a zero.
    if (record.duration <= 0) {
        loop = record.loops < 0 ? 0 : loops - 1;
        fraction = 1;
        done = true;
        return;
    }
    if (record.loops >= 0 && time >= record.duration * static_cast<float>(loops)) {
        loop = loops - 1;
        fraction = 1;
        done = true;
        return;
    }
    loop = static_cast<int>(std::floor(time / record.duration));
    fraction = Clamp01((time - static_cast<float>(loop) * record.duration) / record.duration);
    done = false;
}

void Apply(uint32_t index, Record& record, int loop, float fraction, bool fire)
{
    float t = fraction;
    // Odd loops run backwards. Turning t round before the easing makes the way back retrace the
    // way out.
    if (record.loopType == LoopType::Yoyo && loop % 2 == 1)
        t = 1 - t;
    if (record.kind == Kind::Sequence)
        ApplySequence(index, loop, t, fire);
    else
        Write(index, record, EaseOf(index, record, t), loop);
}

// Takes a tween to `position`, counted in seconds with the delay. With `fire` it runs callbacks in
// the order start, step, update, complete and ends a root that is done; without it only values and
// counters change.
void Advance(uint32_t index, float position, bool fire)
{
    Record& record = Get(index);
    const uint32_t generation = record.generation;
    // A callback may kill the tween. Its memory stays valid until Flush, so comparing generations
    // is enough to notice, and each return below must follow such a test.
    const auto gone = [&record, generation] { return record.generation != generation; };

    record.position = position;
    // Going back into the delay restores the start value. `started` stays set, so the start
    // callback does not run a second time.
    if (position < record.delay) {
        if (record.started) {
            Apply(index, record, 0, 0, false);
            record.completed = false;
            record.completedLoops = 0;
        }
        return;
    }
    if (!record.started) {
        // Comes before the start callback and as late as the delay allows, so the tween starts
        // from what the target holds now, not when it was made.
        Capture(index);
        record.started = true;
        if (fire && (record.callbacks & ON_START)) {
            Call(index, &Extras::onStart);
            if (gone())
                return;
        }
    }

    int loop = 0;
    float fraction = 0;
    bool done = false;
    Locate(record, position - record.delay, loop, fraction, done);
    Apply(index, record, loop, fraction, fire);
    if (gone())
        return;
    if (!fire) {
        // Keeps the counters in step with a silent move, so the next normal step does not report
        // loops that were jumped over.
        record.completedLoops = loop;
        record.completed = done;
        return;
    }
    // One call per loop passed: from 1 completed to loop 3 it runs twice. The last loop is
    // reported further down, together with the end.
    while (record.completedLoops < loop) {
        ++record.completedLoops;
        if (record.callbacks & ON_STEP_COMPLETE) {
            Call(index, &Extras::onStepComplete);
            if (gone())
                return;
        }
    }
    if (record.callbacks & ON_UPDATE) {
        Call(index, &Extras::onUpdate);
        if (gone())
            return;
    }
    if (done && !record.completed) {
        record.completed = true;
        record.completedLoops = loop + 1;
        if (record.callbacks & ON_STEP_COMPLETE) {
            Call(index, &Extras::onStepComplete);
            if (gone())
                return;
        }
        if (record.callbacks & ON_COMPLETE) {
            Call(index, &Extras::onComplete);
            if (gone())
                return;
        }
        // A child is left alive, as its sequence may rewind it or play it again.
        if (!record.nested)
            KillRecord(index, true);
    }
}

// Moves a root to its end with callbacks and ends it. Advance normally does the killing.
void CompleteRecord(uint32_t index)
{
    Record& record = Get(index);
    if (!record.alive || record.nested)
        return;
    if (record.loops < 0)
        record.loops = record.completedLoops + 1;
    const uint32_t generation = record.generation;
    Advance(index, Span(record), true);
    // A tween that was already at its end (a goto can leave one there) still ends.
    if (record.generation == generation)
        KillRecord(index, true);
}

} // namespace

bool TweenHandle::IsActive() const
{
    return IsLive(m_index, m_generation) && !TargetGone(Get(m_index));
}

bool TweenHandle::IsPlaying() const
{
    return IsActive() && !Get(m_index).paused;
}

float TweenHandle::Elapsed() const
{
    if (!IsLive(m_index, m_generation))
        return 0;
    const Record& record = Get(m_index);
    return std::max(0.0f, record.position - record.delay);
}

float TweenHandle::Duration() const
{
    return IsLive(m_index, m_generation) ? Get(m_index).duration : 0;
}

float TweenHandle::FullDuration() const
{
    if (!IsLive(m_index, m_generation))
        return 0;
    const Record& record = Get(m_index);
    if (record.loops < 0)
        return std::numeric_limits<float>::infinity();
    return record.duration * static_cast<float>(std::max(record.loops, 1));
}

int TweenHandle::CompletedLoops() const
{
    return IsLive(m_index, m_generation) ? Get(m_index).completedLoops : 0;
}

namespace {

// A setting changes a tween that has not ended, and does nothing to one that has.
template <class Change>
void Set(uint32_t index, uint32_t generation, Change change)
{
    if (IsLive(index, generation))
        change(Get(index));
}

void SetStart(uint32_t index, uint32_t generation, glm::vec4 start)
{
    Set(index, generation, [index, start](Record& record) {
        if (!HasEnd(record.kind))
            return;
        record.hasStart = true;
        record.startGiven = start;
        Capture(index);
    });
}

void SetCallback(uint32_t index, uint32_t generation, TweenCallback Extras::*member, CallbackBit bit,
                 TweenCallback callback)
{
    Set(index, generation, [&](Record& record) {
        TweenCallback& stored = ExtrasOf(index).*member;
        stored = std::move(callback);
        record.callbacks = stored ? (record.callbacks | bit) : (record.callbacks & ~bit);
    });
}

} // namespace

TweenHandle TweenHandle::Ease(Engine::Ease ease, float overshoot) const
{
    Set(m_index, m_generation, [&](Record& record) {
        record.ease = ease;
        record.overshoot = overshoot;
    });
    return *this;
}

TweenHandle TweenHandle::Ease(const Curve& curve) const
{
    Set(m_index, m_generation, [&](Record& record) {
        record.ease = Engine::Ease::Custom;
        ExtrasOf(m_index).curve = curve;
    });
    return *this;
}

TweenHandle TweenHandle::Delay(float seconds) const
{
    Set(m_index, m_generation, [&](Record& record) { record.delay = std::max(seconds, 0.0f); });
    return *this;
}

TweenHandle TweenHandle::Loops(int count, LoopType type) const
{
    Set(m_index, m_generation, [&](Record& record) {
        record.loops = count < 0 ? INFINITE_LOOPS : std::max(count, 1);
        record.loopType = type;
    });
    return *this;
}

TweenHandle TweenHandle::Relative() const
{
    Set(m_index, m_generation, [](Record& record) { record.relative = true; });
    return *this;
}

TweenHandle TweenHandle::From() const
{
    Set(m_index, m_generation, [this](Record& record) {
        if (!HasEnd(record.kind))
            return;
        record.from = true;
        Capture(m_index);
    });
    return *this;
}

TweenHandle TweenHandle::From(float start) const
{
    SetStart(m_index, m_generation, glm::vec4(start, start, start, 0));
    return *this;
}

TweenHandle TweenHandle::From(Vec2 start) const
{
    SetStart(m_index, m_generation, glm::vec4(start, 0, 0));
    return *this;
}

TweenHandle TweenHandle::From(Vec3 start) const
{
    SetStart(m_index, m_generation, glm::vec4(start, 0));
    return *this;
}

TweenHandle TweenHandle::From(Engine::Color start) const
{
    SetStart(m_index, m_generation, ColorValue(start));
    return *this;
}

TweenHandle TweenHandle::SpeedBased() const
{
    // Once the values are fixed, the duration is too.
    Set(m_index, m_generation, [](Record& record) { record.speedBased = !record.captured; });
    return *this;
}

TweenHandle TweenHandle::Unscaled() const
{
    Set(m_index, m_generation, [](Record& record) { record.unscaled = true; });
    return *this;
}

TweenHandle TweenHandle::OrientToPath(float angleOffset) const
{
    Set(m_index, m_generation, [angleOffset](Record& record) {
        if (record.kind != Kind::Path)
            return;
        record.orient = true;
        record.elasticity = angleOffset;
    });
    return *this;
}

TweenHandle TweenHandle::SetId(int id) const
{
    Set(m_index, m_generation, [id](Record& record) { record.id = id; });
    return *this;
}

TweenHandle TweenHandle::OnStart(TweenCallback callback) const
{
    SetCallback(m_index, m_generation, &Extras::onStart, ON_START, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback callback) const
{
    SetCallback(m_index, m_generation, &Extras::onUpdate, ON_UPDATE, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(TweenCallback callback) const
{
    SetCallback(m_index, m_generation, &Extras::onStepComplete, ON_STEP_COMPLETE, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback callback) const
{
    SetCallback(m_index, m_generation, &Extras::onComplete, ON_COMPLETE, std::move(callback));
    return *this;
}

TweenHandle TweenHandle::OnKill(TweenCallback callback) const
{
    SetCallback(m_index, m_generation, &Extras::onKill, ON_KILL, std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) const
{
    if (!IsLive(m_index, m_generation) || Get(m_index).nested)
        return;
    BusyScope busy;
    if (complete)
        CompleteRecord(m_index);
    else
        KillRecord(m_index, true);
}

void TweenHandle::Complete() const
{
    Kill(true);
}

void TweenHandle::Pause() const
{
    if (IsLive(m_index, m_generation) && !Get(m_index).nested)
        Get(m_index).paused = true;
}

void TweenHandle::Play() const
{
    if (IsLive(m_index, m_generation) && !Get(m_index).nested)
        Get(m_index).paused = false;
}

void TweenHandle::Restart() const
{
    if (!IsLive(m_index, m_generation) || Get(m_index).nested)
        return;
    BusyScope busy;
    Advance(m_index, 0, false);
    Get(m_index).paused = false;
}

void TweenHandle::Rewind() const
{
    if (!IsLive(m_index, m_generation) || Get(m_index).nested)
        return;
    BusyScope busy;
    Advance(m_index, 0, false);
    Get(m_index).paused = true;
}

void TweenHandle::Goto(float seconds, bool andPlay) const
{
    if (!IsLive(m_index, m_generation) || Get(m_index).nested)
        return;
    BusyScope busy;
    Record& record = Get(m_index);
    if (!record.started)
        Capture(m_index);
    record.started = true;
    if (record.loops >= 0 && seconds >= FullDuration()) {
        CompleteRecord(m_index);
        return;
    }
    Advance(m_index, record.delay + std::max(seconds, 0.0f), false);
    record.paused = !andPlay;
}

Sequence Sequence::Insert(float at, TweenHandle tween) const
{
    if (!IsLive(m_index, m_generation) || !IsLive(tween.m_index, tween.m_generation) || tween == *this)
        return *this;
    Record& sequence = Get(m_index);
    Record& child = Get(tween.m_index);
    if (child.nested)
        return *this;
    at = std::max(at, 0.0f);
    child.nested = true;
    child.parent = m_index;
    child.insertTime = at;
    child.paused = false;
    if (sequence.target.generation == 0) {
        sequence.target = child.target;
        Link(m_index);
    }
    // Kept in the order of start times; among equal ones, in the order added.
    uint32_t after = sequence.lastChild;
    while (after != NONE && Get(after).insertTime > at)
        after = Get(after).previousSibling;
    child.previousSibling = after;
    child.nextSibling = after == NONE ? sequence.firstChild : Get(after).nextSibling;
    if (child.nextSibling != NONE)
        Get(child.nextSibling).previousSibling = tween.m_index;
    else
        sequence.lastChild = tween.m_index;
    if (after != NONE)
        Get(after).nextSibling = tween.m_index;
    else
        sequence.firstChild = tween.m_index;
    sequence.lastInsertTime = at;
    sequence.duration = std::max(sequence.duration, at + Span(child));
    return *this;
}

Sequence Sequence::Append(TweenHandle tween) const
{
    return IsLive(m_index, m_generation) ? Insert(Get(m_index).duration, tween) : *this;
}

Sequence Sequence::Join(TweenHandle tween) const
{
    return IsLive(m_index, m_generation) ? Insert(Get(m_index).lastInsertTime, tween) : *this;
}

Sequence Sequence::PrependInterval(float seconds) const
{
    if (!IsLive(m_index, m_generation) || seconds <= 0)
        return *this;
    Record& sequence = Get(m_index);
    for (uint32_t child = sequence.firstChild; child != NONE; child = Get(child).nextSibling)
        Get(child).insertTime += seconds;
    sequence.duration += seconds;
    sequence.lastInsertTime += seconds;
    return *this;
}

Sequence Sequence::Prepend(TweenHandle tween) const
{
    if (!IsLive(m_index, m_generation) || !IsLive(tween.m_index, tween.m_generation) || Get(tween.m_index).nested)
        return *this;
    PrependInterval(Span(Get(tween.m_index)));
    return Insert(0, tween);
}

Sequence Sequence::AppendInterval(float seconds) const
{
    if (IsLive(m_index, m_generation))
        Get(m_index).duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence Sequence::AppendCallback(TweenCallback callback) const
{
    return IsLive(m_index, m_generation) ? InsertCallback(Get(m_index).duration, std::move(callback)) : *this;
}

Sequence Sequence::InsertCallback(float at, TweenCallback callback) const
{
    if (!IsLive(m_index, m_generation))
        return *this;
    const uint32_t index = Create(Kind::Callback, {}, 0);
    const TweenHandle call(index, Get(index).generation);
    call.OnComplete(std::move(callback));
    const float lastInsertTime = Get(m_index).lastInsertTime;
    Insert(at, call);
    // A callback is not something to join the next tween to.
    Get(m_index).lastInsertTime = lastInsertTime;
    return *this;
}

Tween::Tween(Object& object) : m_target(object.Id()), m_object(&object) {}

Tween::Tween(Renderer& renderer) : m_target(renderer.Id()), m_object(&renderer.Owner()), m_renderer(&renderer) {}

Tween::Tween(Component& owner) : m_target(owner.Id()) {}

namespace {

// A transform tween on an object, or on a renderer's object.
uint32_t StartTransform(Object* object, Kind kind, glm::vec4 end, float duration, uint8_t axes = 0b111)
{
    if (!object)
        return NONE;
    const uint32_t index = Create(kind, object->Id(), duration);
    Record& record = Get(index);
    record.given = end;
    record.axes = axes;
    return index;
}

uint32_t StartPunch(Object* object, Kind kind, glm::vec4 punch, float duration, int vibrato, float elasticity)
{
    const uint32_t index = StartTransform(object, kind, glm::vec4(0), duration);
    if (index != NONE) {
        Record& record = Get(index);
        record.strength = punch;
        record.vibrato = std::max(vibrato, 1);
        record.elasticity = Clamp01(elasticity);
    }
    return index;
}

uint32_t StartShake(Object* object, Kind kind, glm::vec4 strength, float duration, int vibrato, float randomness,
                    bool fadeOut)
{
    const uint32_t index = StartTransform(object, kind, glm::vec4(0), duration);
    if (index != NONE) {
        Record& record = Get(index);
        record.strength = strength;
        record.vibrato = std::max(vibrato, 1);
        record.elasticity = std::clamp(randomness, 0.0f, 180.0f);
        record.fadeOut = fadeOut;
    }
    return index;
}

} // namespace

TweenHandle Tween::MakeHandle(uint32_t index)
{
    return index == NONE ? TweenHandle() : TweenHandle(index, Get(index).generation);
}

TweenHandle Tween::Move(Vec3 to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Position, {to, 0}, duration));
}

TweenHandle Tween::MoveX(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Position, {to, 0, 0, 0}, duration, 0b001));
}

TweenHandle Tween::MoveY(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Position, {0, to, 0, 0}, duration, 0b010));
}

TweenHandle Tween::MoveZ(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Position, {0, 0, to, 0}, duration, 0b100));
}

TweenHandle Tween::LocalMove(Vec3 to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::LocalPosition, {to, 0}, duration));
}

TweenHandle Tween::LocalMoveX(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::LocalPosition, {to, 0, 0, 0}, duration, 0b001));
}

TweenHandle Tween::LocalMoveY(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::LocalPosition, {0, to, 0, 0}, duration, 0b010));
}

TweenHandle Tween::LocalMoveZ(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::LocalPosition, {0, 0, to, 0}, duration, 0b100));
}

TweenHandle Tween::Scale(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Scale, {to, to, to, 0}, duration));
}

TweenHandle Tween::Scale(Vec3 to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Scale, {to, 0}, duration));
}

TweenHandle Tween::ScaleX(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Scale, {to, 0, 0, 0}, duration, 0b001));
}

TweenHandle Tween::ScaleY(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Scale, {0, to, 0, 0}, duration, 0b010));
}

TweenHandle Tween::ScaleZ(float to, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Scale, {0, 0, to, 0}, duration, 0b100));
}

TweenHandle Tween::Rotate(float degrees, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::Rotation, {degrees, 0, 0, 0}, duration, 0b001));
}

TweenHandle Tween::LocalRotate(float degrees, float duration) const
{
    return MakeHandle(StartTransform(m_object, Kind::LocalRotation, {degrees, 0, 0, 0}, duration, 0b001));
}

TweenHandle Tween::PunchPosition(Vec3 punch, float duration, int vibrato, float elasticity) const
{
    return MakeHandle(StartPunch(m_object, Kind::PunchPosition, {punch, 0}, duration, vibrato, elasticity));
}

TweenHandle Tween::PunchScale(Vec3 punch, float duration, int vibrato, float elasticity) const
{
    return MakeHandle(StartPunch(m_object, Kind::PunchScale, {punch, 0}, duration, vibrato, elasticity));
}

TweenHandle Tween::PunchRotation(float degrees, float duration, int vibrato, float elasticity) const
{
    return MakeHandle(StartPunch(m_object, Kind::PunchRotation, {degrees, 0, 0, 0}, duration, vibrato, elasticity));
}

TweenHandle Tween::ShakePosition(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) const
{
    return MakeHandle(StartShake(m_object, Kind::ShakePosition, {strength, 0}, duration, vibrato, randomness, fadeOut));
}

TweenHandle Tween::ShakePosition(float duration, float strength, int vibrato, float randomness, bool fadeOut) const
{
    return ShakePosition(duration, Vec3(strength, strength, 0), vibrato, randomness, fadeOut);
}

TweenHandle Tween::ShakeScale(float duration, float strength, int vibrato, float randomness, bool fadeOut) const
{
    return MakeHandle(
        StartShake(m_object, Kind::ShakeScale, {strength, strength, 0, 0}, duration, vibrato, randomness, fadeOut));
}

TweenHandle Tween::ShakeRotation(float duration, float degrees, int vibrato, float randomness, bool fadeOut) const
{
    return MakeHandle(
        StartShake(m_object, Kind::ShakeRotation, {degrees, degrees, 0, 0}, duration, vibrato, randomness, fadeOut));
}

TweenHandle Tween::Jump(Vec3 to, float power, int jumps, float duration) const
{
    const uint32_t index = StartTransform(m_object, Kind::Jump, {to, 0}, duration);
    if (index != NONE) {
        Get(index).strength.x = power;
        Get(index).swings = std::max(jumps, 1);
    }
    return MakeHandle(index);
}

TweenHandle Tween::LocalJump(Vec3 to, float power, int jumps, float duration) const
{
    const uint32_t index = StartTransform(m_object, Kind::LocalJump, {to, 0}, duration);
    if (index != NONE) {
        Get(index).strength.x = power;
        Get(index).swings = std::max(jumps, 1);
    }
    return MakeHandle(index);
}

TweenHandle Tween::FollowPath(const BezierPath& path, float duration) const
{
    const uint32_t index = StartTransform(m_object, Kind::Path, glm::vec4(0), duration);
    if (index != NONE) {
        Get(index).path = AcquirePath();
        *ThePool().paths[Get(index).path] = path;
    }
    return MakeHandle(index);
}

TweenHandle Tween::Color(Engine::Color to, float duration) const
{
    Renderer* renderer = m_renderer ? m_renderer : m_object ? m_object->GetComponent<Renderer>() : nullptr;
    if (!renderer)
        return {};
    const uint32_t index = Create(Kind::Color, renderer->Id(), duration);
    Get(index).given = ColorValue(to);
    Get(index).axes = 0b1111;
    return MakeHandle(index);
}

TweenHandle Tween::Fade(float alpha, float duration) const
{
    Renderer* renderer = m_renderer ? m_renderer : m_object ? m_object->GetComponent<Renderer>() : nullptr;
    if (!renderer)
        return {};
    const uint32_t index = Create(Kind::Fade, renderer->Id(), duration);
    Get(index).given.x = alpha;
    Get(index).axes = 0b0001;
    return MakeHandle(index);
}

TweenHandle Tween::StartValue(Getter get, Setter set, Stored end, float duration) const
{
    const uint32_t index = Create(Kind::Value, m_target, duration);
    Get(index).given = end;
    Get(index).axes = 0b1111;
    ExtrasOf(index).get = std::move(get);
    ExtrasOf(index).set = std::move(set);
    return MakeHandle(index);
}

Engine::Sequence Tween::Sequence() const
{
    const uint32_t index = Create(Kind::Sequence, m_target, 0);
    return {index, Get(index).generation};
}

namespace {

template <class Match, class Act>
int EachRoot(Match match, Act act)
{
    BusyScope busy;
    Pool& pool = ThePool();
    int count = 0;
    const size_t size = pool.active.size();
    for (size_t position = 0; position < size; ++position) {
        const uint32_t index = pool.active[position];
        const Record& record = Get(index);
        if (record.alive && !record.nested && match(record)) {
            ++count;
            act(index);
        }
    }
    return count;
}

int KillMatching(auto match, bool complete)
{
    return EachRoot(match, [complete](uint32_t index) {
        if (complete)
            CompleteRecord(index);
        else
            KillRecord(index, true);
    });
}

} // namespace

int Tweens::Kill(SlotId target, bool complete)
{
    Pool& pool = ThePool();
    if (target.generation == 0 || target.index >= pool.byTarget.size())
        return 0;
    BusyScope busy;
    // Tweens that a callback starts go to the front of the list, so the walk does not meet them.
    int count = 0;
    for (uint32_t index = pool.byTarget[target.index]; index != NONE; index = Get(index).targetNext) {
        const Record& record = Get(index);
        if (!record.alive || record.nested || record.target != target)
            continue;
        ++count;
        if (complete)
            CompleteRecord(index);
        else
            KillRecord(index, true);
    }
    return count;
}

int Tweens::Kill(const Object& target, bool complete)
{
    return Kill(target.Id(), complete);
}

int Tweens::Kill(const Component& target, bool complete)
{
    return Kill(target.Id(), complete);
}

int Tweens::KillById(int id, bool complete)
{
    return KillMatching([id](const Record& record) { return record.id == id; }, complete);
}

void Tweens::KillAll(bool complete)
{
    KillMatching([](const Record&) { return true; }, complete);
}

int Tweens::Complete(SlotId target)
{
    return Kill(target, true);
}

int Tweens::Complete(const Object& target)
{
    return Kill(target.Id(), true);
}

int Tweens::Count(SlotId target)
{
    const Pool& pool = ThePool();
    if (target.generation == 0 || target.index >= pool.byTarget.size() || HandleTable::Find(target) == nullptr)
        return 0;
    int count = 0;
    for (uint32_t index = pool.byTarget[target.index]; index != NONE; index = Get(index).targetNext) {
        const Record& record = Get(index);
        count += record.alive && !record.nested && record.target == target ? 1 : 0;
    }
    return count;
}

int Tweens::Count(const Object& target)
{
    return Count(target.Id());
}

int Tweens::Count(const Component& target)
{
    return Count(target.Id());
}

int Tweens::ActiveCount()
{
    int count = 0;
    for (const uint32_t index : ThePool().active) {
        const Record& record = Get(index);
        count += record.alive && !record.nested && !TargetGone(record) ? 1 : 0;
    }
    return count;
}

void Tweens::Reserve(size_t tweens, size_t paths)
{
    while (Capacity() < tweens)
        GrowRecords();
    Pool& pool = ThePool();
    while (pool.paths.size() < paths) {
        pool.freePaths.push_back(static_cast<uint32_t>(pool.paths.size()));
        pool.paths.push_back(std::make_unique<BezierPath>());
    }
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime)
{
    BusyScope busy(true);
    Pool& pool = ThePool();
    // Tweens made during the step wait for the next frame.
    const size_t size = pool.active.size();
    for (size_t position = 0; position < size; ++position) {
        const uint32_t index = pool.active[position];
        Record& record = Get(index);
        if (!record.alive || record.nested || record.paused)
            continue;
        if (TargetGone(record)) {
            KillRecord(index, false);
            continue;
        }
        Advance(index, record.position + (record.unscaled ? unscaledDeltaTime : deltaTime), true);
    }
}

} // namespace Engine
