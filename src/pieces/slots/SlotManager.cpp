/*
 * Keeps static lists of raw pointers for the turn to work through: properties grouped by kind, and
 * slots or reveal records waiting for their process call. Registering only appends; the process
 * functions later call back into the slots. Nothing here owns a slot or property, so each must
 * stay alive while it is listed. Combined targets remain listed until ResetCombinedProcess or
 * Reset, while the two reveal lists are emptied by the call that handles them.
 */
#include "pieces/slots/SlotManager.h"

#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Slots {

void SlotManager::Register(Property& property)
{
    // try_emplace builds an empty Properties only for a kind not yet in the map; first->second is
    // the entry in both cases.
    s_dictProperties.try_emplace(property.Type(), property.Type()).first->second.m_properties.push_back(&property);
}

void SlotManager::Unregister(Property& property)
{
    if (auto found = s_dictProperties.find(property.Type()); found != s_dictProperties.end())
        std::erase(found->second.m_properties, &property);
}

int SlotManager::GetCount(PropertyType type)
{
    const auto found = s_dictProperties.find(type);
    return found == s_dictProperties.end() ? 0 : found->second.Count();
}

const SlotManager::Properties* SlotManager::GetProperties(PropertyType type)
{
    const auto found = s_dictProperties.find(type);
    return found == s_dictProperties.end() ? nullptr : &found->second;
}

void SlotManager::Reset()
{
    // Entries are emptied, not erased, so a pointer handed out by GetProperties stays valid across
    // levels.
    for (auto& [type, properties] : s_dictProperties)
        properties.m_properties.clear();
    // Nothing of the last level's turn may reach the next one.
    s_combinedTargets.clear();
    s_obscurableTargets.clear();
    s_obscuredPropertyTargets.clear();
}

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
    for (Slot* slot : s_combinedTargets) {
        slot->SetIsElementBrusting(true);
        // The |= does not short-circuit, so ChangeProcess runs for every slot even after one
        // returned true.
        changed |= slot->ChangeProcess();
    }
    return changed;
}

void SlotManager::ResetCombinedProcess()
{
    for (Slot* slot : s_combinedTargets)
        slot->SetIsElementBrusting(false);
    s_combinedTargets.clear();
}

bool SlotManager::RunObscuredProperties(bool isClear)
{
    // The records are taken first: a property made here may register more.
    std::vector<ObscuredProperty> records;
    records.swap(s_obscuredPropertyTargets);
    if (isClear)
        return false;
    for (const ObscuredProperty& record : records)
        record.m_slot->InstantiateProperty(record.m_type, record.m_param, {}, false);
    return !records.empty();
}

bool SlotManager::ObscurableProcess(bool isClear)
{
    std::vector<Slot*> targets;
    // Slots registered while the loop runs land in the emptied member list and wait for the next
    // call.
    targets.swap(s_obscurableTargets);
    bool changed = false;
    for (Slot* slot : targets) {
        slot->SetIsElementBrusting(false);
        if (isClear) {
            slot->SetReservedElementType(ZorvKel3::Type::Normal);
            slot->SetReservedElementColor(ElementColor::Random);
        }
        changed |= slot->ChangeProcess();
    }
    return changed;
}

} // namespace ZorvKel3::Slots
