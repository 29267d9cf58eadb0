#pragma once

// A colour-changing piece takes another colour at the end of every turn: it spins away, changes out of sight and
// spins back.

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

    // Turns this piece to `color`; the callback runs when it has spun back.
    void DoChange(ElementColor color, std::function<void()> callback);

private:
    Engine::Routine ChangeRoutine(ElementColor color, std::function<void()> callback);

    static inline int s_effectedCount = 0;
};

} // namespace ZorvKel3::Elements
