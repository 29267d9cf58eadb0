#pragma once

// The clouds that drift across the level map: each sails one way at its own pace and comes round again from the far
// side once it has passed the end of its range.

#include "engine/ui/RectTransform.h"

namespace ZorvKel3 {

class Cloud : public Engine::CanvasElement {
public:
    enum class Direction : int { Left = 0, Right = 1 };

    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFrame() override;

private:
    Direction m_direction = Direction::Right;
    float m_speed = 100;
    float m_range = 800;
    float m_posY = 0;
};

} // namespace ZorvKel3
