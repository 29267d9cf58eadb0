/*
 * Loads the group's settings and answers, by walking up the parents, whether a widget may act.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"

namespace Engine {

namespace {

const bool REGISTERED = RegisterComponent<CanvasGroup>("CanvasGroup") && RegisterComponent<Mask>("Mask");

} // namespace

void CanvasGroup::Bind(Binder& binder)
{
    binder.Field("alpha", m_alpha);
    binder.Field("interactable", m_interactable);
    binder.Field("blocksRaycasts", m_blocksRaycasts);
}

// The walk includes the object itself. One enabled group that isn't interactable is enough to
// refuse; disabled groups are passed over.
bool CanvasGroup::AllowsInteraction(const Object& object)
{
    for (const Object* at = &object; at; at = at->Parent()) {
        if (const auto* group = at->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            if (!group->m_interactable)
                return false;
        }
    }
    return true;
}

} // namespace Engine
