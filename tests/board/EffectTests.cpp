/*
 * Plays the effects of the pieces on a small board and checks their look, their timing and their
 * return to the object pool. Most tests take an effect from ObjectPoolManager, start it, and
 * advance the game in steps that stop just before and just after an expected moment. IsHandedOut
 * or the counts of the cache then tell whether the effect has gone back. Butterflies and
 * projectiles also keep shared lists of what is in flight, on which other code waits, so their
 * tests follow those lists as well.
 */
#include "board/ButterflyManager.h"
#include "board/TurnTestbed.h"
#include "engine/assets/Template.h"
#include "engine/fx/Animation.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/pool/EffectPlayers.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/effects/ElementBurst.h"
#include "pieces/effects/FlyingButterfly.h"
#include "pieces/effects/Guider.h"
#include "pieces/effects/Projectile.h"
#include "pieces/effects/RainbowBurst.h"

#include <gtest/gtest.h>

#include <memory>

namespace ZorvKel3::Testing {
namespace {

using Effects::ElementBurst;
using ZorvFrame::ObjectPoolManager;

// A burst played as a clip animation over two renderers, with sprites for the first two colours.
struct AnimatedBurst {
    Engine::Sprite red{"red"};
    Engine::Sprite yellow{"yellow"};
    // What both renderers wear from the start; still seeing it after Play means that the burst
    // left the sprite alone.
    Engine::Sprite plain{"plain"};
    std::shared_ptr<Engine::AnimationClip> clip = std::make_shared<Engine::AnimationClip>("pop");
    // Declared last and so destroyed first, before the sprites and the clip that its builder
    // refers to.
    std::unique_ptr<Engine::CodeTemplate> prefab;

    // The builder captures this, so the struct must stay where it is and outlive each object made
    // from the prefab.
    explicit AnimatedBurst(bool withColor)
    {
        clip->SetLength(0.4f);
        prefab = std::make_unique<Engine::CodeTemplate>("test/AnimatedBurst", [this, withColor](Engine::Object& root) {
            std::vector<Engine::SpriteRenderer*> renderers;
            for (const char* name : {"A", "B"}) {
                auto& renderer = Engine::Object::Create(name, &root).AddComponent<Engine::SpriteRenderer>();
                renderer.SetSprite(&plain);
                renderers.push_back(&renderer);
            }
            root.AddComponent<Engine::Animation>().AddClip(clip);
            root.AddComponent<ZorvFrame::AnimationPlayer>();
            // The table has two entries, red at 0 and yellow at 1; green would be 2 and lies
            // outside it.
            root.AddComponent<ElementBurst>().SetSprites(renderers, {&red, &yellow}, withColor);
        });
    }
};

TEST(ElementBurst, AnAnimatedBurstTakesTheColoursSpriteOnlyInsideItsTable)
{
    // No channel but alpha is 1, so the tint can't be mistaken for plain white.
    constexpr Engine::Color TINT{0.2f, 0.4f, 0.6f, 1};
    const struct {
        ElementColor colorIndex;
        bool withColor;
        const char* sprite;
        bool tinted;
    } cases[] = {
        {ElementColor::Yellow, true, "yellow", true},
        {ElementColor::Yellow, false, "yellow", false},
        // One past the table, and further: tinted, sprite left as it was.
        {ElementColor::Green, true, "plain", true},
        {ElementColor::Blue, false, "plain", true},
    };
    // Inside the table withColor decides about the tint: yellow is tinted only with it. Outside
    // the table the tint is applied either way, as blue without it shows.
    for (const auto& [colorIndex, withColor, sprite, tinted] : cases) {
        TurnTestbed game("R");
        AnimatedBurst art(withColor);
        auto* burst = ObjectPoolManager::InstantiateWithPool<ElementBurst>(art.prefab.get());
        ASSERT_NE(burst, nullptr);
        // No frame is played before the checks, so sprite and tint have to be set by Play itself.
        burst->Play(colorIndex, TINT);
        for (const char* name : {"A", "B"}) {
            const auto* renderer = burst->Owner().Find(name)->GetComponent<Engine::SpriteRenderer>();
            EXPECT_EQ(renderer->Sprite()->name, sprite) << static_cast<int>(colorIndex) << withColor;
            EXPECT_EQ(renderer->Color() == TINT, tinted) << static_cast<int>(colorIndex) << withColor;
        }
    }
}

TEST(ElementBurst, APieceBurstsANearerJuiceOfItsColourAndTheEffectGoesBack)
{
    TurnTestbed game("RGB");
    Elements::Element& piece = *game.Cell(1, 0).GetElement();
    ASSERT_EQ(piece.BurstFxPrefab(), Effects::EffectTemplates::ElementBurst());
    piece.PlayBurstFx();
    const ZorvFrame::ObjectCache* cache = ObjectPoolManager::Instance()->FindCache(piece.BurstFxPrefab());
    ASSERT_NE(cache, nullptr);
    // One copy is handed out, which shows that the burst came through the pool.
    ASSERT_EQ(cache->UsedCount(), 1u);
    // The particles need a frame to be emitted before they can be counted.
    game.Frame();

    Engine::Object* effect = nullptr;
    // PlayBurstFx is not asked for its object, so the effect is found through its active particle
    // system named "Juice", whose parent is the root of the effect.
    for (Engine::Renderer* renderer : Engine::Renderer::All()) {
        if (dynamic_cast<Engine::ParticleSystem*>(renderer) && renderer->Owner().Name() == "Juice" &&
            renderer->IsActiveAndEnabled())
            effect = renderer->Owner().Parent();
    }
    ASSERT_NE(effect, nullptr);
    // One unit less in z than the piece is nearer to the camera, so the juice is drawn in front.
    EXPECT_FLOAT_EQ(effect->Position().z, piece.Owner().Position().z - 1);
    EXPECT_EQ(effect->Position().x, piece.Owner().Position().x);
    const auto* juice = effect->Find("Juice")->GetComponent<Engine::ParticleSystem>();
    ASSERT_GT(juice->ParticleCount(), 0);
    // Green is the third of the six juice frames.
    EXPECT_FLOAT_EQ(juice->TextureSheet().startFrame.Evaluate(0, 0.5f), 2.0f / 6.0f);

    game.Play(1.0f);
    EXPECT_EQ(cache->UsedCount(), 0u);
    // The copy is kept for the next burst and not destroyed.
    EXPECT_EQ(cache->AvailableCount(), 1u);
}

TEST(ElementBurst, WarmPoolsMakeNoEffectAnew)
{
    TurnTestbed game("RGB");
    const std::vector<const Engine::Template*> effects = {
        Effects::EffectTemplates::ElementBurst(),
        Effects::EffectTemplates::LineBurst(true),
        Effects::EffectTemplates::LineBurst(false),
        Effects::EffectTemplates::BombBurst(),
        Effects::EffectTemplates::RainbowAfterBurst(),
        Effects::EffectTemplates::ItemUsingBurst(),
        Effects::EffectTemplates::ColouredBombBurst(ElementColor::Blue, true),
        Effects::EffectTemplates::ButterflyBurst(ElementColor::Red),
    };
    // Three copies of each effect run at the same time, one on each cell, so every pool has to
    // hold enough for three. The two seconds let them all end.
    const auto playAll = [&] {
        for (int copy = 0; copy < 3; ++copy) {
            for (const Engine::Template* prefab : effects)
                ObjectPoolManager::InstantiateVfx(prefab, game.Cell(copy, 0).Position(), 1);
        }
        game.Play(2);
    };
    playAll();
    std::vector<size_t> made;
    for (const Engine::Template* prefab : effects) {
        const ZorvFrame::ObjectCache* cache = ObjectPoolManager::Instance()->FindCache(prefab);
        ASSERT_NE(cache, nullptr) << prefab->Name();
        EXPECT_EQ(cache->UsedCount(), 0u) << prefab->Name() << " did not go back";
        // The size each pool has reached after the first round. A second round that made an object
        // anew would give back more than this number.
        made.push_back(cache->AvailableCount());
    }
    playAll();
    for (size_t index = 0; index < effects.size(); ++index)
        EXPECT_EQ(ObjectPoolManager::Instance()->FindCache(effects[index])->AvailableCount(), made[index]);
    // Comparing with an empty list, and not just its size, makes a failure print the errors
    // themselves.
    EXPECT_EQ(game.Content().Errors(), std::vector<std::string>{});
}

TEST(FlyingButterfly, LandsOnItsTargetAndCallsBackOnce)
{
    TurnTestbed game("R.... / ..... / ....G");
    Slots::Slot& target = game.Cell(4, 2);
    auto* butterfly =
        ObjectPoolManager::InstantiateWithPool<Effects::FlyingButterfly>(Effects::EffectTemplates::Butterfly());
    ASSERT_NE(butterfly, nullptr);
    // The test activates the butterfly itself, so it also has to register it; IsBusy below depends
    // on that.
    ButterflyManager::Register(butterfly);
    std::vector<Slots::Slot*> landed;
    butterfly->Activate(game.Cell(0, 0).Position(), ElementColor::Red, &target,
                        [&landed](Slots::Slot* slot) { landed.push_back(slot); });
    // The cell is marked from the start of the flight, not from the landing.
    EXPECT_TRUE(target.IsTargeted());
    ASSERT_EQ(butterfly->WayPoints().size(), 6u);
    EXPECT_EQ(butterfly->WayPoints().back(), Engine::Vec3(target.Position().x, target.Position().y, 0));
    // The scattered points lie within three cells' units of their ends, on whole numbers.
    for (size_t index : {1u, 2u}) {
        // The index runs over the two points after the start. Their x offset may be any whole
        // number from -3 to 2, so the range is not symmetrical.
        const Engine::Vec3 offset = butterfly->WayPoints()[index] - butterfly->WayPoints()[0];
        EXPECT_GE(offset.x, -3);
        EXPECT_LE(offset.x, 2);
        EXPECT_EQ(offset.x, std::round(offset.x));
    }
    // Distance over speed gives the flight time, which keeps the test free of the random length of
    // the path.
    const float flight = butterfly->PathLength() / butterfly->Speed();
    game.Play(flight * 0.9f);
    EXPECT_TRUE(landed.empty());
    EXPECT_TRUE(ButterflyManager::IsBusy());
    // Together 110% of the flight and 0.05 s more, so that the rounding to whole frames can't
    // leave the butterfly short of its target.
    game.Play(flight * 0.2f + 0.05f);
    // A single entry shows both that the right cell was passed and that the callback ran once.
    EXPECT_EQ(landed, std::vector<Slots::Slot*>{&target});
    EXPECT_FALSE(ButterflyManager::IsBusy());
    EXPECT_FALSE(ObjectPoolManager::Instance()->IsHandedOut(butterfly->Owner()));
}

TEST(FlyingButterfly, AShortFlightLandsOnItsFirstFrameAndAnInvalidatedOneNeverCallsBack)
{
    TurnTestbed game("RG");
    int calls = 0;
    auto* quick =
        ObjectPoolManager::InstantiateWithPool<Effects::FlyingButterfly>(Effects::EffectTemplates::Butterfly());
    // Fast enough to cover the whole path within one frame, so the landing must work even when all
    // way points are passed at once.
    quick->SetSpeed(100000);
    quick->Activate(game.Cell(0, 0).Position(), ElementColor::Green, &game.Cell(1, 0),
                    [&calls](Slots::Slot*) { ++calls; });
    game.Frame();
    EXPECT_EQ(calls, 1);

    auto* lost =
        ObjectPoolManager::InstantiateWithPool<Effects::FlyingButterfly>(Effects::EffectTemplates::Butterfly());
    // Slow enough that the butterfly is still on its way when it is invalidated.
    lost->SetSpeed(1);
    lost->Activate(game.Cell(0, 0).Position(), ElementColor::Green, &game.Cell(1, 0),
                   [&calls](Slots::Slot*) { ++calls; });
    lost->Invalidate();
    // An invalidated butterfly does not go back at once: it is still out after 0.45 s and back by
    // 0.55 s.
    game.Play(0.45f);
    EXPECT_TRUE(ObjectPoolManager::Instance()->IsHandedOut(lost->Owner()));
    game.Play(0.1f);
    EXPECT_FALSE(ObjectPoolManager::Instance()->IsHandedOut(lost->Owner()));
    // The one call is that of the quick butterfly.
    EXPECT_EQ(calls, 1);
}

// Waits for every projectile in flight, as the effects that fire them do.
class ShotWatcher : public Engine::Component {
public:
    // Stays at -1 until the wait is over, which tells "never resumed" from a real time.
    double resumedAt = -1;
    Engine::Routine Watch()
    {
        co_await Effects::Projectile::WaitForComplete();
        resumedAt = Engine::Time::Now();
    }
};

TEST(Projectile, ArcsToItsCellAndHoldsWaitersHalfASecondPastTheLastHit)
{
    TurnTestbed game("R... / ...G");
    // The list of shots in flight is static, so one left over from an earlier test would hold up
    // the watcher and spoil the counts.
    Effects::Projectile::Clear();
    std::vector<std::pair<Slots::Slot*, double>> hits;
    // Fires from the first cell and notes which cell was hit and when; the times are compared
    // below.
    const auto fire = [&](Slots::Slot& target) {
        auto* shot =
            ObjectPoolManager::InstantiateWithPool<Effects::Projectile>(Effects::EffectTemplates::Projectile());
        shot->Fire(
            game.Cell(0, 0).Position(), &target,
            [&hits](Slots::Slot* slot) { hits.emplace_back(slot, Engine::Time::Now()); }, true);
        return shot;
    };
    fire(game.Cell(3, 1));
    auto& watcher = Engine::Object::Create("Watcher").AddComponent<ShotWatcher>();
    // Started with the first shot already in flight, so that there is something to wait for.
    watcher.StartRoutine(watcher.Watch());
    // The second shot leaves while the first is still flying. The watcher, already waiting, has to
    // wait for this one as well.
    game.Play(0.3f);
    const double secondFired = Engine::Time::Now();
    Effects::Projectile* second = fire(game.Cell(1, 1));
    EXPECT_EQ(Effects::Projectile::InFlight(), 2u);

    // At 0.9 s the second shot is already over its cell, although its hit is only due at about 1
    // s.
    game.Play(0.9f);
    EXPECT_NEAR(second->Owner().Position().x, game.Cell(1, 1).Position().x, 1e-3);
    // This reaches 1.8 s after the second shot, past its hit at about 1.0 s and the half second
    // that follows it.
    game.Play(0.9f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].first, &game.Cell(3, 1));
    // The curves end half a unit in, at a speed of a half a second: the hit comes about a second after firing.
    EXPECT_NEAR(hits[1].second - secondFired, 1.0, 0.05);
    ASSERT_GE(watcher.resumedAt, 0);
    EXPECT_NEAR(watcher.resumedAt - hits[1].second, 0.5, 0.05);
    EXPECT_EQ(Effects::Projectile::InFlight(), 0u);
}

TEST(SlimerFood, FliesAtLeastAThirdOfASecond)
{
    // The cases fit 0.15 s a unit with a minimum of 0.3 s: 4 units take 0.6 s, while 1.5 units
    // would take 0.225 s and are raised to 0.3 s.
    const struct {
        float distance, seconds;
    } cases[] = {{1.5f, 0.3f}, {1.0f, 0.3f}, {4.0f, 0.6f}, {10.0f, 1.5f}};
    for (const auto& [distance, seconds] : cases)
        EXPECT_FLOAT_EQ(Effects::SlimerFood::Duration(distance), seconds) << distance;

    TurnTestbed game("RG");
    auto* food = ObjectPoolManager::InstantiateWithPool<Effects::SlimerFood>(Effects::EffectTemplates::SlimerFood());
    // The callback may be null; the food still flies and goes back to the pool.
    food->Do(game.Cell(0, 0).Position(), game.Cell(1, 0).Position(), nullptr);
    // Neighbouring cells give the minimum of 0.3 s, so the food is still out at 0.25 s and back at
    // 0.35 s.
    game.Play(0.25f);
    EXPECT_TRUE(ObjectPoolManager::Instance()->IsHandedOut(food->Owner()));
    game.Play(0.1f);
    EXPECT_FALSE(ObjectPoolManager::Instance()->IsHandedOut(food->Owner()));
}

TEST(RainbowBurst, RisesHoldsAndGivesItselfBackAfterItsEnd)
{
    TurnTestbed game("R");
    auto* burst = ObjectPoolManager::InstantiateWithPool<Effects::RainbowBurst>(
        Effects::EffectTemplates::RainbowBurst(), {0, 0, -7});
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->Activate(), 0.3f);
    // Much longer than the 0.3 s that Activate returned: the burst does not end by itself but
    // holds until Stop.
    game.Play(1);
    const auto* swirl = burst->Owner().Find("Swirl")->GetComponent<Engine::ParticleSystem>();
    EXPECT_GT(swirl->ParticleCount(), 0);
    EXPECT_FLOAT_EQ(burst->Stop(), 0.3f);
    // The swirl stops emitting at once, while the object stays out for the 0.3 s that Stop
    // returned: still there at 0.25 s, gone at 0.35 s.
    EXPECT_FALSE(swirl->IsEmitting());
    game.Play(0.25f);
    EXPECT_TRUE(ObjectPoolManager::Instance()->IsHandedOut(burst->Owner()));
    game.Play(0.1f);
    EXPECT_FALSE(ObjectPoolManager::Instance()->IsHandedOut(burst->Owner()));
}

TEST(Guider, SwipesThePieceToItsNeighbourUntilTakenAway)
{
    TurnTestbed game("RG / BY");
    Engine::Object& object = Engine::Object::Create("Guider");
    auto& element = Engine::Object::Create("Element", &object).AddComponent<Engine::SpriteRenderer>();
    auto& hand = Engine::Object::Create("Hand", &object).AddComponent<Engine::SpriteRenderer>();
    auto& guider = object.AddComponent<Slots::Guider>();
    guider.SetRenderers(element, hand);
    // Switched off first, so that the check below shows Activate switching it on.
    object.SetActive(false);

    guider.Activate(&game.Cell(0, 0), Direction::Dn);
    EXPECT_TRUE(object.ActiveSelf());
    // Rows count downwards, so the neighbour below (0, 0) is (0, 1).
    EXPECT_EQ(guider.TargetPosition(), game.Cell(0, 1).Position());
    EXPECT_EQ(element.Sprite(), game.Cell(0, 0).GetElement()->Renderer()->Sprite());
    // The piece begins fully transparent and only appears after the hand has pressed.
    EXPECT_EQ(element.Color().a, 0);
    // The hand comes in and presses (1 s), the piece appears (0.2 s), and the whole guide slides down (0.3 s).
    game.Play(1.1f);
    // At 1.1 s the piece is still fading in, and the slide has not begun.
    EXPECT_EQ(object.Position(), game.Cell(0, 0).Position());
    EXPECT_NEAR(hand.Owner().LocalPosition().x, 0, 1e-4);
    game.Play(0.45f);
    // At 1.55 s the slide, which runs from 1.2 s to 1.5 s, is over and the guide rests on the
    // neighbour.
    EXPECT_NEAR(object.Position().y, game.Cell(0, 1).Position().y, 1e-4);
    // Back at the start for the next swipe.
    game.Play(1.0f);
    EXPECT_EQ(object.Position(), game.Cell(0, 0).Position());
    EXPECT_TRUE(guider.IsRoutineRunning(Slots::Guider::SWIPE_ROUTINE));

    guider.Inactivate();
    EXPECT_FALSE(object.ActiveSelf());
    // Without a direction there is nowhere to slide to, so the guide shows a touch on the cell
    // instead.
    guider.Activate(&game.Cell(1, 1));
    EXPECT_TRUE(guider.IsRoutineRunning(Slots::Guider::TOUCH_ROUTINE));
    game.Play(0.8f);
    // The touch enlarges the piece; at 0.8 s it is close to 1.1 times its size.
    EXPECT_NEAR(element.Owner().LocalScale().x, 1.1f, 0.02f);
}

} // namespace
} // namespace ZorvKel3::Testing
