#include "engine/render/DrawingPhase.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace Engine {

DrawingPhase::DrawingPhase(World& world, RenderDevice& device)
    : m_world(world), m_device(device), m_previousScreenSize(Camera::ScreenSize())
{
    m_work = world.AddPhaseWork(FramePhase::Draw, [this] { Draw(); });
}

DrawingPhase::~DrawingPhase()
{
    m_world.RemovePhaseWork(m_work);
    Camera::SetScreenSize(m_previousScreenSize);
}

void DrawingPhase::Draw()
{
    Camera::SetScreenSize(m_device.Size());

    // Cameras are few: an insertion sort keeps equal orders as made, without the buffer of a stable sort.
    m_cameras.clear();
    for (Camera* camera : Camera::All()) {
        if (!camera->IsActiveAndEnabled())
            continue;
        auto place = m_cameras.end();
        while (place != m_cameras.begin() && (*(place - 1))->Order() > camera->Order())
            --place;
        m_cameras.insert(place, camera);
    }

    m_list.Clear();
    const std::vector<Renderer*>& renderers = Renderer::All();
    for (size_t rank = 0; rank < m_cameras.size(); ++rank) {
        const Camera& camera = *m_cameras[rank];
        // The rank, not the camera's order, goes into the sort key, so two cameras of one order never interleave.
        DrawContext context{m_list, camera, camera.WorldToScreen(), static_cast<int>(rank)};
        const size_t count = renderers.size();
        for (size_t index = 0; index < count; ++index) {
            Renderer& renderer = *renderers[index];
            if (renderer.IsActiveAndEnabled() && (renderer.LayerMask() & camera.CullingMask()))
                renderer.Draw(context);
        }
    }
    m_list.Build();

    m_device.BeginFrame(m_cameras.empty() ? Color::BLACK : m_cameras.front()->Background());
    m_device.Draw(m_list);
    m_device.EndFrame();
    m_drawCallsLastFrame = m_device.DrawCallsLastFrame();
}

} // namespace Engine
