#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRenderer.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <benchmark/benchmark.h>

#include <string>

namespace Engine {
namespace {

// A score counter in the play screen's style, drawn through the text renderer.
struct Counter {
    World world;
    Testing::FakeRenderDevice device;
    DrawList list;
    TextRenderer* text = nullptr;

    Counter()
    {
        TextCache::Clear();
        Object::Create("Camera").AddComponent<Camera>();
        text = &Object::Create("Score").AddComponent<TextRenderer>();
        TextStyle style;
        style.size = 48;
        style.outlineWidth = 4;
        text->SetStyle(style);
        text->SetBoxSize({3, 0.8f});
    }
    ~Counter() { TextCache::Clear(); }

    void Draw()
    {
        const Camera& camera = *Camera::Main();
        DrawContext context{list, camera, camera.WorldToScreen(), 0};
        list.Clear();
        text->Draw(context);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
};

// A counter that changes every frame: shaping, rasterising and a new texture each time, with the cache full.
void CounterChangingEveryFrame(benchmark::State& state)
{
    Counter counter;
    int score = 12'480;
    for (auto _ : state) {
        score += 10;
        counter.text->SetText(std::to_string(score));
        counter.Draw();
    }
    state.counters["cached"] = static_cast<double>(TextCache::Count());
    state.counters["cachedPixels"] = static_cast<double>(TextCache::Pixels());
}
BENCHMARK(CounterChangingEveryFrame)->Unit(benchmark::kMicrosecond);

// A frame in which the text stays: no shaping, no layout.
void UnchangedText(benchmark::State& state)
{
    Counter counter;
    counter.text->SetText("12,480");
    counter.Draw();
    const uint64_t shapes = TextLayout::ShapeCount();
    for (auto _ : state)
        counter.Draw();
    state.counters["shapes"] = static_cast<double>(TextLayout::ShapeCount() - shapes);
}
BENCHMARK(UnchangedText)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Engine
