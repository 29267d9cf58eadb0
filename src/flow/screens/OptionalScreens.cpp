/*
 * Looks for a layer's XML file in the UI resources before opening it, so callers get null for a
 * missing screen or UI manager.
 */
#include "flow/screens/OptionalScreens.h"

#include "engine/platform/Folders.h"
#include "framework/ui/UIManager.h"

#include <filesystem>
#include <string>

namespace ZorvKel3 {

bool HasLayer(std::string_view layer)
{
    // With the error code passed in, a failed file query returns false instead of throwing.
    std::error_code error;
    const std::filesystem::path file = Engine::Folders::Current().Resources() / "UI" / (std::string(layer) + ".xml");
    return std::filesystem::is_regular_file(file, error);
}

ZorvFrame::UI::UILayer* OpenIfPresent(std::string_view layer, ZorvFrame::UI::UIArgs args)
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance() || !HasLayer(layer))
        return nullptr;
    return ZorvFrame::UI::UIManager::Instance()->Open(layer, std::move(args));
}

} // namespace ZorvKel3
