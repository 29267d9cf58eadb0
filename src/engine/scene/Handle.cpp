#include "engine/scene/Handle.h"

namespace Engine {

SlotId HandleTable::Acquire(void* target)
{
    uint32_t index = 0;
    if (s_free.empty()) {
        index = static_cast<uint32_t>(s_slots.size());
        s_slots.emplace_back();
    } else {
        index = s_free.back();
        s_free.pop_back();
    }
    Slot& slot = s_slots[index];
    slot.target = target;
    // Generation 0 is the empty handle, so it is skipped when the counter wraps.
    if (++slot.generation == 0)
        slot.generation = 1;
    return {index, slot.generation};
}

void HandleTable::Release(SlotId id)
{
    if (Find(id) == nullptr)
        return;
    s_slots[id.index].target = nullptr;
    s_free.push_back(id.index);
}

} // namespace Engine
