#pragma once

// The base of every component that draws: sprites, meshes, trails, particles, canvas images and texts. Each frame
// the drawing phase asks every live renderer that the camera sees to add its triangles to the frame's list.

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Camera;

struct DrawContext {
    DrawList& list;
    const Camera& camera;
    Affine worldToScreen; // world units to screen pixels, y down
    int cameraOrder = 0;
};

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    int OrderInLayer() const { return m_orderInLayer; }
    void SetOrderInLayer(int order) { m_orderInLayer = order; }
    // Which cameras draw this renderer: a camera draws it when its mask shares a bit with this one.
    uint32_t LayerMask() const { return m_layerMask; }
    void SetLayerMask(uint32_t mask) { m_layerMask = mask; }

    // Adds this frame's triangles; called only while the renderer is live.
    virtual void Draw(DrawContext& context) = 0;

    // The tint that fades and colour changes work on: tweens, clip animations and effects set it on any renderer.
    // A renderer without one ignores it.
    virtual Engine::Color Color() const { return Engine::Color::WHITE; }
    virtual void SetColor(Engine::Color /*color*/) {}

    // Every renderer that exists, live or not, in the order made.
    static const std::vector<Renderer*>& All() { return s_all; }

protected:
    SortKey KeyAt(const DrawContext& context, float depth) const
    {
        return {context.cameraOrder, m_sortingLayer, m_orderInLayer, depth};
    }

private:
    static inline std::vector<Renderer*> s_all;

    int m_sortingLayer = 0;
    int m_orderInLayer = 0;
    uint32_t m_layerMask = 1;
};

} // namespace Engine
