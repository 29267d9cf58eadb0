#pragma once

// A jumper hops one cell up its drop path at the end of each turn, trading places with the piece there, until it
// reaches the top of its path and becomes a plain piece. When the level's jumper mission is complete, the jumpers
// left turn plain at once.

#include "pieces/elements/Blinker.h"
#include "pieces/elements/Colorable.h"

#include <functional>

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Elements {

class Jumper : public Colorable {
public:
    // The jumpers' hop of this turn; false when no jumper moves.
    static bool DoJump(Playboard& board);
    static bool IsJumping() { return s_effetedJumper > 0; }
    // Every jumper on the board becomes a plain piece.
    static void Clear(Playboard& board);
    // Trades the pieces of the two cells, the jumper hopping from `srcSlot` to `dstSlot`.
    static void JumpTo(Slots::Slot* srcSlot, Slots::Slot* dstSlot, std::function<void()> completeCallback);

    void OnFrame() override;
    // The shut-eyed face of each colour, shown now and then for a moment.
    void SetBlinkSprites(const std::array<const Engine::Sprite*, COLORS>& sprites) { m_blinkSprites = sprites; }
    bool Burst(int combo) override;
    bool UpdateMission() override;
    // The hop itself: a squash before the leap and a stretch in the air.
    void DoJump();

private:
    std::array<const Engine::Sprite*, COLORS> m_blinkSprites{};
    Blinker m_blinker;
    static inline int s_effetedJumper = 0;
};

} // namespace ZorvKel3::Elements
