#pragma once

// The drawing of a frame, hung on the world's Draw phase. Each live camera, in ascending order, has every live
// renderer that it sees add its triangles to one list; the list is sorted and batched, and the device draws it over
// the lowest camera's background. The list keeps its memory from frame to frame. While the phase lives the
// screen's size is its device's; the size from before comes back when it goes.

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <vector>

namespace Engine {

class Camera;
class RenderDevice;
class World;

class DrawingPhase {
public:
    DrawingPhase(World& world, RenderDevice& device);
    ~DrawingPhase();
    DrawingPhase(const DrawingPhase&) = delete;
    DrawingPhase& operator=(const DrawingPhase&) = delete;

    // Draws the scene as it stands. The Draw phase calls this each frame; a window that must be painted again while
    // the game is in the background calls it too.
    void Draw();

    const DrawList& List() const { return m_list; }
    int DrawCallsLastFrame() const { return m_drawCallsLastFrame; }

private:
    World& m_world;
    RenderDevice& m_device;
    Vec2 m_previousScreenSize;
    int m_work = 0;
    DrawList m_list;
    std::vector<Camera*> m_cameras;
    int m_drawCallsLastFrame = 0;
};

} // namespace Engine
