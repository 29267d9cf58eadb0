#pragma once

// One cell of the 9 x 9 board: it holds at most one piece and a stack of cell properties sorted by depth, answers
// the board's questions about what may happen in it by folding its properties' flags, takes hits and passes them on
// to its piece and its front-most property, and gathers the score that a hit earns.

#include "content/Kinds.h"
#include "content/LevelData.h"
#include "engine/scene/Component.h"

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Slots {

class Slot : public Engine::Component {
public:
    void Initialize(int x, int y, const LevelData& stage);

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    int Index() const { return m_col + m_row * 9; }
    bool Equals(const Slot& other) const { return m_col == other.m_col && m_row == other.m_row; }

    bool IsTargeted() const { return m_isTargeted; }
    void SetIsTargeted(bool value) { m_isTargeted = value; }
    bool IsBursting() const { return m_isBursting; }
    void SetIsBursting(bool value) { m_isBursting = value; }
    bool IsElementBrusting() const { return m_isElementBrusting; }
    void SetIsElementBrusting(bool value) { m_isElementBrusting = value; }
    bool IsMatchingCheck() const { return m_isMatchingCheck; }
    void SetIsMatchingCheck(bool value) { m_isMatchingCheck = value; }
    bool IsMatchBrust() const { return m_isMatchBrust; }
    void SetIsMatchBrust(bool value) { m_isMatchBrust = value; }
    bool IsCombined() const { return m_isCombined; }
    void SetIsCombined(bool value) { m_isCombined = value; }

    ZorvKel3::Type ReservedElementType() const { return m_reservedElementType; }
    void SetReservedElementType(ZorvKel3::Type type) { m_reservedElementType = type; }
    ElementColor ReservedElementColor() const { return m_reservedElementColor; }
    void SetReservedElementColor(ElementColor color) { m_reservedElementColor = color; }

    // Turns the reserved kind into the cell's piece; true when a piece was made.
    bool ChangeProcess();

    static bool IsElementChanging() { return s_changingElements > 0; }
    static void ResetElementChanging() { s_changingElements = 0; }

private:
    static inline int s_changingElements = 0;

    bool m_isTargeted = false;
    bool m_isBursting = false;
    bool m_isElementBrusting = false;
    int m_col = 0;
    int m_row = 0;
    LevelData m_stage;
    bool m_isMatchingCheck = false;
    bool m_isMatchBrust = false;
    bool m_isCombined = false;
    ZorvKel3::Type m_reservedElementType = ZorvKel3::Type::None;
    ElementColor m_reservedElementColor = ElementColor::None;
    int m_scoreEarned = 0;
};

} // namespace ZorvKel3::Slots
