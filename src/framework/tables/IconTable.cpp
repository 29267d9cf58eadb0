/*
 * Finds an icon by category and name, first in that category's cache and then among its atlas's
 * sprites. A missing sprite becomes the plain default, so the result is null only when the
 * category has no atlas.
 */
#include "framework/tables/IconTable.h"

#include "engine/render/Atlas.h"

#include <stdexcept>

namespace ZorvFrame {

void IconTable::OnAwakeSingleton()
{
    SystemBehaviour<IconTable>::OnAwakeSingleton();
    // A texture of none draws plain white.
    m_defSprite.name = "default";
    m_defSprite.texture = nullptr;
    m_defSprite.uv = {{0, 0}, {1, 1}};
    m_defSprite.size = {2, 2};
    m_defSprite.pivot = {0.5f, 0.5f};
}

const Engine::Sprite* IconTable::GetIcon(std::string_view iconName, Category category)
{
    const auto index = static_cast<size_t>(category);
    if (index >= m_atlasInfos.size() || m_atlasInfos[index].m_spriteAtlas.empty())
        return nullptr;
    InternalAtlasInfo& cache = m_categories[category];
    cache.m_category = category;
    // Lower case for both cache and search: "Gem" in atlas "items" is looked up as "items/gem".
    const std::string key = Engine::ToLower(iconName);
    if (const auto found = cache.m_dict.find(key); found != cache.m_dict.end())
        return found->second;
    const std::string& atlas = m_atlasInfos[index].m_spriteAtlas;
    const Engine::Sprite* sprite = Engine::Sprites::Find(atlas + "/" + key);
    if (!sprite)
        sprite = &m_defSprite;
    // Misses are cached too, as a pointer to the default sprite, so repeated requests skip the
    // search.
    cache.m_dict.emplace(key, sprite);
    return sprite;
}

void IconTable::Initialize()
{
    throw std::logic_error("IconTable::Initialize is not implemented");
}

} // namespace ZorvFrame
