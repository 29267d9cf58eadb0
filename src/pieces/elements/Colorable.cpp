#include "pieces/elements/Colorable.h"

#include "board/MissionManager.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/render/SpriteRenderer.h"

namespace ZorvKel3::Elements {

void Colorable::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Element::Initialize(slot, type, color);
    if (color == ElementColor::Random)
        color = SpawnManager::GetRandomColor();
    SetColor(color);
}

void Colorable::SetColor(ElementColor color)
{
    Element::SetColor(color);
    SetSprite(static_cast<int>(color) - 1);
}

void Colorable::SetSprite(int index)
{
    if (index < 0 || index >= static_cast<int>(COLORS) || !Renderer())
        return;
    if (const Engine::Sprite* sprite = m_sprites[static_cast<size_t>(index)]) {
        Renderer()->SetSprite(sprite);
        Renderer()->SetColor(Engine::Color::WHITE);
    }
}

void Colorable::SetColorRandomOther()
{
    SetColor(SpawnManager::GetRandomColor(Color()));
}

Engine::Color Colorable::GetScoreColor() const
{
    if (const ContentsSetting* contents = ContentsSetting::Instance())
        return contents->GetTextColor(Color());
    return Element::GetScoreColor();
}

bool Normal::Burst(int combo)
{
    Element::IncBurstCount();
    return Element::Burst(combo);
}

bool Normal::UpdateMission()
{
    if (!Element::UpdateMission())
        return false;
    const int color = static_cast<int>(Color());
    if (color >= 1 && color <= 6) {
        if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
            missions->Check(&Owner(), GetType(), Color());
    }
    return true;
}

} // namespace ZorvKel3::Elements
