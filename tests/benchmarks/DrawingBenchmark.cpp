// The drawing of a busy frame: 2,000 sprites of one atlas and 1,000 additive particles, gathered, sorted and
// batched each frame, then drawn by the null device (the cost above the device) or the offscreen one (with SDL's
// software renderer rasterising it all).

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "support/engine/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace Engine {
namespace {

constexpr int SPRITES = 2000;
constexpr int PARTICLES = 1000;

// A name and a size with no pixels behind them, enough where nothing is rasterised.
// DrawingPhaseInSoftware makes a real texture from its device instead.
class FakeTexture : public Texture {
public:
    FakeTexture() : Texture("atlas", 2048, 2048) {}
};

// A sprite-sized quad as a sprite renderer makes it: four corners through the object's matrix.
void AddSprite(DrawList& list, const SortKey& key, const Texture* texture, BlendMode blend, const Affine& toScreen,
               Vec2 half, Color color)
{
    // Corners and texture coordinates pair by index, going round the quad from the upper left. The
    // smaller v belongs to +half.y, so both arrays must keep one order or the picture would twist
    // or flip.
    const Vec2 corners[4] = {{-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    const Vec2 uvs[4] = {{0.25f, 0.25f}, {0.3f, 0.25f}, {0.3f, 0.3f}, {0.25f, 0.3f}};
    Vertex tinted;
    tinted.SetColor(color);
    Vertex vertices[4] = {tinted, tinted, tinted, tinted};
    for (int corner = 0; corner < 4; ++corner) {
        vertices[corner].position = toScreen * corners[corner];
        vertices[corner].uv = uvs[corner];
    }
    list.AddQuad(key, texture, blend, vertices);
}

Affine Placed(int index, float time)
{
    const float angle = index * 0.37f + time;
    Affine affine;
    affine.xAxis = {std::cos(angle), std::sin(angle)};
    // The x axis turned by a quarter, which gives a pure rotation without a second pair of sine
    // and cosine calls.
    affine.yAxis = {-affine.xAxis.y, affine.xAxis.x};
    // Steps of 37 and 53 scatter neighbours over x 40 to 499 and y 40 to 919: index 13 gives 481 %
    // 460 = 21, so x is 61. The z of 0 to 8 equals the depth that the caller puts in a sprite's
    // key.
    affine.origin = {40.0f + (index * 37) % 460, 40.0f + (index * 53) % 880, static_cast<float>(index % 9)};
    return affine;
}

void BatchSpritesAndParticles(benchmark::State& state)
{
    const FakeTexture atlas;
    DrawList list;
    float time = 0;
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        time += 1 / 60.0f;
        const Testing::AllocationScope scope;
        list.Clear();
        for (int sprite = 0; sprite < SPRITES; ++sprite) {
            AddSprite(list, {0, sprite % 3, 0, static_cast<float>(sprite % 9)}, &atlas, BlendMode::Alpha,
                      Placed(sprite, time), {25, 25}, Color::WHITE);
        }
        for (int particle = 0; particle < PARTICLES; ++particle) {
            // The negated time turns particles against the sprites. The 5 in the key's second
            // field sets them apart from the sprites' 0 to 2, the same numbers that DrawScene uses
            // as sorting layers.
            AddSprite(list, {0, 5, 0, static_cast<float>(particle % 4)}, &atlas, BlendMode::Additive,
                      Placed(particle, -time), {6, 6}, {1, 0.8f, 0.3f, 0.7f});
        }
        list.Build();
        benchmark::DoNotOptimize(list.Batches().data());
        // The first frame may have to grow the list's storage, so its allocations are left out,
        // though frames still counts it.
        if (frames++ > 0)
            allocations += scope.Allocations();
    }
    state.counters["drawCalls"] = static_cast<double>(list.Batches().size());
    // Divides by frames - 1 because the first was skipped: 101 frames divide by 100. After a
    // single frame nothing has been counted, and the test avoids a division by zero.
    state.counters["allocationsPerWarmFrame"] = frames > 1 ? static_cast<double>(allocations) / (frames - 1) : 0;
}
BENCHMARK(BatchSpritesAndParticles)->Unit(benchmark::kMicrosecond);

class SpriteLike : public Renderer {
public:
    SpriteLike(const Texture* texture, BlendMode blend, Vec2 half, Engine::Color color)
        : m_texture(texture), m_blend(blend), m_half(half), m_color(color)
    {
    }
    void Draw(DrawContext& context) override
    {
        // The object's matrix applies first, then the camera's. The z that comes out serves as the
        // depth in the sort key.
        const Affine toScreen = context.worldToScreen * Owner().WorldMatrix();
        AddSprite(context.list, KeyAt(context, toScreen.origin.z), m_texture, m_blend, toScreen, m_half, m_color);
    }

private:
    // Not owned: the texture must outlive the World in DrawScene, so callers create it before the
    // call.
    const Texture* m_texture;
    BlendMode m_blend;
    Vec2 m_half;
    Engine::Color m_color;
};

// The whole drawing phase over a scene of renderers, on the given device.
template <class Device>
void DrawScene(benchmark::State& state, Device& device, const Texture* texture)
{
    World world;
    DrawingPhase drawing(world, device);
    Object::Create("Camera").AddComponent<Camera>();
    for (int index = 0; index < SPRITES + PARTICLES; ++index) {
        const bool particle = index >= SPRITES;
        Object& object = Object::Create("Sprite");
        // The remainder is taken before the division, so x spans -2.5 to 2.49 and y -4.5 to 4.49.
        // Index 20 gives 740 % 500 = 240, so x is -0.1.
        object.SetLocalPosition({-2.5f + (index * 37) % 500 / 100.0f, -4.5f + (index * 53) % 900 / 100.0f, 0});
        object.SetLocalRotation(static_cast<float>(index * 13 % 360));
        SpriteLike& sprite = object.AddComponent<SpriteLike>(texture, particle ? BlendMode::Additive : BlendMode::Alpha,
                                                             particle ? Vec2(0.06f) : Vec2(0.25f),
                                                             particle ? Color{1, 0.8f, 0.3f, 0.7f} : Color::WHITE);
        sprite.SetSortingLayer(particle ? 5 : index % 3);
    }
    uint64_t allocations = 0;
    uint64_t frames = 0;
    // The world is not stepped here, so the objects stay still and the figure covers drawing
    // alone.
    for (auto _ : state) {
        const Testing::AllocationScope scope;
        drawing.Draw();
        if (frames++ > 0)
            allocations += scope.Allocations();
    }
    state.counters["drawCalls"] = drawing.DrawCallsLastFrame();
    state.counters["allocationsPerWarmFrame"] = frames > 1 ? static_cast<double>(allocations) / (frames - 1) : 0;
}

void DrawingPhaseOnTheNullDevice(benchmark::State& state)
{
    NullRenderDevice device({1080, 1920});
    const FakeTexture atlas;
    DrawScene(state, device, &atlas);
}
BENCHMARK(DrawingPhaseOnTheNullDevice)->Unit(benchmark::kMicrosecond);

void DrawingPhaseInSoftware(benchmark::State& state)
{
    OffscreenDevice device(540, 960);
    Image image{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    // Declared after the device, so it is released before the device goes.
    const auto atlas = device.CreateTexture("atlas", image);
    DrawScene(state, device, atlas.get());
}
BENCHMARK(DrawingPhaseInSoftware)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Engine
