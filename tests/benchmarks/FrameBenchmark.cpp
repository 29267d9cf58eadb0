// One whole busy frame of the engine: 2,000 sprites of one atlas, each moved and scaled by a running tween, 1,000
// live particles, and 200 routines waiting for their time, updated, drawn into the frame's list, sorted and batched.
// The null device stands for the screen, so the figure is the engine's own work. The argument multiplies every count,
// to show how the cost grows.

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "support/engine/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace Engine {
namespace {

constexpr int SPRITES = 2000;
constexpr int PARTICLE_SYSTEMS = 5;
constexpr int PARTICLES_EACH = 200;
constexpr int ROUTINES = 200;

class Waiter : public Component {
public:
    int wakes = 0;
    Routine Waiting(float period)
    {
        for (;;) {
            co_await Seconds(period);
            ++wakes;
        }
    }
};

struct BusyScene {
    NullRenderDevice device{{540, 960}};
    World world;
    DrawingPhase drawing{world, device};
    std::unique_ptr<Texture> atlas;
    std::unique_ptr<Texture> sparks;
    Sprite piece;
    Sprite spark;

    explicit BusyScene(int scale)
    {
        Time::Reset();
        Image image{8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)};
        atlas = device.CreateTexture("pieces", image);
        sparks = device.CreateTexture("fx", image);
        piece = {"piece", atlas.get(), {{0, 0}, {0.5f, 0.5f}}, {110, 110}};
        spark = {"spark", sparks.get(), {{0, 0}, {1, 1}}, {32, 32}};

        Object::Create("Camera").AddComponent<Camera>();
        for (int index = 0; index < SPRITES * scale; ++index) {
            Object& object = Object::Create("Piece");
            object.SetPosition({static_cast<float>(index % 9) - 4, static_cast<float>(index / 9 % 17) - 8, 0});
            object.AddComponent<SpriteRenderer>().SetSprite(&piece);
            Tween(object).Move(object.Position() + Vec3(0, -1, 0), 0.6f).Loops(INFINITE_LOOPS, LoopType::Yoyo);
            Tween(object).Scale(1.1f, 0.4f).Ease(Ease::InOutSine).Loops(INFINITE_LOOPS, LoopType::Yoyo);
        }
        for (int index = 0; index < PARTICLE_SYSTEMS * scale; ++index) {
            auto& system = Object::Create("Sparks").AddComponent<ParticleSystem>();
            system.SetParticleSprite(&spark);
            system.SetBlend(BlendMode::Additive);
            system.SetSortingLayer(1);
            system.Main().maxParticles = PARTICLES_EACH;
            system.Main().startLifetime = 1;
            system.Main().startSpeed = 2;
            system.Main().startSize = 0.3f;
            system.Main().gravity = 1;
            system.Emission().rateOverTime = static_cast<float>(PARTICLES_EACH);
            system.ColorOverLifetime() = Gradient::Between(Color::WHITE, Color::WHITE.WithAlpha(0));
            system.SizeOverLifetime() = Curve::Linear(1, 0);
        }
        for (int index = 0; index < ROUTINES * scale; ++index) {
            auto& waiter = Object::Create("Waiter").AddComponent<Waiter>();
            waiter.StartRoutine(waiter.Waiting(0.5f + 0.01f * static_cast<float>(index % 50)));
        }
        // Warm: every pool and list has grown to its size, and the particle systems are full.
        for (int frame = 0; frame < 300; ++frame)
            world.Frame(1 / 60.0f);
    }
};

void BusyFrame(benchmark::State& state)
{
    const int scale = static_cast<int>(state.range(0));
    BusyScene scene(scale);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const Testing::AllocationScope scope;
        scene.world.Frame(1 / 60.0f);
        allocations += scope.Allocations();
    }
    state.counters["drawCalls"] = scene.drawing.DrawCallsLastFrame();
    state.counters["allocations/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["renderers"] = static_cast<double>(Renderer::All().size());
    if (allocations > 0)
        state.SkipWithError("a warm frame allocated");
}
BENCHMARK(BusyFrame)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Engine
