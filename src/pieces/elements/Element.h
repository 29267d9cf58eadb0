#pragma once

// A piece on the board: one pooled scene object of a kind and a colour, held by at most one cell. It reports touches
// to the board, bursts with its score, falls with its motion and reports its mission when it goes.

#include "content/Kinds.h"
#include "engine/scene/Component.h"

namespace ZorvKel3::Elements {

class Element : public Engine::Component {
public:
    // Normal pieces burst since the turn began.
    static int BurstCount() { return s_burstCount; }
    static void ResetBurstCount() { s_burstCount = 0; }
    static void AddBurstCount() { ++s_burstCount; }
    // A merge animation is showing: matched pieces are being pulled into a forming special.
    static bool IsCombinePresent() { return s_isCombinePresent; }
    static void SetIsCombinePresent(bool value) { s_isCombinePresent = value; }
    static void ResetCombinePresent() { s_isCombinePresent = false; }

private:
    static inline int s_burstCount = 0;
    static inline bool s_isCombinePresent = false;
};

} // namespace ZorvKel3::Elements
