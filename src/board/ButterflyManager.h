#pragma once

// Chooses where flying butterflies land and keeps the register of their flights; the turn waits while any is in
// the air.

#include "content/ZorvKel3.h"

namespace ZorvKel3 {

class Playboard;
namespace Effects {
class FlyingButterfly;
}

class ButterflyManager {
public:
    static bool IsBusy() { return s_flights > 0; }
    // A butterfly takes off and lands.
    static void Register(Effects::FlyingButterfly* /*butterfly*/) { ++s_flights; }
    static void Unregister(Effects::FlyingButterfly* /*butterfly*/)
    {
        if (s_flights > 0)
            --s_flights;
    }
    static void InitTargets(Playboard& /*board*/) {}
    // Forgets every flight, as a level ends.
    static void Invalidate() { s_flights = 0; }

private:
    static inline int s_flights = 0;
};

} // namespace ZorvKel3
