/*
 * Runs an Animator through a small state machine and checks which state it is in after a given
 * number of frames. A controller holds parameters, states with clips and transitions; the test
 * sets parameters, and the animator looks at the transitions when the scene runs a frame. Setting
 * a parameter therefore changes nothing until the next frame. The frame that takes a transition
 * shows the new state at its start, and its time begins to count with the frame after, which the
 * frame numbers in these tests depend on.
 */
#include "engine/fx/Animator.h"

#include "support/engine/EffectScene.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace {

// Two keys of equal height make a flat curve, so the object's y tells which state is posing it,
// for instance 1 for Jump and -2 for Sulk. The second key is there to give the clip its length.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, float height)
{
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddCurve("", AnimatedProperty::PositionY, Curve({{0, height}, {length, height}}));
    return clip;
}

// A piece that idles, jumps when told and lands by itself, dozes while a flag is up, sulks when its hit points
// run out and runs while it is fast.
std::shared_ptr<AnimatorController> PieceController()
{
    // The first state added is the one the animator starts in. An empty source name means any
    // state, and a transition ending in "true, 1" waits until its state has played once through.
    // Hp starts at 3 so that the any-state rule, Hp less than 1, stays quiet until a test lowers
    // it.
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Jumping", AnimatorParameterType::Trigger)
        .AddParameter("Sleeping", AnimatorParameterType::Bool)
        .AddParameter("Hp", AnimatorParameterType::Int, 3)
        .AddParameter("Speed", AnimatorParameterType::Float)
        .AddState({"Idle", Clip("piece_idle", 1, 0), 1, true})
        .AddState({"Jump", Clip("piece_jump", 0.5f, 1)})
        .AddState({"Sleep", Clip("piece_sleep", 2, -1), 1, true})
        .AddState({"Sulk", Clip("piece_sulk", 1, -2)})
        .AddState({"Run", Clip("piece_run", 1, 2), 2, true})
        .AddTransition({"Idle", "Jump", {{"Jumping"}}})
        .AddTransition({"Jump", "Idle", {}, true, 1})
        .AddTransition({"Idle", "Sleep", {{"Sleeping", AnimatorConditionMode::If}}})
        .AddTransition({"Sleep", "Idle", {{"Sleeping", AnimatorConditionMode::IfNot}}})
        .AddTransition({"", "Sulk", {{"Hp", AnimatorConditionMode::Less, 1}}})
        .AddTransition({"Idle", "Run", {{"Speed", AnimatorConditionMode::Greater, 0.5f}}})
        .AddTransition({"Run", "Idle", {{"Speed", AnimatorConditionMode::Less, 0.5f}}, true, 1});
    return controller;
}

// Builds a new controller on each call, and the animator stands in Idle as soon as it has it,
// before a frame has run.
Animator& MakeAnimator(Object& object)
{
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(PieceController());
    return animator;
}

} // namespace

TEST(Animator, TakesItsTransitionsOnTriggersBooleansNumbersAndExitTime)
{
    EngineTest::EffectScene scene;
    Object& piece = Object::Create("Piece");
    Animator& animator = MakeAnimator(piece);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetTrigger("Jumping");
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(piece.LocalPosition().y, 1) << "the new state's pose comes in the same frame";
    // Four frames after the one that jumped, the 0.5 s clip is at 0.4 / 0.5 = 0.8. Had the frame
    // of the transition counted too, the jump would be over by now.
    scene.Frames(4, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Jump");
    EXPECT_NEAR(animator.NormalizedTime(), 0.8f, 1e-5f);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "back when the jump has played once";

    animator.SetBool("Sleeping", true);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Sleep");
    EXPECT_TRUE(animator.GetBool("Sleeping"));
    animator.SetBool("Sleeping", false);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // Greater than 0.5 runs; slowing down waits for the end of a loop of the run.
    animator.SetFloat("Speed", 0.75f);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    animator.SetFloat("Speed", 0.25f);
    // Speed is already below the limit during these frames, so it is the exit time alone that
    // keeps the run going.
    scene.Frames(4, 0.1f); // run plays at double speed: 0.8 of a loop
    EXPECT_EQ(animator.CurrentStateName(), "Run");
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // From any state.
    animator.SetInteger("Hp", 0);
    EXPECT_EQ(animator.GetInteger("Hp"), 0);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Sulk");
    EXPECT_FLOAT_EQ(piece.LocalPosition().y, -2);
    // Hp stays at 0, so the any-state condition holds in each of these frames. Were Sulk entered
    // again each time, its time would stay at 0 and not reach 0.3.
    scene.Frames(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Sulk") << "an any-state transition does not start its own state over";
    EXPECT_NEAR(animator.NormalizedTime(), 0.3f, 1e-5f);
}

TEST(Animator, ATriggerWaitsUntilATransitionUsesItOrItIsReset)
{
    EngineTest::EffectScene scene;
    Object& piece = Object::Create("Piece");
    Animator& animator = MakeAnimator(piece);

    animator.SetBool("Sleeping", true);
    scene.Frames(1, 0.1f);
    animator.SetTrigger("Jumping"); // sleeping has no way to jump
    scene.Frames(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Sleep");
    animator.SetBool("Sleeping", false);
    // One frame takes one transition: this one wakes the piece, and the waiting trigger gets its
    // turn in the frame after.
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Jump") << "the trigger was still set";
    // The jump needs five of these nine frames. A trigger that was not used up would start a
    // second jump in the sixth, and the piece would still be in the air at the ninth.
    scene.Frames(6, 0.1f);
    scene.Frames(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle") << "and was used up";

    animator.SetTrigger("Jumping");
    // Set and reset between two frames, so the animator does not get to act on the trigger.
    animator.ResetTrigger("Jumping");
    scene.Frames(2, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // A name that the controller does not have is ignored and leaves the state as it was.
    animator.SetTrigger("NoSuchTrigger");
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(Animator, AHiddenObjectComesBackAtTheStartAndASwitchedOffAnimatorWaits)
{
    EngineTest::EffectScene scene;
    Object& piece = Object::Create("Piece");
    Animator& animator = MakeAnimator(piece);
    animator.SetBool("Sleeping", true);
    scene.Frames(1, 0.1f);
    ASSERT_EQ(animator.CurrentStateName(), "Sleep");

    // Switched off, the animator takes no transitions, but it keeps its state and still accepts
    // parameters. The changed flag is acted on in the first frame after it is on again.
    animator.SetEnabled(false);
    animator.SetBool("Sleeping", false);
    scene.Frames(2, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Sleep");
    animator.SetEnabled(true);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    animator.SetInteger("Hp", 0);
    scene.Frames(1, 0.1f);
    ASSERT_EQ(animator.CurrentStateName(), "Sulk");
    // Hiding the object does more than switching the animator off: the state and the parameters
    // both go back to their beginnings, with no frame in between. If Hp stayed at 0, the next
    // frame would lead straight back to Sulk.
    piece.SetActive(false);
    piece.SetActive(true);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    EXPECT_EQ(animator.GetInteger("Hp"), 3);
}

TEST(Animator, ReadsClipLengthsByClipName)
{
    EngineTest::EffectScene scene;
    Object& piece = Object::Create("Piece");
    Animator& animator = MakeAnimator(piece);
    EXPECT_EQ(animator.ClipLength("piece_jump"), 0.5f);
    EXPECT_EQ(animator.ClipLength("piece_sleep"), 2.0f);
    EXPECT_EQ(animator.ClipLength("Jump"), std::nullopt) << "a state's name is not its clip's";
}

TEST(Animator, FiresTheEventsOfTheStatesItPlays)
{
    // Keeps the handlers in a list and not a set, so an event that fired twice would show.
    struct Listener : Component, AnimationEventReceiver {
        void OnAnimationEvent(const AnimationEvent& event) override { heard.push_back(event.handler); }
        std::vector<std::string> heard;
    };
    EngineTest::EffectScene scene;
    auto open = std::make_shared<AnimationClip>("box_open");
    // The clip has no curves to take a length from, so the length is set by hand.
    open->SetLength(0.5f);
    open->AddEvent(0.3f, "OnOpened");
    auto controller = std::make_shared<AnimatorController>();
    // Closed has no clip, and the animator must still be able to wait in it and leave it.
    controller->AddParameter("Open", AnimatorParameterType::Trigger)
        .AddState({"Closed"})
        .AddState({"Opening", open})
        .AddTransition({"Closed", "Opening", {{"Open"}}});

    Object& box = Object::Create("RewardBox");
    auto& listener = box.AddComponent<Listener>();
    auto& animator = box.AddComponent<Animator>();
    animator.SetController(controller);
    animator.SetTrigger("Open");
    // The first frame goes to Opening and the next two bring it to 0.2 s, short of the event at
    // 0.3 s.
    scene.Frames(3, 0.1f);
    EXPECT_TRUE(listener.heard.empty());
    // Runs well past the end of the 0.5 s clip, so an event repeated after the end would be heard.
    scene.Frames(10, 0.1f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"OnOpened"});
}
