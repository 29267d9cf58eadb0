// The board's hot paths on one core: the search for a possible move over a full board without one, the frames
// of a whole board falling in at once, from the first frame until nothing moves, and the worst frame of the biggest
// rainbow effects, updated and drawn into the frame's batches.

#include "board/TurnTestbed.h"
#include "engine/platform/Folders.h"
#include "engine/render/Atlas.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/NullRenderDevice.h"
#include "pieces/slots/SlotManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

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

// Plays the move on a refilling board with the game's art and times each frame, update and drawing, from the swap
// until the board waits again; the iteration's time is the slowest frame.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class SetUp>
void WorstFrameOfAMove(benchmark::State& state, const char* board, SetUp setUp, int x1, int y1, int x2, int y2)
{
    Engine::NullRenderDevice device{{540, 960}};
    Engine::RenderDevice::SetCurrent(&device);
    Engine::Sprites::SetFolder(Engine::Folders::Current().resources);
    // Five colours refill the board, so that the cascade after the move comes to an end.
    LevelData level = RefillLevel();
    level.SetSpawnableColors({1, 1, 1, 1, 1, 0});
    int frames = 0;
    int mostDrawn = 0;
    bool ended = true;
    const auto play = [&]() {
        Slots::SlotManager::Reset();
        TurnTestbed game(board, level, LevelData::Mode::Normal, true);
        Engine::DrawingPhase drawing{game.World(), device};
        setUp(game);
        game.Start();
        game.PlayUntil(PlayState::Switching);
        game.Swap(x1, y1, x2, y2);
        double worst = 0;
        frames = 0;
        const double end = Engine::Time::Now() + 30;
        while (Engine::Time::Now() < end) {
            // The thread's own time, so that a busy machine's other work does not count as the frame's.
            const double start = ThreadSeconds();
            game.Frame();
            worst = std::max(worst, ThreadSeconds() - start);
            mostDrawn = std::max(mostDrawn, static_cast<int>(drawing.List().ItemCount()));
            ++frames;
            if (game.Board().CurPlayState() == PlayState::Switching && !game.Board().IsSwitching())
                break;
        }
        ended = game.Board().CurPlayState() == PlayState::Switching;
        return worst;
    };
    // Once untimed, so that the atlases are loaded; each game's pools start empty.
    play();
    for (auto _ : state) {
        state.SetIterationTime(play());
        if (!ended)
            state.SkipWithError("the move did not come to an end");
    }
    Engine::Sprites::UnloadAll();
    Engine::RenderDevice::SetCurrent(nullptr);
    state.counters["frames"] = frames;
    state.counters["mostDrawn"] = mostDrawn;
}

void DoubleRainbowWorstFrame(benchmark::State& state)
{
    WorstFrameOfAMove(
        state, FULL_BOARD,
        [](TurnTestbed& game) {
            game.AddPiece(game.Cell(4, 4), ElementColor::None, ZorvKel3::Type::Rainbow);
            game.AddPiece(game.Cell(5, 4), ElementColor::None, ZorvKel3::Type::Rainbow);
        },
        4, 4, 5, 4);
}
BENCHMARK(DoubleRainbowWorstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Twenty plain red pieces: the stripes with six reds turned blue, and the red bomb.
constexpr const char* TWENTY_REDS = "BYGBYGBYG / YGRYGRYGR / GRYGRYGRY / RYGRYGRYG / YGBYGBYGB / GRYGRYGRY / "
                                    "RYGRYGRYG / YGRYGRYGR / GRYGRYGRY";

void RainbowIntoTwentyBombsWorstFrame(benchmark::State& state)
{
    WorstFrameOfAMove(
        state, TWENTY_REDS,
        [](TurnTestbed& game) {
            game.AddPiece(game.Cell(1, 2), ElementColor::Red, ZorvKel3::Type::Bomb);
            game.AddPiece(game.Cell(2, 2), ElementColor::None, ZorvKel3::Type::Rainbow);
        },
        2, 2, 1, 2);
}
BENCHMARK(RainbowIntoTwentyBombsWorstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace ZorvKel3::Testing
