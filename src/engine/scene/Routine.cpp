/*
 * Keeps the started routines in one list and resumes them in three phases: frame, fixed step and
 * end of frame. A wait stores its kind and data in the coroutine's promise, and each pass tests
 * that promise to decide whether to resume. An entry whose handle is empty is finished; it stays
 * in the list until no pass is running. An awaited child has no entry of its own, since its
 * parent's promise owns its frame.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Time.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace Engine {

namespace {

enum class Phase { Frame, FixedStep, EndOfFrame };

struct Entry {
    Routine::Handle handle;
    const Component* owner = nullptr;
    std::string name;
    uint32_t serial = 0;
    bool stopped = false;
};

std::vector<Entry> s_entries;
// Starts at 1 because 0 stands for an empty RoutineRef and for no routine running.
uint32_t s_nextSerial = 1;
uint32_t s_resuming = 0; // the serial of the routine that is running now
int s_passes = 0;        // phases in progress; entries are only compacted outside them

Entry* FindEntry(uint32_t serial)
{
    for (Entry& entry : s_entries) {
        if (entry.serial == serial && entry.handle)
            return &entry;
    }
    return nullptr;
}

// Resume walks the list by index, so removing entries during a pass would shift the ones still to
// come.
void Compact()
{
    if (s_passes == 0)
        std::erase_if(s_entries, [](const Entry& entry) { return !entry.handle; });
}

// A routine that is running cannot lose its frame; it is dropped when it next waits.
void StopEntry(Entry& entry)
{
    if (entry.serial == s_resuming) {
        entry.stopped = true;
        return;
    }
    Routine::Handle handle = entry.handle;
    // Emptied before the frame is destroyed, so that destructors of the routine's locals that
    // reach the scheduler find it gone and cannot destroy it twice.
    entry.handle = {};
    handle.destroy();
}

// Follows the chain of awaited children to the innermost one, which holds the real wait. If A
// awaits B and B awaits C, C is resumed, and its end continues B.
Routine::Handle Leaf(Routine::Handle handle)
{
    while (handle.promise().wait == Routine::Wait::Child && handle.promise().child)
        handle = handle.promise().child;
    return handle;
}

bool IsReady(const Routine::promise_type& promise, Phase phase)
{
    using Wait = Routine::Wait;
    // These two waits ignore the frame number, so they can end in the same frame in which they
    // began.
    switch (promise.wait) {
    case Wait::FixedStep:
        return phase == Phase::FixedStep;
    case Wait::EndOfFrame:
        return phase == Phase::EndOfFrame;
    default:
        break;
    }
    // Everything else is tested once a frame, from the frame after the one in which the routine began to wait.
    if (phase != Phase::Frame || Time::FrameCount() <= promise.frame)
        return false;
    switch (promise.wait) {
    case Wait::Scaled:
        return Time::Now() >= promise.wakeTime;
    case Wait::Real:
        return Time::RealNow() >= promise.wakeTime;
    case Wait::Frame:
    case Wait::None:
        return true;
    case Wait::Condition:
        // Calls the condition through the typed function stored with it, as the promise keeps it
        // only as raw bytes.
        return promise.test(promise.condition);
    case Wait::Other:
        return !promise.other.IsRunning();
    default:
        return false;
    }
}

void Resume(Phase phase)
{
    ++s_passes;
    // Routines started during the pass lie beyond this count. They have already run their first
    // step and are first tested in a later pass.
    const size_t count = s_entries.size();
    for (size_t index = 0; index < count; ++index) {
        if (!s_entries[index].handle || s_entries[index].stopped)
            continue;
        Routine::Handle leaf = Leaf(s_entries[index].handle);
        if (!IsReady(leaf.promise(), phase))
            continue;
        const uint32_t serial = s_entries[index].serial;
        // While this is set, a routine that stops itself is only marked, since its frame is still
        // executing.
        s_resuming = serial;
        leaf.resume();
        s_resuming = 0;
        // The routine may have started others, so the entry is found again.
        Entry& entry = s_entries[index];
        // Tests the outermost routine: when a child ends, its parent continues inside the same
        // resume and may end too. Destroying the outer frame also destroys any child it still
        // holds.
        if (entry.handle && (entry.stopped || entry.handle.done())) {
            Routine::Handle handle = entry.handle;
            entry.handle = {};
            handle.destroy();
        }
    }
    --s_passes;
    Compact();
}

} // namespace

// Throws the current exception again to learn its type. The error goes no further, so an awaiting
// parent continues as if the child had ended normally.
void Routine::promise_type::unhandled_exception()
{
    try {
        throw;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "A routine ended with an error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "A routine ended with an unknown error\n");
    }
}

Routine::promise_type::Suspend Routine::promise_type::Begin(Wait kind)
{
    wait = kind;
    // Remembered so that frame waits hold until a later frame: one begun in frame 10 is first
    // tested in frame 11, even with a duration of zero.
    frame = Time::FrameCount();
    return Suspend{this};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Seconds wait)
{
    // A point in time, not a countdown: Seconds(0.5f) at 12.0 ends in the first later frame whose
    // time is at least 12.5.
    wakeTime = Time::Now() + wait.duration;
    return Begin(Wait::Scaled);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(RealSeconds wait)
{
    wakeTime = Time::RealNow() + wait.duration;
    return Begin(Wait::Real);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame)
{
    return Begin(Wait::Frame);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(EndOfFrame)
{
    return Begin(Wait::EndOfFrame);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(FixedStep)
{
    return Begin(Wait::FixedStep);
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(RoutineRef running)
{
    // Only the reference is kept. If that routine has already ended, the wait is over in the next
    // frame.
    other = running;
    return Begin(Wait::Other);
}

Routine::promise_type::AwaitChild Routine::promise_type::await_transform(Routine&& routine)
{
    // Takes the frame out of the temporary, whose destructor then has nothing to destroy.
    Handle handle = routine.Take();
    // A child that ended in its first step leaves `child` empty, so the awaiting routine goes on
    // without suspending.
    if (handle && handle.done()) {
        handle.destroy();
        handle = {};
    }
    if (handle) {
        handle.promise().parent = Handle::from_promise(*this);
        child = handle;
        wait = Wait::Child;
    }
    return AwaitChild{this};
}

bool RoutineRef::IsRunning() const
{
    return RoutineScheduler::IsRunning(*this);
}

RoutineRef RoutineScheduler::Start(Component* owner, std::string_view name, Routine routine)
{
    Routine::Handle handle = routine.Take();
    if (!handle)
        return {};
    // A routine that never reached a wait is finished already, so it gets no entry and the
    // returned reference is empty.
    if (handle.done()) {
        handle.destroy();
        return {};
    }
    const uint32_t serial = s_nextSerial++;
    s_entries.push_back({handle, owner, std::string(name), serial, false});
    return RoutineRef(serial);
}

void RoutineScheduler::Stop(RoutineRef routine)
{
    if (Entry* entry = FindEntry(routine.Serial()))
        StopEntry(*entry);
    Compact();
}

void RoutineScheduler::StopNamed(const Component* owner, std::string_view name)
{
    for (Entry& entry : s_entries) {
        if (entry.handle && entry.owner == owner && entry.name == name)
            StopEntry(entry);
    }
    // Compacted after the loop, as erasing inside it would invalidate the iteration.
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner)
{
    for (Entry& entry : s_entries) {
        if (entry.handle && entry.owner == owner)
            StopEntry(entry);
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineRef routine)
{
    const Entry* entry = FindEntry(routine.Serial());
    // A routine that stopped itself reads as not running, though it still runs on to its next
    // wait.
    return entry && !entry->stopped;
}

bool RoutineScheduler::IsRunning(const Component* owner, std::string_view name)
{
    return std::ranges::any_of(s_entries, [&](const Entry& entry) {
        return entry.handle && !entry.stopped && entry.owner == owner && entry.name == name;
    });
}

void RoutineScheduler::ResumeFrame()
{
    Resume(Phase::Frame);
}

void RoutineScheduler::ResumeFixedStep()
{
    Resume(Phase::FixedStep);
}

void RoutineScheduler::ResumeEndOfFrame()
{
    Resume(Phase::EndOfFrame);
}

// Leaves out finished entries that await removal, and awaited children, which count as part of
// their parent.
size_t RoutineScheduler::Count()
{
    return std::ranges::count_if(s_entries, [](const Entry& entry) { return entry.handle && !entry.stopped; });
}

// Serials keep counting up afterwards, so references from before do not match the routines started
// next.
void RoutineScheduler::Clear()
{
    for (Entry& entry : s_entries) {
        if (entry.handle)
            StopEntry(entry);
    }
    Compact();
}

} // namespace Engine
