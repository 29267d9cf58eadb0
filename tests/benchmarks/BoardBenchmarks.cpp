// The board's hot paths on one core: the search for a possible move over a full board without one, and the frames
// of a whole board falling in at once, from the first frame until nothing moves.

#include "board/TurnTestbed.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace ZorvKel3::Testing {
namespace {

// A full 9 x 9 board in diagonal stripes of three colours: no match and no move, so the search looks at every cell.
constexpr const char* FULL_BOARD = "RYGRYGRYG / YGRYGRYGR / GRYGRYGRY / RYGRYGRYG / YGRYGRYGR / GRYGRYGRY / "
                                   "RYGRYGRYG / YGRYGRYGR / GRYGRYGRY";

void IsMatchableOnAFullBoard(benchmark::State& state)
{
    TurnTestbed game(FULL_BOARD);
    bool matchable = false;
    for (auto _ : state) {
        matchable = game.Board().IsMatchable();
        benchmark::DoNotOptimize(matchable);
    }
    state.counters["matchable"] = matchable ? 1 : 0;
}
BENCHMARK(IsMatchableOnAFullBoard)->Unit(benchmark::kMicrosecond);

// Frames of a full board falling in at once: every cell empty, refilled from the top.
void FullBoardCascadeFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TurnTestbed game(". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
                         ". . . . . . . . . / . . . . . . . . . / . . . . . . . . . / . . . . . . . . . / "
                         ". . . . . . . . .",
                         RefillLevel());
        state.ResumeTiming();
        int frames = 0;
        while (game.Board().DoDropElements() || frames < 2) {
            game.Frame();
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(FullBoardCascadeFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZorvKel3::Testing
