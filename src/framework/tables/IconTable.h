#pragma once

// Icon sprites by name, looked up in the atlas of their category (the general icons and the shop's). Names are
// compared in lower case; an icon that its atlas lacks is shown as a small plain square, and found or not, each
// name is looked up once. The icon atlases stay loaded for the run, as the cache keeps their sprites.

#include "engine/core/Strings.h"
#include "engine/render/Sprite.h"
#include "framework/ZorvFrame.h"
#include "framework/core/Singletons.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ZorvFrame {

class IconTable : public SystemBehaviour<IconTable> {
public:
    enum class Category : int { Icon = 0, Shop = 1, Ship = 2 };

    struct AtlasInfo {
        Category m_category = Category::Icon;
        std::string m_spriteAtlas; // the atlas's name, as Engine::Sprites knows it
    };

    struct InternalAtlasInfo {
        Category m_category = Category::Icon;
        Engine::StringMap<const Engine::Sprite*> m_dict;
    };

    // The scene's setting: one entry for each category that has an atlas, indexed by category.
    void SetAtlasInfos(std::vector<AtlasInfo> atlasInfos) { m_atlasInfos = std::move(atlasInfos); }

    // None when the category has no atlas; the fallback square when its atlas has no such icon.
    const Engine::Sprite* GetIcon(std::string_view iconName, Category category);

    const Engine::Sprite& DefaultSprite() const { return m_defSprite; }

    // Not supported: the start-up chain does not call it, and a call throws.
    void Initialize() override;

protected:
    void OnAwakeSingleton() override;

private:
    std::vector<AtlasInfo> m_atlasInfos;
    std::map<Category, InternalAtlasInfo> m_categories;
    Engine::Sprite m_defSprite;
};

} // namespace ZorvFrame
