/*
 * Checks StateMachine, a component that holds named states and calls their update, enter, leave
 * and reset functions. The states add a line to a shared log when they are called, so one
 * comparison shows both which functions ran and in what order. SetState is the path for changes,
 * and PushState and PopState build on it. Time moves in TestWorld frames of a chosen length, which
 * feed the time kept for the current state.
 */
#include "engine/scene/Object.h"
#include "framework/core/StateMachine.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"
#include "support/framework/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZorvFrame {
namespace {

using Engine::Object;

// The log is declared first, so it outlives the machine whose functions write to it. The machine
// comes last because its object needs the twins and the world. The functions hold this, so a
// Machine must stay where it was made.
struct Machine {
    std::vector<std::string> log;
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    StateMachine& machine = Object::Create("board").AddComponent<StateMachine>();

    // AddState takes the functions in the order update, enter, leave, reset. The update's comma
    // expression logs the time and then returns true.
    void Add(const std::string& name)
    {
        machine.AddState(
            name, [this, name](double time) { return log.push_back(name + " update " + std::to_string(time)), true; },
            [this, name] { log.push_back(name + " enter"); }, [this, name] { log.push_back(name + " leave"); },
            [this, name] { log.push_back(name + " reset"); });
    }
};

TEST(StateMachine, SetStateLeavesTheOldAndEntersTheNew)
{
    Machine m;
    m.Add("A");
    m.Add("B");
    EXPECT_NE(m.machine.SetState("A"), nullptr);
    EXPECT_NE(m.machine.SetState("B"), nullptr);
    // The old state is left before the new one is entered, and the first SetState has nothing to
    // leave.
    EXPECT_EQ(m.log, (std::vector<std::string>{"A enter", "A leave", "B enter"}));
    EXPECT_TRUE(m.machine.IsState("B"));
    EXPECT_EQ(m.machine.CurStateName(), "B");
    const auto messages = Testing::Messages(m.twins.Console());
    // This message writes the object's name in capitals; the error messages below keep it as
    // "board".
    EXPECT_EQ(messages.back(), "[BOARD] SET STATE: B");
}

TEST(StateMachine, SettingTheCurrentStateAgainDoesNothing)
{
    Machine m;
    m.Add("A");
    m.machine.SetState("A");
    m.world.Frames(3);
    const double time = m.machine.CurState()->StateTime();
    m.twins.Console().Clear();
    // Null here means that nothing changed. An unknown name gives null as well, but with an error
    // line, which is why the console must be empty.
    EXPECT_EQ(m.machine.SetState("A"), nullptr);
    EXPECT_EQ(m.machine.CurState()->StateTime(), time);
    EXPECT_TRUE(m.twins.Console().Texts().empty());
}

TEST(StateMachine, AnUnknownStateIsAnErrorAndChangesNothing)
{
    Machine m;
    m.Add("A");
    m.machine.SetState("A");
    EXPECT_EQ(m.machine.SetState("Missing"), nullptr);
    EXPECT_TRUE(m.machine.IsState("A"));
    EXPECT_EQ(Testing::Messages(m.twins.Console()).back(), "[board] Not registered state - Missing");
    EXPECT_EQ(m.twins.Console().Texts(Engine::ConsoleLevel::Error).size(), 1u);
}

TEST(StateMachine, AddingANameTwiceKeepsTheFirst)
{
    Machine m;
    m.Add("A");
    EXPECT_EQ(m.machine.AddState("A"), nullptr);
    m.machine.SetState("A");
    // The second "A" had no functions. Had it replaced the first, the log would be empty.
    EXPECT_EQ(m.log, (std::vector<std::string>{"A enter"}));
}

TEST(StateMachine, UpdatesSeeTheTotalTimeInTheState)
{
    Machine m;
    m.machine.AddState("Plain");
    m.Add("A");
    m.machine.SetState("Plain");
    m.world.Frames(10, 0.05f);
    // Ten frames of 0.05 make 0.5, within a small tolerance for float steps.
    EXPECT_NEAR(m.machine.CurState()->StateTime(), 0.5, 1e-6) << "a state without an update still keeps time";
    m.machine.SetState("A");
    m.world.Frames(10, 0.05f);
    // The update gets the total of 0.5, not the frame's 0.05, and A starts from zero although
    // Plain had already gathered 0.5.
    EXPECT_EQ(m.log.back(), "A update 0.500000");
}

TEST(StateMachine, PopReentersThePushedState)
{
    Machine m;
    m.Add("A");
    m.Add("B");
    m.machine.PopState(); // an empty stack does nothing
    m.machine.SetState("A");
    // Pushing remembers A and leaves it current, so the next SetState still has to leave it.
    m.machine.PushState();
    m.machine.SetState("B");
    m.log.clear();
    m.machine.PopState();
    // Popping is a normal change of state: B is left and A is entered anew.
    EXPECT_EQ(m.log, (std::vector<std::string>{"B leave", "A enter"}));
    EXPECT_EQ(m.machine.CurState()->StateTime(), 0);
}

TEST(StateMachine, DisablingDropsTheStateButKeepsItsName)
{
    Machine m;
    m.Add("A");
    m.machine.SetState("A");
    m.machine.SetEnabled(false);
    // The current state is gone, yet IsState still answers by the name that was kept. Code that
    // needs the state itself has to test CurState for null.
    EXPECT_EQ(m.machine.CurState(), nullptr);
    EXPECT_TRUE(m.machine.IsState("A"));
    EXPECT_EQ(m.log, (std::vector<std::string>{"A enter"})) << "no leave callback";
    m.machine.SetEnabled(true);
    m.machine.SetState("A");
    EXPECT_EQ(m.log.back(), "A enter");
}

TEST(StateMachine, AnEnterThatSetsAnotherStateReturnsThatOne)
{
    Machine m;
    m.Add("B");
    // The change to B happens inside the SetState call for A, so the outer call has to return the
    // state that is current at its end, not the one it was asked for.
    m.machine.AddState("A", {}, [&m] { m.machine.SetState("B"); });
    StateMachine::State* returned = m.machine.SetState("A");
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->Name(), "B");
}

TEST(StateMachine, ResetStatesClearsEveryTimeAndKeepsTheCurrent)
{
    Machine m;
    m.Add("A");
    m.Add("B");
    m.machine.SetState("A");
    m.world.Frame(0.5f);
    m.log.clear();
    m.machine.ResetStates();
    // States that aren't current are reset too, and A is neither left nor entered again. Its 0.5
    // seconds are cleared.
    EXPECT_EQ(m.log, (std::vector<std::string>{"A reset", "B reset"}));
    EXPECT_EQ(m.machine.CurState()->StateTime(), 0);
    EXPECT_TRUE(m.machine.IsState("A"));
}

TEST(StateMachine, RemovingTheCurrentStateLeavesIt)
{
    Machine m;
    m.Add("A");
    m.machine.SetState("A");
    // Removal runs the leave function first. The second call finds no such state and returns
    // false.
    EXPECT_TRUE(m.machine.RemoveState("A"));
    EXPECT_FALSE(m.machine.RemoveState("A"));
    EXPECT_EQ(m.log.back(), "A leave");
    EXPECT_EQ(m.machine.CurState(), nullptr);
}

} // namespace
} // namespace ZorvFrame

namespace ZorvFrame {
namespace {

TEST(StateMachine, APushedStateThatWasRemovedIsReportedWhenPopped)
{
    Machine m;
    m.Add("A");
    m.Add("B");
    m.machine.SetState("A");
    m.machine.PushState();
    m.machine.SetState("B");
    // A isn't current, so removing it doesn't disturb B, but the stack still names it.
    m.machine.RemoveState("A");
    m.machine.PopState();
    // The pop fails like a SetState with an unknown name: B stays and one error is logged.
    EXPECT_TRUE(m.machine.IsState("B"));
    EXPECT_EQ(Testing::Messages(m.twins.Console()).back(), "[board] Not registered state - A");
}

TEST(StateMachine, AStateMayRemoveItselfFromItsOwnUpdate)
{
    Machine m;
    int updates = 0;
    // The machine is still inside this update when its state goes. After the removal the function
    // touches none of its captures and just returns.
    m.machine.AddState("Once", [&](double) {
        ++updates;
        m.machine.RemoveState("Once");
        return true;
    });
    m.machine.SetState("Once");
    m.world.Frames(3);
    // Three frames, one update: a removed state isn't called again.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(m.machine.CurState(), nullptr);
}

TEST(StateMachine, AnUnknownStateLeavesTheTimeOfTheCurrentOne)
{
    Machine m;
    m.Add("A");
    m.machine.SetState("A");
    m.world.Frames(6, 0.05f);
    m.machine.SetState("Missing");
    // Six frames of 0.05 make 0.3. A failed change must not restart the clock of the state that
    // stays.
    EXPECT_NEAR(m.machine.CurState()->StateTime(), 0.3, 1e-6);
}

} // namespace
} // namespace ZorvFrame
