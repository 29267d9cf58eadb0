#pragma once

// The special made from five in a line. It has no colour and never matches: a hit sweeps the most common colour off
// the board, and swapped with another piece it sweeps that piece's colour, turns that colour into the partner's
// special, or with another rainbow sweeps the whole board. The board runs the effects; the piece picks one.

#include "pieces/elements/Element.h"

namespace Engine {
struct Sprite;
}

namespace ZorvKel3::Elements {

class Rainbow : public Element {
public:
    bool IsMatchable() const override { return false; }

    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    bool Burst(int combo) override;
    bool Combine(ZorvKel3::Type type) override;
    bool UpdateMission() override;

    // The open-eyed face and the blink.
    void SetSprites(const Engine::Sprite* face, const Engine::Sprite* blink)
    {
        m_face = face;
        m_blink = blink;
    }
    ZorvKel3::Type CombineTarget() const { return m_combineTarget; }

private:
    // Breathes, and blinks now and then, while it waits in its cell.
    Engine::Routine Idle();

    ZorvKel3::Type m_combineTarget = ZorvKel3::Type::None;
    const Engine::Sprite* m_face = nullptr;
    const Engine::Sprite* m_blink = nullptr;
};

} // namespace ZorvKel3::Elements
