/*
 * Feeds XML text to the readers of animation clips and animator controllers and checks the objects
 * or the errors that come out. The readers take lookup functions for what the XML merely names:
 * FindSprite for sprites and, for controllers, a second one for clips defined elsewhere. The last
 * argument is a source name, which begins the error messages together with a line number. One
 * controller is also handed to an Animator on an object in an EffectScene, so that its states,
 * transitions and curves are seen at work frame by frame.
 */
#include "engine/fx/AnimationData.h"

#include "engine/fx/Animation.h"
#include "engine/render/Sprite.h"
#include "support/engine/EffectScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Sprites are compared by address below, so these two live as long as the program and the lookup
// hands out pointers to them.
const Sprite CLOSED{.name = "box_closed"};
const Sprite OPEN{.name = "box_open"};

const Sprite* FindSprite(std::string_view name)
{
    // Null stands for an unknown name; the reader answers it with the "no sprite is called" error
    // tested further down.
    return name == "box_closed" ? &CLOSED : name == "box_open" ? &OPEN : nullptr;
}

} // namespace

TEST(AnimationData, ReadsAClipWithCurvesSpritesAndEvents)
{
    const auto clip = ReadAnimationClip(R"(
        <AnimationClip name="box_open" wrap="PingPong">
          <Curve path="Lid" property="Rotation" linear="true">
            <Key time="0" value="0"/><Key time="0.5" value="90"/><Key time="1" value="90"/>
          </Curve>
          <Curve property="ScaleX"><Key time="0" value="1" in="0" out="0"/><Key time="1" value="2"/></Curve>
          <Sprites path="Lid"><Key time="0" sprite="box_closed"/><Key time="0.5" sprite="box_open"/></Sprites>
          <Event time="0.3" handler="OnOpened" parameter="lid"/>
        </AnimationClip>)",
                                        FindSprite, "box.xml");
    EXPECT_EQ(clip->Name(), "box_open");
    EXPECT_EQ(clip->WrapMode(), WrapMode::PingPong);
    // The XML gives no length, so it follows from the latest key, at 1 second.
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    ASSERT_EQ(clip->Curves().size(), 2u);
    // Curves keep the order of the document, which the indexes here rely on.
    EXPECT_EQ(clip->Curves()[0].path, "Lid");
    EXPECT_FLOAT_EQ(clip->Curves()[0].curve.Evaluate(0.25f), 45) << "straight between keys";
    // Both keys around 0.75 hold 90, so the value must stay flat and not swing past them.
    EXPECT_FLOAT_EQ(clip->Curves()[0].curve.Evaluate(0.75f), 90);
    EXPECT_FLOAT_EQ(clip->Curves()[1].curve.Keys()[0].outTangent, 0) << "given tangents stay";
    // This last key has one neighbour, and the slope from there is (2 - 1) / (1 - 0) = 1.
    EXPECT_FLOAT_EQ(clip->Curves()[1].curve.Keys()[1].inTangent, 1) << "missing ones follow the neighbours";
    ASSERT_EQ(clip->SpriteTracks().size(), 1u);
    EXPECT_EQ(clip->SpriteTracks()[0].keys[1].sprite, &OPEN);
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].handler, "OnOpened");
    EXPECT_EQ(clip->Events()[0].parameter, "lid");
}

TEST(AnimationData, ReadsAControllerThatAnAnimatorRuns)
{
    EngineTest::EffectScene scene;
    // The Stopping state names this clip without defining it, so it has to come from the clip
    // lookup. Its length differs from the inline clip's 0.4, which tells the two apart.
    const auto shared = std::make_shared<AnimationClip>("element_rainbow_stop");
    shared->SetLength(0.6f);
    // The transitions stand before the parameters and states they name, so a reader that resolved
    // names as it met them would fail here. The third transition has no from and applies whatever
    // the current state is; Level starts at 1, which keeps it from firing at once. The two
    // spellings of the trigger type are both accepted.
    const auto controller = ReadAnimatorController(
        R"(
        <AnimatorController default="Idle">
          <Transition from="Idle" to="Ready"><Condition parameter="Burst"/></Transition>
          <Transition from="Ready" to="Stopping"><Condition parameter="Stop"/></Transition>
          <Transition to="Idle"><Condition parameter="Level" mode="Less" threshold="0"/></Transition>
          <Parameter name="Burst" type="Trigger"/>
          <Parameter name="Stop" type="trigger"/>
          <Parameter name="Level" type="Int" default="1"/>
          <State name="Idle"/>
          <State name="Ready" loop="true">
            <AnimationClip name="element_rainbow_ready" length="0.4">
              <Curve property="ScaleX"><Key time="0" value="1"/><Key time="0.4" value="1.5"/></Curve>
            </AnimationClip>
          </State>
          <State name="Stopping" clip="element_rainbow_stop" speed="2"/>
        </AnimatorController>)",
        FindSprite, [&shared](std::string_view name) { return name == shared->Name() ? shared : nullptr; },
        "rainbow.xml");
    EXPECT_EQ(controller->ClipLength("element_rainbow_ready"), 0.4f);
    EXPECT_EQ(controller->ClipLength("element_rainbow_stop"), 0.6f);

    Object& effect = Object::Create("RainbowBurst");
    auto& animator = effect.AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The default reaches the animator with the controller, without a SetInteger.
    EXPECT_EQ(animator.GetInteger("Level"), 1);
    animator.SetTrigger("Burst");
    scene.Frames(3, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Ready");
    // ScaleX climbs from 1 to 1.5 in 0.4 seconds, so 1.25 is its value 0.2 seconds into Ready: two
    // of the three frames count towards the state's time. The tolerance is worth 0.04 seconds,
    // less than a frame, so being one frame off would fail.
    EXPECT_NEAR(effect.LocalScale().x, 1.25f, 0.05f);
    animator.SetTrigger("Stop");
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Stopping");
    // -1 is below the threshold of 0. No transition names Stopping as its start, so it is the one
    // without a from that leads back to Idle.
    animator.SetInteger("Level", -1);
    scene.Frames(1, 0.1f);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST(AnimationData, MistakesNameTheSourceAndLine)
{
    // The line breaks inside the XML are part of the test: they put the mistake on the line that
    // the message must name. Joining or splitting lines there changes the expected number.
    const struct {
        const char* xml;
        const char* message;
    } clips[] = {
        {"<AnimationClip name='a'>\n<Curve property='Spin'><Key time='0' value='0'/></Curve>\n</AnimationClip>",
         "clip.xml:2: no property is called \"Spin\""},
        {"<AnimationClip name='a'>\n\n<Sprites><Key time='0' sprite='box_lid'/></Sprites></AnimationClip>",
         "clip.xml:3: no sprite is called \"box_lid\""},
        {"<AnimationClip name='a'>\n<Curve property='ScaleX'><Key time='x' value='0'/></Curve></AnimationClip>",
         "clip.xml:2: time is not a number: \"x\""},
        {"<AnimationClip name='a' wrap='Bounce'/>", "clip.xml:1: no wrap is called \"Bounce\""},
        {"<AnimationClip>\n</AnimationClip>", "clip.xml:1: <AnimationClip> needs name"},
        {"<AnimationClip name='a'>\n<Curve property='ScaleX'/></AnimationClip>", "clip.xml:2: a curve needs a key"},
        {"<AnimationClip name='a'>\n<Tween/></AnimationClip>", "clip.xml:2: <AnimationClip> holds no <Tween>"},
        {"<AnimationClip name='a'>\n<Event time='1'/></AnimationClip>", "clip.xml:2: <Event> needs handler"},
        {"<Animation/>", "clip.xml:1: expected <AnimationClip>, found <Animation>"},
        {"<AnimationClip name='a'>\n<Curve>", "clip.xml:2:"},
    };
    for (const auto& [xml, message] : clips) {
        try {
            ReadAnimationClip(xml, FindSprite, "clip.xml");
            // Reached when nothing was thrown; without it, a mistake that the reader lets through
            // would pass. An exception of another type is not caught here and fails the test as
            // well.
            ADD_FAILURE() << "read: " << xml;
        } catch (const AnimationDataError& error) {
            // Compared as a prefix, so the clip that breaks off in the middle is held to its
            // source and line alone, whatever words follow.
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }

    const struct {
        const char* xml;
        const char* message;
    } controllers[] = {
        {"<AnimatorController>\n<State name='a' clip='missing'/></AnimatorController>",
         "controller.xml:2: no clip is called \"missing\""},
        {"<AnimatorController>\n<State name='a'/>\n<Transition from='a' to='b'/></AnimatorController>",
         "controller.xml:3: no state is called \"b\""},
        {"<AnimatorController>\n<State name='a'/><State name='b'/>\n<Transition from='a' to='b'>\n"
         "<Condition parameter='Go'/></Transition></AnimatorController>",
         "controller.xml:4: no parameter is called \"Go\""},
        {"<AnimatorController>\n<Parameter name='Go' type='Switch'/></AnimatorController>",
         "controller.xml:2: no type is called \"Switch\""},
        {"<AnimatorController default='c'>\n<State name='a'/></AnimatorController>",
         "controller.xml:1: no state is called \"c\""},
        {"<AnimatorController>\n<State name='a'/>\n<State name='a'/></AnimatorController>",
         "controller.xml:3: two states are called \"a\""},
    };
    for (const auto& [xml, message] : controllers) {
        try {
            // No clip lookup is given, so the reader must manage without one: a clip that the
            // document does not define is then simply unknown, as the first case expects.
            ReadAnimatorController(xml, FindSprite, nullptr, "controller.xml");
            ADD_FAILURE() << "read: " << xml;
        } catch (const AnimationDataError& error) {
            EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
        }
    }
}
