#pragma once

// The tutorial's hand: over a cell it shows the swipe to make, carrying a copy of the piece to its neighbour, or a
// tap, pressing the piece again and again, until the step ends.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
class SpriteRenderer;
}

namespace ZorvKel3::Slots {

class Slot;

class Guider : public Engine::Component {
public:
    static constexpr const char* SWIPE_ROUTINE = "SwipeGuiding";
    static constexpr const char* TOUCH_ROUTINE = "TouchGuiding";

    void SetRenderers(Engine::SpriteRenderer& element, Engine::SpriteRenderer& hand);

    // The swipe of the cell's piece towards its neighbour in `dir`.
    void Activate(Slot* targetSlot, Direction dir);
    // The tap on the cell's piece.
    void Activate(Slot* targetSlot);
    void Inactivate();

    Engine::Vec3 StartPosition() const { return m_startPosition; }
    Engine::Vec3 TargetPosition() const { return m_targetPosition; }
    Engine::SpriteRenderer* ElementRenderer() const { return m_elementRenderer; }
    Engine::SpriteRenderer* HandRenderer() const { return m_handRenderer; }

private:
    void SetUp(Slot* targetSlot);
    void KillTweens();
    Engine::Routine SwipeGuiding();
    Engine::Routine TouchGuiding();

    Engine::SpriteRenderer* m_elementRenderer = nullptr;
    Engine::SpriteRenderer* m_handRenderer = nullptr;
    Engine::Vec3 m_startPosition{0};
    Engine::Vec3 m_targetPosition{0};
};

} // namespace ZorvKel3::Slots
