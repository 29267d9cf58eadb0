#pragma once

// Chooses where flying butterflies land and keeps the register of their flights; the turn waits while any is in
// the air. Targets follow tiers, so that a butterfly works on what the level needs: time bombs about to go off,
// covered keys and the cells of open missions, the pieces that missions ask for, common obstacles, and only then
// plain pieces. A cell chosen once is struck from the candidates until the next turn.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

#include <functional>
#include <vector>

namespace ZorvKel3 {

class Playboard;
namespace Effects {
class FlyingButterfly;
}
namespace Slots {
class Slot;
}
namespace Elements {
class Butterfly;
}

class ButterflyManager {
public:
    // Runs when the butterfly lands, with its target.
    using Hit = std::function<void(Slots::Slot*)>;

    // A turn starts: the board is remembered and the targets of the last turn are forgotten.
    static void InitTargets(Playboard& board);
    // Sends a butterfly from the piece to the best target; false when there is none and nothing flies.
    static bool Activate(const Elements::Butterfly& butterfly, Hit callback);
    static bool Activate(Engine::Vec3 position, ElementColor color, Hit callback);
    // The target by the tiers, registered; none when no cell is left.
    static Slots::Slot* GetValidTarget();
    static void RegisterTarget(Slots::Slot* target);
    // Strikes each cell targeted this turn from the candidates, once: a cell listed twice keeps one entry.
    static void VerifyOverlappedTargets(std::vector<Slots::Slot*>& candidates);
    static const std::vector<Slots::Slot*>& Targets() { return s_butterflyTargets; }

    static void Register(Effects::FlyingButterfly* flight);
    static void Unregister(Effects::FlyingButterfly* flight);
    static bool IsBusy();
    // Drops every flight without its hit, as a level ends.
    static void Invalidate();

private:
    static std::vector<Slots::Slot*> Candidates(Playboard& board);

    static inline Engine::Handle<Playboard> s_board;
    static inline std::vector<Slots::Slot*> s_butterflyTargets;
    static inline std::vector<Engine::Handle<Effects::FlyingButterfly>> s_activatedList;
};

} // namespace ZorvKel3
