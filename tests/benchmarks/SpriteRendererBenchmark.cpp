/*
 * Times how SpriteRenderer turns a grid of sprites into draw list vertices. The renderers share
 * one Sprite and one texture page, and every tenth is drawn sliced. Each timed frame turns a tenth
 * of the objects, empties the list and calls Draw on the renderers directly; the world is not
 * stepped, and the list is neither built into batches nor sent to a device.
 */
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "support/engine/render/FakeRenderDevice.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Engine {
namespace {

// A full board's worth of pieces and effects, a few of them turning: the frame's sprites going into the list.
void DrawSprites(benchmark::State& state)
{
    World world;
    Object::Create("Camera").AddComponent<Camera>();
    const Testing::FakeTexture page("page", 1024, 1024);
    Sprite sprite;
    sprite.texture = &page;
    sprite.uv = {{0, 0}, {0.125f, 0.125f}};
    sprite.size = {128, 128};
    sprite.border = {20, 20, 20, 20};

    const auto count = static_cast<int>(state.range(0));
    std::vector<Object*> objects;
    std::vector<Renderer*> renderers;
    for (int index = 0; index < count; ++index) {
        Object& object = Object::Create("Sprite");
        object.SetLocalPosition({static_cast<float>(index % 50) * 0.2f - 5, static_cast<float>(index / 50) * 0.2f - 4,
                                 static_cast<float>(index % 7)});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(&sprite);
        if (index % 10 == 0) {
            renderer.SetDrawMode(SpriteDrawMode::Sliced);
            renderer.SetSize({2, 1});
        }
        objects.push_back(&object);
        renderers.push_back(&renderer);
    }

    DrawList list;
    const Camera& camera = *Camera::Main();
    // Made once for all frames, which is enough because the camera stays still.
    DrawContext context{list, camera, camera.WorldToScreen(), 0};
    int frame = 0;
    for (auto _ : state) {
        // A tenth of the sprites move every frame, as falling pieces and effects do.
        ++frame;
        // The start moves on by one each frame, so an object turns every tenth frame: frame 1
        // turns 1, 11, 21 and so on. When frame % 10 is 0, the objects turned are exactly the
        // sliced ones.
        for (size_t index = static_cast<size_t>(frame % 10); index < objects.size(); index += 10)
            objects[index]->SetLocalRotation(static_cast<float>(frame));
        list.Clear();
        for (Renderer* renderer : renderers)
            renderer->Draw(context);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DrawSprites)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Engine
