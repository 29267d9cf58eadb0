#include "board/SpawnManager.h"

#include "engine/platform/Random.h"

namespace ZorvKel3 {

void SpawnManager::SetLevel(const LevelData& level)
{
    s_level = level;
    s_spawnableColor.clear();
    // One flag a colour, from red to orange.
    const auto& flags = level.SpawnableColors();
    for (size_t index = 0; index < flags.size() && index < 6; ++index) {
        if (flags[index] > 0)
            s_spawnableColor.push_back(static_cast<ElementColor>(index + 1));
    }
}

ElementColor SpawnManager::GetRandomColor()
{
    Engine::Random& random = Engine::Random::Game();
    if (s_spawnableColor.empty())
        return static_cast<ElementColor>(random.Range(1, 7));
    return s_spawnableColor[static_cast<size_t>(random.Range(0, static_cast<int>(s_spawnableColor.size())))];
}

ZorvKel3::Type SpawnManager::GetSpawnableElement(const Slots::Slot& /*slot*/, ElementColor& color)
{
    color = GetRandomColor();
    return ZorvKel3::Type::Normal;
}

ElementColor SpawnManager::GetRandomColor(ElementColor without)
{
    const bool onlyThat = s_spawnableColor.size() == 1 && s_spawnableColor.front() == without;
    if (onlyThat)
        return without;
    for (;;) {
        const ElementColor color = GetRandomColor();
        if (color != without)
            return color;
    }
}

} // namespace ZorvKel3
