#pragma once

// The board's side of the cell properties that act in their own turn phase: explosion cells, conveyors, locks,
// colour changers, jumper bases, collectible baskets and the intruder. Each keeps a static busy flag that the turn
// polls once a frame while its work runs, and a static entry that the turn calls once per turn.

#include "content/ZorvKel3.h"

namespace ZorvKel3 {
class Playboard;
}
namespace ZorvKel3::Elements {
class Element;
}

namespace ZorvKel3::Slots {

class Explosion {
public:
    static void ResetExplosions()
    {
        s_reserved = 0;
        s_activated = 0;
    }
    static void ActivateReserved()
    {
        s_activated += s_reserved;
        s_reserved = 0;
    }
    static bool HasActivated() { return s_activated > 0; }
    static bool HasReserved() { return s_reserved > 0; }

private:
    static inline int s_reserved = 0;
    static inline int s_activated = 0;
};

class Moving {
public:
    static void DoMovingStart() {}
    static void DoMovingStop() {}
    static bool IsMoving() { return s_isMoving; }

private:
    static inline bool s_isMoving = false;
};

class Locked {
public:
    static bool IsBusy() { return s_isBusy; }
    // A key burst: it flies to every locked cell that still has locks.
    static void DoUnlock(const Elements::Element& /*key*/) {}

private:
    static inline bool s_isBusy = false;
};

class ColorChanger {
public:
    static void DoChange(Playboard& /*board*/) {}
    static bool IsChanging() { return s_isChanging; }

private:
    static inline bool s_isChanging = false;
};

class JumperBase {
public:
    static void DoSpawn(Playboard& /*board*/) {}
    static bool IsSpawning() { return s_isSpawning; }

private:
    static inline bool s_isSpawning = false;
};

class CollectiblesBasket {
public:
    // True when a basket takes collectibles this time.
    static bool DoCollect() { return false; }
    static bool IsBusy() { return s_isBusy; }

private:
    static inline bool s_isBusy = false;
};

} // namespace ZorvKel3::Slots
