// The blast of a caged explosion: six rings of cells around the cage, hit one ring after another.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/slots/Explosion.h"
#include "pieces/slots/PropertyFx.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3 {

using Slots::Explosion;
using Slots::Slot;

// The pivot plays no part in the blinking.
void Playboard::BlinkExplosionTargets(Slot* /*pivot*/, const std::vector<std::vector<Slot*>>& targetSlots)
{
    StartRoutine(BlinkExplosionTargetsRoutine(targetSlots));
}

// Takes the rings by value: the routine outlives the call, and a reference to the caller's list
// could dangle after the first wait.
Engine::Routine Playboard::BlinkExplosionTargetsRoutine(std::vector<std::vector<Slot*>> targetSlots)
{
    for (const std::vector<Slot*>& ring : targetSlots) {
        for (Slot* cell : ring) {
            if (!Explosion::HasExplosionProperty(*cell))
                cell->ActivateBlink(0.5f, false);
        }
        co_await Engine::Seconds(0.02f);
    }
}

void Playboard::ActivateExplosionProperty(Slot* pivot, const std::vector<std::vector<Slot*>>& targetSlots)
{
    // Without a pivot there is no centre for the blast, so nothing starts.
    if (pivot)
        StartRoutine(ExplosionPropertyRoutine(pivot, targetSlots));
}

Engine::Routine Playboard::ExplosionPropertyRoutine(Slot* pivot, std::vector<std::vector<Slot*>> targetSlots)
{
    // Held up until DecSpecialBursting at the end, across all the waits. An early exit between
    // them would leave the count too high.
    IncSpecialBursting();
    PlaySfx(&ContentsSetting::m_sfxPropertyExplosionBurst);
    const Engine::Vec3 at = pivot->Position() + Explosion::Offset();
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (const Engine::Template* prefab = contents ? contents->m_fxExplosionPropertyPrefab.Get() : nullptr)
        ZorvFrame::ObjectPoolManager::InstantiateVfx(prefab, at, 1);
    else
        Slots::PropertyFx::Play(Slots::PropertyFx::Kind::Puff, at, {1, 0.8f, 0.45f, 1}, 2.5f);
    Shake(0.1f);
    co_await Engine::Seconds(0.05f);

    Explosion::SetIsBursting(true);
    // Read once before the first ring bursts, so every ring goes by the same answer even if the
    // blast changes the pivot.
    const bool fill = pivot->IsExistProperty(PropertyType::Fill);
    for (const std::vector<Slot*>& ring : targetSlots) {
        for (Slot* cell : ring) {
            // Other caged explosions are passed over, neither burst nor filled.
            if (Explosion::HasExplosionProperty(*cell))
                continue;
            cell->Burst(true, 0);
            if (fill)
                cell->TryFill(true);
        }
        // Six rings take 6 × 0.1 = 0.6 s, after the 0.05 s lead.
        co_await Engine::Seconds(0.1f);
    }
    Explosion::SetIsBursting(false);
    DecSpecialBursting();
}

} // namespace ZorvKel3
