#pragma once

// The conveyor: belts of cells that carry every piece on them one cell along at the conveyor phase of each turn. A
// belt runs from its start cell through its middle cells to its end cell; the piece that leaves the end fades away
// beyond it and a copy of it comes in at the start.

#include "content/LevelData.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Ease.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <functional>

namespace Engine {
class Object;
class SpriteRenderer;
} // namespace Engine
namespace ZorvKel3::Slots {

// The side of a cell that a belt names, as a neighbour of the cell.
Dir MovingDir2SlotDir(MovingDir dir);

class Moving : public Property {
public:
    static constexpr float MOVING_DURATION = 1.0f;
    static constexpr Engine::Ease MOVING_EASE = Engine::Ease::InOutCubic;

    bool IsSwitchableElement() const override { return true; }
    bool IsDropableElement() const override { return true; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    void OnFrame() override;

    const MovingData& MovingInfo() const { return m_movingInfo; }
    // For a start cell: the end cell of its belt.
    Slot* EndPoint() const { return m_endPoint; }
    void SetEndPoint(Slot* slot) { m_endPoint = slot; }
    Elements::Element* LiftedElement() const { return m_liftedElement.Get(); }
    // Which belt art the cell shows and how it is turned: for a test, and for anyone drawing the board.
    bool IsStraight() const;
    float BeltRotation() const;
    bool IsBeltFlipped() const;
    bool IsCoverShown() const;

    void PreparePathSprites(const MovingData& data);
    void ActiveArrow(bool onoff);
    void PrepareToMoving();
    void Move(std::function<void()> callback);
    void Stop();

    // The conveyor phase, once a turn: true when a belt moves.
    static bool DoMovingStart();
    static void DoMovingStop();
    static bool IsMoving() { return s_movingCount > 0; }
    // Every start cell learns the end cell of its belt.
    static void PrepareEndPoints();

    static void Build(Engine::Object& root);

private:
    Moving* Neighbour(MovingDir side) const;
    Engine::Routine MoveFromStart(std::function<void()> callback);
    Engine::Routine MoveFromMid(std::function<void()> callback);
    Engine::Routine MoveFromEnd(std::function<void()> callback);
    // Takes the piece into this cell and slides it from where it is to the cell's centre, nearer by `lift`.
    void Receive(Elements::Element& piece, float lift);
    float Lift() const;

    static inline int s_movingCount = 0;

    MovingData m_movingInfo;
    Slot* m_endPoint = nullptr;
    Engine::Handle<Elements::Element> m_liftedElement;
    Engine::Object* m_belt = nullptr;
    Engine::SpriteRenderer* m_beltRenderer = nullptr;
    Engine::Object* m_cover = nullptr;
    Engine::SpriteRenderer* m_arrow = nullptr;
    float m_frameTime = 0;
    int m_frame = 0;
};

} // namespace ZorvKel3::Slots
