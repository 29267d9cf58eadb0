#pragma once

// A world on the virtual clock with a camera, for tests of what animates and draws: it plays frames of a fixed
// length and collects what one renderer draws into a list of its own.

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace EngineTest {

class EffectScene {
public:
    // A camera at the origin that shows 100 pixels a world unit on a 1080 x 1920 screen.
    static constexpr float PIXELS_PER_UNIT = 100;

    EffectScene()
    {
        Engine::Time::Reset();
        Engine::Camera::SetScreenSize({1080, 1920});
        Engine::Object& eye = Engine::Object::Create("Camera");
        m_camera = &eye.AddComponent<Engine::Camera>();
        m_camera->SetOrthographicSize(1920 / PIXELS_PER_UNIT / 2);
    }
    ~EffectScene() { m_world.Clear(); }

    void Frames(int count, float seconds)
    {
        for (int frame = 0; frame < count; ++frame)
            m_world.Frame(seconds);
    }

    // What the renderer adds, in screen pixels, as the frame's drawing would have it.
    const Engine::DrawList& Draw(Engine::Renderer& renderer)
    {
        m_list.Clear();
        Engine::DrawContext context{m_list, *m_camera, m_camera->WorldToScreen(), 0};
        renderer.Draw(context);
        m_list.Build();
        return m_list;
    }

    Engine::Vec2 ToScreen(Engine::Vec2 world) const { return m_camera->WorldToScreenPoint(Engine::Vec3(world, 0)); }
    Engine::World& World() { return m_world; }
    Engine::Camera& Camera() { return *m_camera; }

private:
    Engine::World m_world;
    Engine::Camera* m_camera = nullptr;
    Engine::DrawList m_list;
};

} // namespace EngineTest
