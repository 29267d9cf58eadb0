/*
 * Checks the button, timing, gradient and text helpers by building small object trees, driving
 * simulated time and reading the resulting state. The UI tests put their objects under a canvas,
 * trigger a change through a component or helper, then advance the test world before they look at
 * colours, activity or letter bends. The gradient test needs no world, because it works on plain
 * values.
 */
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/ButtonHelpers.h"
#include "framework/ui/UIHelpers.h"
#include "support/engine/PlatformTwins.h"
#include "support/engine/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace ZorvFrame::UI {
namespace {

using Engine::Object;

struct Fixture {
    // Members are built before this body runs, so the twins and the world already exist when the
    // canvas is created.
    Fixture() { canvas = &Object::Create("Canvas").AddComponent<Engine::Canvas>().Owner(); }
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Object* canvas;
};

TEST(ButtonExt, GreysIconsAndTextsOnlyOnAChange)
{
    Fixture f;
    Object& object = Object::Create("Button", f.canvas);
    auto& button = object.AddComponent<Engine::Button>();
    Object& icon = Object::Create("Icon", &object);
    auto& image = icon.AddComponent<Engine::UIImage>();
    icon.AddComponent<ButtonIcon>();
    Object& text = Object::Create("Text", &object);
    auto& label = text.AddComponent<Engine::Label>();
    label.SetColor({1, 0.5f, 0, 1});
    text.AddComponent<ButtonText>();

    // Asking for the state the button already has must not start a tween on the icon. The fade
    // starts only at the real change below.
    ButtonExt::SetInteractable(button, true);
    EXPECT_EQ(Engine::Tweens::Count(image), 0);
    ButtonExt::SetInteractable(button, false);
    EXPECT_FALSE(button.Interactable());
    f.world.Play(0.2f);
    EXPECT_EQ(image.Color(), button.DisabledColor());
    // Greying multiplies the label's own colour instead of replacing it, so its green of 0.5
    // becomes half the disabled green. That is why enabling can bring the orange back exactly.
    EXPECT_FLOAT_EQ(label.Color().g, 0.5f * button.DisabledColor().g);
    ButtonExt::SetInteractable(button, true);
    f.world.Play(0.2f);
    EXPECT_EQ(image.Color(), Engine::Color::WHITE);
    EXPECT_EQ(label.Color(), (Engine::Color{1, 0.5f, 0, 1}));
}

TEST(ButtonCoolTimer, FillsAndFreesTheButtonAfterItsInterval)
{
    Fixture f;
    Object& object = Object::Create("Button", f.canvas);
    auto& button = object.AddComponent<Engine::Button>();
    object.AddComponent<ButtonCoolTimer>();
    f.world.Frame();
    button.Click();
    EXPECT_FALSE(button.Interactable());
    f.world.Play(0.5f);
    EXPECT_FALSE(button.Interactable());
    // By now 1.02 s have passed since the click, against 0.5 s at the check before, so the
    // cooldown has to end between the two.
    f.world.Play(0.52f);
    EXPECT_TRUE(button.Interactable());
}

TEST(DelayedActive, ShowsTargetsOneAfterAnother)
{
    Fixture f;
    Object& holder = Object::Create("Holder");
    // The holder stays inactive until targets and timing are set, because activating it is what
    // starts the sequence.
    holder.SetActive(false);
    std::vector<Object*> targets;
    for (int index = 0; index < 4; ++index)
        targets.push_back(&Object::Create("Target", &holder));
    auto& delayed = holder.AddComponent<DelayedActive>();
    delayed.SetTargets(targets);
    delayed.SetTiming(0.5f, 0.2f);
    delayed.SetAutoActivate(true);
    holder.SetActive(true);
    const auto shown = [&] {
        int count = 0;
        for (Object* target : targets)
            count += target->ActiveSelf() ? 1 : 0;
        return count;
    };
    EXPECT_EQ(shown(), 0);
    // Target n, counted from 0, appears at 0.5 + 0.2 * (n + 1) seconds: 0.7, 0.9, 1.1 and 1.3. The
    // samples lie 0.02 s beyond each of these, and the first one 0.02 s before 0.7.
    const struct {
        float until;
        int shown;
    } steps[] = {{0.68f, 0}, {0.72f, 1}, {0.92f, 2}, {1.12f, 3}, {1.32f, 4}};
    double start = Engine::Time::Now();
    for (const auto& step : steps) {
        // The length is taken anew from the clock each time, so a frame that overshoots does not
        // push the later samples back.
        f.world.Play(static_cast<float>(start + step.until - Engine::Time::Now()), 0.01f);
        EXPECT_EQ(shown(), step.shown) << step.until;
    }
    delayed.Activate(1);
    // Hiding the targets after the call leaves only what the new run shows to be counted. Two
    // seconds would be enough for all four, yet the argument 1 stops it at two.
    for (Object* target : targets)
        target->SetActive(false);
    f.world.Play(2);
    EXPECT_EQ(shown(), 2);
}

TEST(GradientExt, BlendsAtEveryKeyTimeOnce)
{
    const Engine::Gradient a({{0, Engine::Color::BLACK}, {0.5f, Engine::Color::BLACK}}, {{0, 1}});
    const Engine::Gradient b({{0.5f, Engine::Color::WHITE}, {1, Engine::Color::WHITE}}, {{0, 0}});
    const Engine::Gradient blend = GradientExt::Lerp(a, b, 0.5f);
    // The key times 0 and 0.5 of one gradient and 0.5 and 1 of the other merge into 0, 0.5 and 1,
    // with the shared time kept once.
    ASSERT_EQ(blend.ColorKeys().size(), 3u);
    EXPECT_FLOAT_EQ(blend.ColorKeys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(blend.Evaluate(0.5f).r, 0.5f);
    EXPECT_FLOAT_EQ(blend.Evaluate(0.5f).a, 0.5f);
    EXPECT_EQ(GradientExt::LerpNoColor(a, b, 0.5f).ColorKeys().size(), 1u);
}

} // namespace
} // namespace ZorvFrame::UI

namespace ZorvFrame::UI {
namespace {

TEST(ArchedText, RaisesTheMiddleLetterByTheCurveAndTiltsTheEndsApart)
{
    Engine::Testing::PlatformTwins twins;
    Engine::Testing::TestWorld world;
    Engine::Object& canvas = Engine::Object::Create("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::Object& title = Engine::Object::Create("Title", &canvas);
    auto& label = title.AddComponent<Engine::Label>();
    label.SetText("ABCDE");
    title.AddComponent<ArchedText>();
    world.Frames(2);

    const std::vector<Engine::Label::LetterBend>& bend = label.Bend();
    ASSERT_EQ(bend.size(), 5u);
    EXPECT_NEAR(bend[2].lift, 25, 1.5f);
    EXPECT_LT(bend[0].lift, bend[1].lift);
    EXPECT_GT(bend[0].degrees, 0);
    EXPECT_LT(bend[0].degrees, 90);
    EXPECT_GT(bend[4].degrees, 270);
    EXPECT_LT(bend[4].degrees, 360);
    // Angles are kept within 0 to 360, so a tilt to the other side reads as 360 minus its size: 20
    // degrees at one end is mirrored by 340 at the other.
    EXPECT_NEAR(bend[0].degrees, 360 - bend[4].degrees, 2);

    // A new text is bent anew.
    label.SetText("AB");
    world.Frames(2);
    EXPECT_EQ(label.Bend().size(), 2u);
}

} // namespace
} // namespace ZorvFrame::UI
