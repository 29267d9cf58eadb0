/*
 * Registers the boot layer and binds its four parts by name, so the boot scene can reach them
 * through the getters.
 */
#include "flow/screens/UIBoot.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/Progress.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UIBoot>("UIBoot");

} // namespace

void UIBoot::Bind(Engine::Binder& binder)
{
    // The getters return null until this has run.
    UILayer::Bind(binder);
    binder.Ref("loadingProgress", m_loadingProgress);
    binder.Ref("loadingBar", m_loadingBar);
    binder.Ref("fadeImage", m_fadeImage);
    binder.Ref("devIndicator", m_devIndicator);
}

} // namespace ZorvKel3
