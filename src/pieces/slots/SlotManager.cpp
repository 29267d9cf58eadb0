#include "pieces/slots/SlotManager.h"

#include "pieces/slots/Slot.h"

namespace ZorvKel3::Slots {

void SlotManager::RegisterCombinedTarget(Slot& slot)
{
    s_combinedTargets.push_back(&slot);
}

void SlotManager::RegisterObscurables(Slot& slot)
{
    s_obscurableTargets.push_back(&slot);
}

void SlotManager::RegisterObscuredProperty(Slot& slot, PropertyType type, int param)
{
    s_obscuredPropertyTargets.push_back({&slot, type, param});
}

bool SlotManager::CombinedProcess()
{
    bool changed = false;
    for (Slot* slot : s_combinedTargets)
        changed |= slot->ChangeProcess();
    return changed;
}

void SlotManager::ResetCombinedProcess()
{
    for (Slot* slot : s_combinedTargets)
        slot->SetIsElementBrusting(false);
    s_combinedTargets.clear();
}

bool SlotManager::RunObscuredProperties(bool /*isClear*/)
{
    const bool any = !s_obscuredPropertyTargets.empty();
    s_obscuredPropertyTargets.clear();
    return any;
}

bool SlotManager::ObscurableProcess(bool /*isClear*/)
{
    bool changed = false;
    for (Slot* slot : s_obscurableTargets)
        changed |= slot->ChangeProcess();
    s_obscurableTargets.clear();
    return changed;
}

void SlotManager::Clear()
{
    s_combinedTargets.clear();
    s_obscurableTargets.clear();
    s_obscuredPropertyTargets.clear();
}

} // namespace ZorvKel3::Slots
