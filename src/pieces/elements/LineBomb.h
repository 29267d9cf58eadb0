#pragma once

// The specials that clear a line: a horizontal line bomb clears its row, a vertical one its column, and two swapped
// together clear both.

#include "pieces/elements/Colorable.h"

namespace ZorvKel3::Elements {

class LineBomb : public Colorable {
public:
    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    bool Burst(int combo) override;
    bool Combine(ZorvKel3::Type type) override;
    bool UpdateMission() override;

protected:
    ZorvKel3::Type m_combineTarget = ZorvKel3::Type::None;
};

class HorLineBomb : public LineBomb {};
class VerLineBomb : public LineBomb {};

// The special that clears the cells around it; with a line bomb it clears three lines each way, with another bomb
// a wider area.
class Bomb : public Colorable {
public:
    static constexpr int NORMAL_EFFECTIVE_RANGE = 3;
    static constexpr int DOUBLE_EFFECTIVE_RANGE = 7;
    static const int s_normalEffectiveRange[9];
    static const int s_normalPushRange[25];
    static const int s_doubleEffectiveRange[49];
    static const int s_doublePushRange[81];

    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    bool Burst(int combo) override;
    bool Combine(ZorvKel3::Type type) override;
    bool UpdateMission() override;

private:
    ZorvKel3::Type m_combineTarget = ZorvKel3::Type::None;
};

} // namespace ZorvKel3::Elements
