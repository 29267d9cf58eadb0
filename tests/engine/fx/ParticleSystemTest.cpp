/*
 * Checks particle systems by counting, reading and drawing their particles after an exact number
 * of frames. Most tests set a system up through MakeSystem, which shows it when the settings are
 * done, then run the scene and compare with numbers worked out by hand. Particles come from two
 * sources: the emission that runs with the system's time, and Emit, which adds them at once. A
 * frame is a sixteenth of a second, so a rate of 16 gives one particle a frame and times such as
 * 0.5 s fall exactly between two frames.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/fx/ParticleRandom.h"
#include "engine/render/Sprite.h"
#include "support/engine/EffectScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Engine;

namespace {

// Frames of a sixteenth of a second, which floats count exactly.
constexpr float FRAME = 1.0f / 16;

// A system made as a template makes it: set up while its object is hidden, then shown, which plays it.
ParticleSystem& MakeSystem(const std::function<void(ParticleSystem&)>& setUp, const char* name = "Effect")
{
    Object& object = Object::Create(name);
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    // The defaults keep the system quiet: particles outlive the tests, stand still and come only
    // when asked for. A test thus changes just the settings it is about.
    system.Main().startLifetime = 100;
    system.Main().startSpeed = 0;
    system.Emission().rateOverTime = 0;
    // Runs after the defaults, so it can replace them, and before the object is shown, because
    // showing it starts the system with the settings it has then.
    setUp(system);
    object.SetActive(true);
    return system;
}

// Each particle is drawn as four vertices in a row, so quad 1 begins at vertex 4. The mean of the
// corners is the centre whichever corner comes first. The quad must exist in the list.
Vec2 QuadCentre(const DrawList& list, size_t quad)
{
    Vec2 sum{0};
    for (size_t corner = 0; corner < 4; ++corner)
        sum += list.Vertices()[quad * 4 + corner].position;
    return sum / 4.0f;
}

} // namespace

TEST(ParticleSystem, EmitsAtItsRateAndInBurstsUntilItsDurationEnds)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().duration = 2;
        system.Main().looping = false;
        // One particle a frame, so without bursts the count equals the number of frames: 9 frames
        // and the first burst make 9 + 5 = 14, and the full pass makes 32 + 15 = 47.
        system.Emission().rateOverTime = 16;
        system.Emission().bursts = {{0.5f, 5}, {1.0f, 10}};
    });

    const struct {
        int frames; // from the start
        int count;
        bool playing;
    } steps[] = {
        {8, 8, true},                     // up to 0.5 s, the first burst not yet
        {9, 14, true},                    // the frame that starts at 0.5 s
        {17, 32, true},                   // both bursts
        {32, 47, false}, {40, 47, false}, // the pass is over: no more come, and those out stay out
    };
    int played = 0;
    for (const auto& [frames, count, playing] : steps) {
        // The table counts frames from the start, so just the difference to the previous row is
        // played.
        scene.Frames(frames - played, FRAME);
        played = frames;
        EXPECT_EQ(system.ParticleCount(), count) << "after " << frames << " frames";
        EXPECT_EQ(system.IsPlaying(), playing) << "after " << frames << " frames";
        // Still alive after the pass is over, because the particles live for 100 s.
        EXPECT_TRUE(system.IsAlive());
    }
}

TEST(ParticleSystem, LoopingStartsEachPassOverWithItsBursts)
{
    const struct {
        bool looping;
        int count;
        bool playing;
    } cases[] = {{true, 9, true}, {false, 3, false}};
    for (const auto& [looping, count, playing] : cases) {
        EngineTest::EffectScene scene;
        ParticleSystem& system = MakeSystem([looping](ParticleSystem& system) {
            system.Main().duration = 1;
            system.Main().looping = looping;
            system.Emission().bursts = {{0, 3}};
        });
        EXPECT_EQ(system.Duration(), 1);
        // The extra frame starts at 2 s exactly and so brings the third burst: 3 * 3 = 9. Without
        // looping the single burst of 3 is left.
        scene.Frames(16 * 2 + 1, FRAME); // into the third second
        EXPECT_EQ(system.ParticleCount(), count) << "looping " << looping;
        EXPECT_EQ(system.IsPlaying(), playing) << "looping " << looping;
    }
}

TEST(ParticleSystem, APrewarmedLoopStartsAsIfItHadPlayedAPass)
{
    EngineTest::EffectScene scene;
    // No frame is run in this test. Showing the object has to simulate the earlier pass by itself
    // and then set the system's time back to 0.
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().duration = 1;
        system.Main().prewarm = true;
        system.Main().startLifetime = 0.5f;
        system.Emission().rateOverTime = 30;
    });
    // Half a second of particles at 30 a second, give or take the one being born.
    EXPECT_NEAR(system.ParticleCount(), 15, 1);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.SystemTime(), 0);
}

TEST(ParticleSystem, WaitsForItsStartDelay)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().startDelay = 0.5f;
        system.Emission().bursts = {{0, 4}};
    });
    // Eight frames use up the delay of 0.5 s. Burst times count from the end of the delay, so the
    // burst at 0 comes with the ninth.
    scene.Frames(8, FRAME);
    EXPECT_EQ(system.ParticleCount(), 0);
    scene.Frames(1, FRAME);
    EXPECT_EQ(system.ParticleCount(), 4);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetime)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().looping = false;
        system.Main().duration = 0.25f;
        system.Main().startLifetime = ParticleValue::Between(0.5f, 1.0f);
        system.Emission().bursts = {{0, 50}};
    });
    // Seven frames are 0.4375 s, less than the shortest life of 0.5 s. The ten that follow reach
    // 1.0625 s, more than the longest. Emission ended at 0.25 s, so with the last particle gone
    // the system is no longer alive.
    scene.Frames(7, FRAME); // not yet half a second old
    EXPECT_EQ(system.ParticleCount(), 50);
    scene.Frames(10, FRAME); // past a second
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, AParticleAtMidLifeHasItsGradientColourAndCurveSize)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().startLifetime = 2;
        system.Main().startSize = 2;
        system.Main().startColor = Color{1, 0.5f, 0, 1};
        system.ColorOverLifetime() = Gradient({{0, Color::WHITE}, {1, Color{0, 0, 1, 1}}}, {{0, 1}, {1, 0}});
        system.SizeOverLifetime() = Curve::Linear(1, 0);
    });
    // Emitted by hand, so the particle's age is exactly the time of the frames that follow.
    system.Emit(1);
    scene.Frames(16, FRAME); // one second of two

    ASSERT_EQ(system.ParticleCount(), 1);
    const auto& particle = system.ParticleAt(0);
    // The start colour times the gradient at its middle: (1, 0.5, 0, 1) * (0.5, 0.5, 1, 0.5) =
    // (0.5, 0.25, 0, 0.5). The size is 2 * 0.5 = 1 in the same way.
    const Color color = system.ColorOf(particle);
    EXPECT_NEAR(color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(color.g, 0.25f, 1e-4f);
    EXPECT_NEAR(color.b, 0, 1e-4f);
    EXPECT_NEAR(color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(system.SizeOf(particle), 1, 1e-4f);

    // As drawn: one world unit across, in the colour above times the tint.
    system.SetColor(Color{1, 1, 1, 0.5f});
    const DrawList& list = scene.Draw(system);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const Vertex& corner = list.Vertices()[0];
    EXPECT_NEAR(list.Vertices()[1].position.x - corner.position.x, EngineTest::EffectScene::PIXELS_PER_UNIT, 0.01f);
    // The tint halves the alpha once more, 0.5 * 0.5 = 0.25, which is 64 as a byte. Red stays at
    // 128: the colour is not multiplied by the alpha.
    EXPECT_EQ(corner.r, 128);
    EXPECT_EQ(corner.g, 64);
    EXPECT_EQ(corner.a, 64);
}

TEST(ParticleSystem, StopEndsEmissionAndClearTakesTheParticlesAway)
{
    // Stop ends emission and leaves the particles out, Stop(true) also removes them, and Clear
    // removes them while the system plays on. After Clear it counts as alive with no particles,
    // because more are to come.
    const struct {
        const char* name;
        std::function<void(ParticleSystem&)> act;
        int countAfter;
        bool playing;
        bool alive;
    } cases[] = {
        {"stop", [](ParticleSystem& system) { system.Stop(); }, 8, false, true},
        {"stop and clear", [](ParticleSystem& system) { system.Stop(true); }, 0, false, false},
        {"clear", [](ParticleSystem& system) { system.Clear(); }, 0, true, true},
    };
    for (const auto& [name, act, countAfter, playing, alive] : cases) {
        EngineTest::EffectScene scene;
        ParticleSystem& system = MakeSystem([](ParticleSystem& system) { system.Emission().rateOverTime = 16; });
        scene.Frames(8, FRAME);
        ASSERT_EQ(system.ParticleCount(), 8);
        act(system);
        EXPECT_EQ(system.ParticleCount(), countAfter) << name;
        EXPECT_EQ(system.IsPlaying(), playing) << name;
        EXPECT_EQ(system.IsAlive(), alive) << name;
        // Four more frames tell the cases apart: a system that still plays adds one particle in
        // each, a stopped one none.
        scene.Frames(4, FRAME);
        EXPECT_EQ(system.ParticleCount(), countAfter + (playing ? 4 : 0)) << name;
    }
}

TEST(ParticleSystem, EmissionSwitchedOffStillEmitsWhatItIsTold)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Emission().rateOverTime = 16;
        system.Emission().bursts = {{0, 5}};
    });
    // Called before the first frame, so the burst at time 0 is held back as well as the rate.
    system.SetEmissionEnabled(false);
    scene.Frames(8, FRAME);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsEmitting());

    system.Emit(3);
    EXPECT_EQ(system.ParticleCount(), 3);
    system.Stop();
    // Emit works on a stopped system too and does not start it again.
    system.Emit(2);
    EXPECT_EQ(system.ParticleCount(), 5);

    system.SetEmissionEnabled(true);
    system.Play();
    scene.Frames(1, FRAME);
    // Play begins again at time 0, so its first frame brings the burst of 5 and one particle from
    // the rate, on top of the 5 already out.
    EXPECT_EQ(system.ParticleCount(), 5 + 5 + 1);
}

TEST(ParticleSystem, NeverHoldsMoreThanItsMaximum)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        // The limit applies to both sources: the burst of 25 is cut to 10, and Emit adds nothing
        // to a full system.
        system.Main().maxParticles = 10;
        system.Emission().bursts = {{0, 25}};
    });
    scene.Frames(1, FRAME);
    EXPECT_EQ(system.ParticleCount(), 10);
    system.Emit(5);
    EXPECT_EQ(system.ParticleCount(), 10);
}

TEST(ParticleSystem, AHiddenEffectComesBackEmptyAndPlaysFromTheStart)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().looping = false;
        system.Main().duration = 0.5f;
        system.Emission().bursts = {{0, 6}};
    });
    // Twice the duration, so the pass is over while its six particles are still out.
    scene.Frames(16, FRAME);
    EXPECT_EQ(system.ParticleCount(), 6);
    EXPECT_FALSE(system.IsPlaying());

    // Hiding removes the particles at once, before a frame runs. Showing plays again, and the
    // count of 6 afterwards is the new burst alone; with the old particles kept it would be 12.
    system.Owner().SetActive(false);
    EXPECT_FALSE(system.IsAlive());
    system.Owner().SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    scene.Frames(1, FRAME);
    EXPECT_EQ(system.ParticleCount(), 6);
}

TEST(ParticleSystem, StartColourKeepsItsOwnAlphaWhenRecoloured)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().startColor = Color{1, 1, 1, 0.4f};
    });
    const Color juice{0.9f, 0.2f, 0.1f, 1};
    // The new colour takes over the alpha that the system already has, 0.4, in place of the
    // juice's own 1. The system must therefore be asked before it is changed.
    system.SetStartColor(juice.WithAlpha(system.StartColor().a));
    system.Emit(1);
    EXPECT_EQ(system.ParticleAt(0).startColor, (Color{0.9f, 0.2f, 0.1f, 0.4f}));
}

TEST(ParticleSystem, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt)
{
    // The origin is drawn at x 540 and a unit is 100 pixels wide, so 3 units to the right is 540 +
    // 300 = 840. A world particle keeps its place at 540; a local one moves with the emitter.
    const struct {
        SimulationSpace space;
        float screenX; // of the particle after the emitter moved 3 units right
    } cases[] = {{SimulationSpace::World, 540}, {SimulationSpace::Local, 840}};
    for (const auto& [space, screenX] : cases) {
        EngineTest::EffectScene scene;
        ParticleSystem& system = MakeSystem([space](ParticleSystem& system) {
            system.Main().simulationSpace = space;
            system.Shape().kind = ParticleShapeKind::Point;
        });
        // Emitted before the move, from a point and with no speed, so any change on the screen
        // comes from the emitter.
        system.Emit(1);
        system.Owner().SetPosition({3, 0, 0});
        scene.Frames(1, FRAME);
        const DrawList& list = scene.Draw(system);
        ASSERT_EQ(list.Vertices().size(), 4u);
        EXPECT_NEAR(QuadCentre(list, 0).x, screenX, 0.01f) << static_cast<int>(space);
    }
}

TEST(ParticleSystem, ScaledEffectsThrowFartherAndBigger)
{
    EngineTest::EffectScene scene;
    ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
        system.Main().simulationSpace = SimulationSpace::World;
        system.Main().startSpeed = 1;
        system.Main().startSize = 0.5f;
        system.Shape().kind = ParticleShapeKind::Point;
    });
    // Scaled before the particle is emitted. At scale 2 the speed of 1 carries it 2 units up in
    // one second, and the size of 0.5 becomes 1.
    system.Owner().SetLocalScale(2);
    system.Emit(1);
    scene.Frames(16, FRAME);
    EXPECT_NEAR(system.ParticleAt(0).position.y, 2, 1e-3f);
    EXPECT_NEAR(system.SizeOf(system.ParticleAt(0)), 1, 1e-5f);
}

TEST(ParticleSystem, GravityAndVelocityOverLifetimeMoveParticlesAndTheLimitHoldsThemBack)
{
    EngineTest::EffectScene scene;
    ParticleSystem& falling = MakeSystem([](ParticleSystem& system) {
        system.Main().gravity = 2;
        system.Shape().kind = ParticleShapeKind::Point;
        system.VelocityOverLifetime().enabled = true;
        system.VelocityOverLifetime().x = 1;
    });
    ParticleSystem& limited = MakeSystem([](ParticleSystem& system) {
        system.Main().startSpeed = 10;
        system.Shape().kind = ParticleShapeKind::Point;
        system.LimitVelocityOverLifetime().enabled = true;
        system.LimitVelocityOverLifetime().speed = 1;
    });
    falling.Emit(1);
    limited.Emit(1);
    // Sixteen frames are one second, so the expected values can be read as speeds: 1 unit
    // sideways, and 2 units a second downwards from a gravity of 2.
    scene.Frames(16, FRAME);

    const auto& drop = falling.ParticleAt(0);
    EXPECT_NEAR(drop.position.x, 1, 1e-4f);
    EXPECT_NEAR(drop.velocity.y, -2, 1e-4f);
    // The exact fall is 1 unit. In sixteen steps it comes to 0.9375 if the position moves before
    // the velocity changes and 1.0625 the other way round; the bound admits both.
    EXPECT_LT(drop.position.y, -0.9f); // about a half g t squared, stepped
    EXPECT_NEAR(glm::length(limited.ParticleAt(0).velocity), 1, 1e-4f);
    // The limit has to work from the first frame. One frame at the full speed of 10 would add
    // 0.625, and the particle would end at about 1.56.
    EXPECT_LT(limited.ParticleAt(0).position.y, 1.1f);
}

TEST(ParticleSystem, ShapesPlaceAndAimTheirParticles)
{
    // Each case sets a shape and gives a rule that the place and direction of each particle must
    // meet. The rules use small margins where sines, cosines or roots come in.
    const struct {
        const char* name;
        std::function<void(ParticleShape&)> setUp;
        std::function<bool(Vec2 position, Vec2 direction)> holds;
    } cases[] = {
        {"rim of a circle",
         [](ParticleShape& shape) {
             // With no thickness, particles start on the rim itself, at a distance of 2, and fly
             // straight outwards.
             shape.kind = ParticleShapeKind::Circle;
             shape.radius = 2;
             shape.radiusThickness = 0;
         },
         [](Vec2 position, Vec2 direction) {
             return std::abs(glm::length(position) - 2) < 1e-3f && glm::dot(direction, Normalized(position)) > 0.999f;
         }},
        {"half a disc",
         [](ParticleShape& shape) {
             // An arc of 180 degrees covers the upper half, from the right over the top to the
             // left, so y does not go below 0. The radius is left at its default of 1.
             shape.kind = ParticleShapeKind::Circle;
             shape.arc = 180;
         },
         [](Vec2 position, Vec2) { return glm::length(position) <= 1.0001f && position.y >= -1e-4f; }},
        {"cone",
         [](ParticleShape& shape) {
             // Particles start on a flat base reaching 0.5 to each side, at y 0. They lean at most
             // 30 degrees from straight up, which is 0.5236 in radians, so y of the direction is
             // at least 0.866.
             shape.kind = ParticleShapeKind::Cone;
             shape.radius = 0.5f;
             shape.angle = 30;
         },
         [](Vec2 position, Vec2 direction) {
             return std::abs(position.x) <= 0.5f && position.y == 0 && direction.y >= std::cos(0.5236f) - 1e-4f;
         }},
        {"box",
         [](ParticleShape& shape) {
             // The size is the full width and height: 4 by 2 reaches 2 to each side and 1 up and
             // down.
             shape.kind = ParticleShapeKind::Box;
             shape.boxSize = {4, 2};
         },
         [](Vec2 position, Vec2 direction) {
             return std::abs(position.x) <= 2 && std::abs(position.y) <= 1 && direction == Vec2(0, 1);
         }},
        {"edge, turned",
         [](ParticleShape& shape) {
             // An edge lies along x and throws upwards. Turned by 90 degrees it lies along y, with
             // its radius of 3 as half its length, and throws to the left.
             shape.kind = ParticleShapeKind::Edge;
             shape.radius = 3;
             shape.rotation = 90;
         },
         [](Vec2 position, Vec2 direction) {
             return std::abs(position.x) < 1e-4f && std::abs(position.y) <= 3 && direction.x < -0.999f;
         }},
        {"random directions",
         [](ParticleShape& shape) {
             shape.kind = ParticleShapeKind::Point;
             shape.randomizeDirection = 1;
         },
         [](Vec2 position, Vec2 direction) {
             return position == Vec2(0) && std::abs(glm::length(direction) - 1) < 1e-4f;
         }},
    };
    for (const auto& [name, setUp, holds] : cases) {
        EngineTest::EffectScene scene;
        // Seeded anew for each case, so a case gives the same particles whatever stands before it
        // in the table.
        SeedParticleRandom(11);
        ParticleSystem& system = MakeSystem([&setUp](ParticleSystem& system) {
            // At a speed of 1 the velocity is the direction itself, which lets the rules take it
            // as such.
            system.Main().startSpeed = 1;
            setUp(system.Shape());
        });
        system.Emit(200);
        // 1 is the highest y that a direction can have, so the first particle can only lower it.
        float lowest = 1;
        for (int index = 0; index < system.ParticleCount(); ++index) {
            const auto& particle = system.ParticleAt(index);
            ASSERT_TRUE(holds(particle.position, particle.velocity)) << name << " particle " << index;
            lowest = std::min(lowest, particle.velocity.y);
        }
        // The rule for one particle would also pass if they flew the same way. The lowest
        // direction of the 200 shows that they spread.
        if (std::string_view(name) == "random directions") {
            EXPECT_LT(lowest, -0.9f) << "some go downwards";
        }
    }
}

TEST(ParticleSystem, TheTextureSheetStartsAtItsFrameAndMovesOnOverTheLifetime)
{
    EngineTest::EffectScene scene;
    Sprite sprites[4];
    for (int index = 0; index < 4; ++index) {
        // Each sprite is a quarter of the texture's width, so the left edge of the drawn quad
        // tells the frame: 0.75 is frame 3.
        sprites[index].uv = {{0.25f * static_cast<float>(index), 0}, {0.25f * static_cast<float>(index + 1), 1}};
        sprites[index].size = {50, 50};
    }
    ParticleSystem& system = MakeSystem([&sprites](ParticleSystem& system) {
        system.Main().startLifetime = 1;
        auto& sheet = system.TextureSheet();
        sheet.enabled = true;
        sheet.sprites = {&sprites[0], &sprites[1], &sprites[2], &sprites[3]};
        sheet.startFrame = 3.0f / 4;
        sheet.frameOverTime = Curve::Linear(0, 1);
    });
    system.Emit(1);
    EXPECT_FLOAT_EQ(scene.Draw(system).Vertices()[0].uv.x, 0.75f);
    // The curve is at 0.5, which moves 0.5 * 4 = 2 frames on. From frame 3 that is 5, and it wraps
    // to frame 1, whose left edge is 0.25.
    scene.Frames(8, FRAME); // half the life: two frames on, wrapping round
    EXPECT_FLOAT_EQ(scene.Draw(system).Vertices()[0].uv.x, 0.25f);
}

TEST(ParticleSystem, ASeedPlaysTheSameEffect)
{
    // Each call opens its own scene and seeds again, so the second run draws the same random
    // numbers as the first. Speed and place both depend on them here.
    const auto positions = [] {
        EngineTest::EffectScene scene;
        SeedParticleRandom(42);
        ParticleSystem& system = MakeSystem([](ParticleSystem& system) {
            system.Main().startSpeed = ParticleValue::Between(1, 3);
            system.Shape().kind = ParticleShapeKind::Circle;
            system.Emission().bursts = {{0, 20}};
        });
        scene.Frames(4, FRAME);
        std::vector<Vec2> found;
        for (int index = 0; index < system.ParticleCount(); ++index)
            found.push_back(system.ParticleAt(index).position);
        return found;
    };
    const std::vector<Vec2> first = positions();
    // Checked first, because two empty lists would also be equal.
    EXPECT_EQ(first.size(), 20u);
    EXPECT_EQ(first, positions());
}
