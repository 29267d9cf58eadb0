#pragma once

// The arrow on a cell that shows the way its pieces come in. Played on the cells where pieces enter the board, it
// glides once toward the cell's source side and sets off the arrows of the cells that it feeds a moment later, so
// that the arrows ripple along each chain. Boards with plain downward gravity never show them.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

#include <array>
#include <span>

namespace Engine {
class SpriteRenderer;
struct Sprite;
} // namespace Engine

namespace ZorvKel3::Elements {
class Element;
}

namespace ZorvKel3::Slots {

class Slot;

class IndicationSign : public Engine::Component {
public:
    static constexpr float DURATION = 0.8f;

    // True while every cell shown so far is fed from above.
    static inline bool UseDefaultGravity = true;
    // Back to plain gravity, as a level starts.
    static void ClearData() { UseDefaultGravity = true; }
    // As a level starts: the arrows are wanted on a board where some cell is fed from another side than above.
    static void ClearData(std::span<Slot* const> slots);

    void Initialize(Slot& slot) { m_Board = &slot; }
    void SetArt(Engine::SpriteRenderer& target, const Engine::Sprite* arrow);

    void Play();
    void Disable();
    void OnClickItem(Elements::Element* /*item*/) { Disable(); }
    bool IsPlaying() const { return IsRoutineRunning("arrow"); }
    static Engine::Vec3 GetDropPosition(Direction dir);

private:
    Engine::Routine AnimationRoutine(Direction direction);
    Engine::Routine FadeRoutine(float from);
    void SetAlpha(float alpha);
    float Alpha() const;

    std::array<const Engine::Sprite*, 4> m_dropDirections{};
    Engine::SpriteRenderer* m_target = nullptr;
    Engine::Curve alphaCurve = Engine::Curve::Smooth({{0, 0}, {0.25f, 1}, {0.7f, 0.9f}, {1, 0}});
    Engine::Curve positionCurve = Engine::Curve::Smooth({{0, 0}, {0.6f, 0.9f}, {1, 1}});
    // A little toward the viewer, over the pieces.
    Engine::Vec3 offset{0, 0, -0.1f};
    Slot* m_Board = nullptr;
};

} // namespace ZorvKel3::Slots
