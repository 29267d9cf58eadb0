// The whole board bursting at once, as a double rainbow leaves it: 81 pieces' juice, seeds and pops, with a line
// blast across every row, played from warm pools. Each frame moves the particles on and batches what the camera sees.

#include "board/TurnTestbed.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/effects/EffectTemplates.h"

#include <benchmark/benchmark.h>

namespace ZorvKel3::Testing {
namespace {

void BurstAll(TurnTestbed& game)
{
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x)
            game.Cell(x, y).GetElement()->PlayBurstFx();
        Elements::Element::PlayElementBurstFx(Effects::EffectTemplates::LineBurst(true), &game.Cell(4, y),
                                              ElementColor::Blue);
    }
}

void FullBoardBurstFrame(benchmark::State& state)
{
    std::string picture;
    for (int y = 0; y < 9; ++y) {
        if (y > 0)
            picture += " / ";
        for (int x = 0; x < 9; ++x)
            picture += "RYGBPO"[(x + 2 * y) % 6];
    }
    TurnTestbed game(picture);
    // Warm the pools, then measure the frames that follow a second burst of the whole board.
    BurstAll(game);
    game.Play(1.5f);
    const Engine::Camera& camera = *Engine::Camera::Main();
    Engine::DrawList list;
    for (auto _ : state) {
        BurstAll(game);
        for (int frame = 0; frame < 30; ++frame) {
            game.Frame();
            list.Clear();
            Engine::DrawContext context{list, camera, camera.WorldToScreen(), 0};
            for (Engine::Renderer* renderer : Engine::Renderer::All()) {
                if (renderer->IsActiveAndEnabled())
                    renderer->Draw(context);
            }
        }
        state.PauseTiming();
        game.Play(1.5f);
        state.ResumeTiming();
    }
    // The mean of the 30 frames, the first of which takes every effect from its pool.
    state.counters["perFrame"] = benchmark::Counter(static_cast<double>(state.iterations()) * 30,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(FullBoardBurstFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZorvKel3::Testing
