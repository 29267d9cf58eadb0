/*
 * Times frames of a scene full of endless tweens and reports an error when a warmed-up frame
 * allocates memory. Each benchmark builds a TweenedScene, whose constructor already plays 60
 * frames, then notes the allocation count, plays one frame per timed iteration and hands the
 * earlier count to CountAllocations. The churn benchmark also replaces tweens before each frame
 * and warms up a second time for that. The count has to be noted after the warming, or the growth
 * of the pools would be reported as a failure.
 */
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "support/engine/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Engine;

namespace {

constexpr int PIECES = 2000;
constexpr int HOPPERS = 200;
constexpr float FRAME = 1.0f / 60;

// A board's worth of pieces under one parent, each moving and pulsing for ever, and some hopping in sequences.
class TweenedScene {
public:
    TweenedScene()
    {
        Time::Reset();
        // Two tweens a piece, four a hopper (the sequence, its two jumps and the punch) and 512 to
        // spare: 4000 + 800 + 512 = 5312.
        Tweens::Reserve(2 * PIECES + 4 * HOPPERS + 512);
        Object& board = Object::Create("board");
        for (int index = 0; index < PIECES; ++index) {
            Object& piece = Object::Create("piece", &board);
            const auto x = static_cast<float>(index % 45);
            piece.SetLocalPosition({x, static_cast<float>(index / 45), 0});
            Tween(piece).LocalMove({x + 1, 0, 0}, 0.6f).Relative().Loops(INFINITE_LOOPS, LoopType::Yoyo);
            Tween(piece).Scale(1.2f, 0.35f).Ease(Ease::InOutSine).Loops(INFINITE_LOOPS, LoopType::Yoyo);
            m_pieces.push_back(&piece);
        }
        for (int index = 0; index < HOPPERS; ++index) {
            Object& hopper = Object::Create("hopper", &board);
            Tween(hopper)
                .Sequence()
                .Append(Tween(hopper).LocalJump({0, 0, 0}, 0.1f, 1, 0.5f))
                .Append(Tween(hopper).LocalJump({0, 0, 0}, 0.05f, 1, 0.3f))
                .Join(Tween(hopper).PunchScale(Vec3(0.2f), 0.3f))
                .AppendInterval(0.1f)
                .Loops(INFINITE_LOOPS);
        }
        // Sixty frames are one second, longer than the 0.5 + 0.3 + 0.1 s of a hop sequence, so the
        // warming covers a restart of the loop too.
        Play(60); // warm: every pool and list has grown to what the scene needs
    }

    void Play(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            m_world.Frame(FRAME);
    }
    Object& Piece(int index) { return *m_pieces[static_cast<size_t>(index)]; }

private:
    World m_world;
    std::vector<Object*> m_pieces;
};

void CountAllocations(benchmark::State& state, size_t before, int frames)
{
    // The count is global and only grows, so the difference is what was allocated since the caller
    // read it.
    const size_t allocations = Engine::Testing::AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["tweens"] = Tweens::ActiveCount();
    if (allocations > 0)
        state.SkipWithError("the warm tween loop allocated");
    // An item is one tween in one frame. The tween count is the one at the end of the run, taken
    // as standing for all its frames.
    state.SetItemsProcessed(static_cast<int64_t>(frames) * Tweens::ActiveCount());
}

// One frame of 4,000 running tweens on 2,000 pieces and 200 looping hop sequences.
void BM_TweenFrame(benchmark::State& state)
{
    TweenedScene scene;
    const size_t before = Engine::Testing::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        scene.Play(1);
        ++frames;
    }
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// The same frame while 100 pieces a frame lose their tweens and take new ones, with callbacks and a sequence.
void BM_TweenChurn(benchmark::State& state)
{
    TweenedScene scene;
    int landed = 0;
    int next = 0;
    // Each call takes the next 100 pieces round the ring of 2000, so a piece comes up again after
    // 20 frames, a third of a second. By then its 0.2 s scale has ended, while its 0.4 s sequence
    // is still running and is cut off by Kill.
    const auto churn = [&scene, &landed, &next] {
        for (int count = 0; count < 100; ++count, next = (next + 1) % PIECES) {
            Object& piece = scene.Piece(next);
            Tweens::Kill(piece.Id(), count % 2 == 0);
            Tween(piece).Scale(0.8f, 0.2f).Ease(Ease::OutBack).OnComplete([&landed, &piece] {
                ++landed;
                // Back to full size, so that the next scale to 0.8 has a distance to cover again.
                piece.SetLocalScale(1);
            });
            Tween(piece)
                .Sequence()
                .Append(Tween(piece).LocalMoveY(-0.15f, 0.2f).Relative().Ease(Ease::OutCubic))
                .Append(Tween(piece).LocalMoveY(0.15f, 0.2f).Relative().Ease(Ease::OutCubic))
                .AppendCallback([&landed] { ++landed; });
        }
        scene.Play(1);
    };
    // Sixty calls lead three times round all the pieces, so the killing and replacing has reached
    // its steady state before the count is read.
    for (int warm = 0; warm < 60; ++warm)
        churn();
    const size_t before = Engine::Testing::AllocationCount();
    int frames = 0;
    for (auto _ : state) {
        churn();
        ++frames;
    }
    benchmark::DoNotOptimize(landed);
    CountAllocations(state, before, frames);
}
BENCHMARK(BM_TweenChurn)->Unit(benchmark::kMicrosecond);

} // namespace
