// A thousand live particles in five systems, as a big combination on the board throws them: each frame moves them
// on and turns them into the draw list's vertices. A warm frame allocates nothing.

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "support/engine/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {

constexpr int SYSTEMS = 5;
constexpr float FRAME = 1.0f / 60;

void ParticlesUpdatedAndDrawn(benchmark::State& state)
{
    Time::Reset();
    World world;
    Object& eye = Object::Create("Camera");
    const Camera& camera = eye.AddComponent<Camera>();

    std::vector<ParticleSystem*> systems;
    for (int index = 0; index < SYSTEMS; ++index) {
        Object& object = Object::Create("Burst");
        // Held inactive until every setting below is in place, so the system does not start with
        // its defaults.
        object.SetActive(false);
        object.SetPosition({static_cast<float>(index) - 2, 0, 0});
        auto& system = object.AddComponent<ParticleSystem>();
        // 100 a second living 2 s: 200 out at any time.
        system.Main().startLifetime = 2;
        system.Main().startSpeed = ParticleValue::Between(1, 4);
        system.Main().startSize = ParticleValue::Between(0.1f, 0.3f);
        system.Main().startRotation = ParticleValue::Between(0, 360);
        system.Main().gravity = 3;
        // Leaves room above the 200 expected alive, so the cap does not cut emission short.
        system.Main().maxParticles = 256;
        // Systems 0, 2 and 4 simulate in world space, 1 and 3 in local space, so the figure mixes
        // both paths.
        system.Main().simulationSpace = index % 2 == 0 ? SimulationSpace::World : SimulationSpace::Local;
        system.Emission().rateOverTime = 100;
        system.Shape().kind = ParticleShapeKind::Circle;
        system.ColorOverLifetime() = Gradient::Between(Color::WHITE, Color{1, 0.6f, 0.2f, 0});
        system.SizeOverLifetime() = Curve::Linear(1, 0.2f);
        system.RotationOverLifetime() = ParticleValue::Between(-90, 90);
        object.SetActive(true);
        systems.push_back(&system);
    }

    DrawList list;
    // Steps the world first, then refills the list from empty, so the vertices show the particles
    // as just moved. Draw is called on the systems directly, and the list is not put through
    // Build.
    const auto frame = [&] {
        world.Frame(FRAME);
        list.Clear();
        DrawContext context{list, camera, camera.WorldToScreen(), 0};
        for (ParticleSystem* system : systems)
            system->Draw(context);
    };
    // 180 frames of 1/60 s make 3 s, longer than the 2 s lifetime, so births and deaths balance
    // before timing starts.
    for (int warm = 0; warm < 180; ++warm)
        frame();

    // Counted once after the warm-up, while the vertices counter below comes from the last timed
    // frame, so the two describe different moments.
    int live = 0;
    for (const ParticleSystem* system : systems)
        live += system->ParticleCount();
    // Read after the warm-up, so that growth of storage during those frames stays out of the
    // difference.
    const size_t allocationsBefore = Engine::Testing::AllocationCount();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    const size_t allocations = Engine::Testing::AllocationCount() - allocationsBefore;
    state.counters["particles"] = live;
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
    state.counters["allocations/frame"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    world.Clear();
}

} // namespace

BENCHMARK(ParticlesUpdatedAndDrawn)->Unit(benchmark::kMicrosecond);
