#pragma once

// The special made from a 2 x 2 square. It blasts nothing around itself: a hit sends a butterfly to the one cell
// that the level needs cleared most, and swapped with another special it carries that special's blast there, or
// with another butterfly sends three.

#include "pieces/elements/Colorable.h"

namespace ZorvKel3::Elements {

class Butterfly : public Colorable {
public:
    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    void SetSprite(int index) override;
    bool Burst(int combo) override;
    bool Combine(ZorvKel3::Type type) override;
    bool UpdateMission() override;

    // The closed-eyed face of each colour, for the blink.
    void SetBlinkSprites(const std::array<const Engine::Sprite*, COLORS>& sprites) { m_blinkSprites = sprites; }
    ZorvKel3::Type CombineTarget() const { return m_combineTarget; }

private:
    // Fans its wings, and blinks now and then, while it waits in its cell.
    Engine::Routine Idle();

    ZorvKel3::Type m_combineTarget = ZorvKel3::Type::None;
    std::array<const Engine::Sprite*, COLORS> m_blinkSprites{};
    int m_spriteIndex = -1;
};

} // namespace ZorvKel3::Elements
