#include "engine/assets/TemplateData.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/scene/World.h"
#include "support/engine/TemplateWidgets.h"

#include <benchmark/benchmark.h>

namespace Engine::Testing {

namespace {

// A popup of about forty objects: a dialog frame, toggles, twelve reward boxes and two buttons.
void InstantiateDialog(benchmark::State& state)
{
    World world;
    TemplateLibrary library(TemplateData());
    const XmlTemplate* gifts = library.Find("Gifts");
    if (!gifts) {
        state.SkipWithError("the template is broken");
        return;
    }
    state.counters["objects"] = static_cast<double>(gifts->ObjectCount());
    int made = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(&gifts->Instantiate());
        if (++made == 100) {
            state.PauseTiming();
            world.Clear();
            made = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(InstantiateDialog)->Unit(benchmark::kMicrosecond);

// Reading the same popup from its files, as the first use and the start-up check do.
void CompileDialog(benchmark::State& state)
{
    for (auto _ : state) {
        TemplateLibrary library(TemplateData());
        benchmark::DoNotOptimize(library.Find("Gifts"));
    }
}
BENCHMARK(CompileDialog)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace Engine::Testing
