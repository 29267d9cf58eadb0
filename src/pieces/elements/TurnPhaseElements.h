#pragma once

// The board's side of the piece kinds that act in their own turn phase: changeable pieces, jumpers and time bombs.
// Each keeps a static busy flag that the turn polls once a frame while its work runs.

#include "content/ZorvKel3.h"

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Elements {

class Changeable {
public:
    static void DoChange(Playboard& /*board*/) {}
    static bool IsChanging() { return s_isChanging; }

private:
    static inline bool s_isChanging = false;
};

class Jumper {
public:
    static void DoJump(Playboard& /*board*/) {}
    static bool IsJumping() { return s_isJumping; }

private:
    static inline bool s_isJumping = false;
};

class TimeBomb {
public:
    static void UPDATE(Playboard& /*board*/) {}
};

} // namespace ZorvKel3::Elements
