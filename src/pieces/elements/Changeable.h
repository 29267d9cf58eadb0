#pragma once

// A colour-changing piece takes another colour at the end of every turn: it spins away, changes out of sight and
// spins back.

#include "pieces/elements/Blinker.h"
#include "pieces/elements/Colorable.h"

#include <functional>

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Elements {

class Changeable : public Colorable {
public:
    static void DoChange(Playboard& board);
    static bool IsChanging() { return s_effectedCount > 0; }

    void OnFrame() override;
    // The shut-eyed face of each colour, shown now and then for a moment.
    void SetBlinkSprites(const std::array<const Engine::Sprite*, COLORS>& sprites) { m_blinkSprites = sprites; }
    bool Burst(int combo) override;
    // Turns this piece to `color`; the callback runs when it has spun back.
    void DoChange(ElementColor color, std::function<void()> callback);

private:
    std::array<const Engine::Sprite*, COLORS> m_blinkSprites{};
    Blinker m_blinker;
    Engine::Routine ChangeRoutine(ElementColor color, std::function<void()> callback);

    static inline int s_effectedCount = 0;
};

} // namespace ZorvKel3::Elements
