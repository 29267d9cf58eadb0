#pragma once

// The shape by which the world's pointer finds an object: a box or a circle in the object's local units, turned,
// scaled and moved with it. A press on it calls the touch handlers of every component of its object.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider : public Component {
public:
    enum class Kind : uint8_t { Box, Circle };

    Collider();
    ~Collider() override;

    Kind Shape() const { return m_kind; }
    // A box of this size around the offset, both in local units.
    void SetBox(Vec2 size, Vec2 offset = Vec2(0));
    // A circle of this radius around the offset; a stretched object stretches it into an ellipse.
    void SetCircle(float radius, Vec2 offset = Vec2(0));
    Vec2 Size() const { return m_size; }
    float Radius() const { return m_size.x / 2; }
    Vec2 Offset() const { return m_offset; }

    // Which cameras can find it: a camera whose culling mask shares a bit with this one.
    uint32_t LayerMask() const { return m_layerMask; }
    void SetLayerMask(uint32_t mask) { m_layerMask = mask; }

    // Whether a world point (x and y; depth does not matter) lies on the shape.
    bool Contains(Vec2 world) const;

    static const std::vector<Collider*>& All() { return s_all; }

private:
    static inline std::vector<Collider*> s_all;

    Vec2 m_size{1};
    Vec2 m_offset{0};
    uint32_t m_layerMask = 1;
    Kind m_kind = Kind::Box;
};

} // namespace Engine
