/*
 * Turns a piece's colour into what is seen: its sprite, its decoration and its eyes. Initialize
 * settles a random colour and calls SetColor, which stores the colour through Element, then
 * updates the sprite and decoration through the virtual SetSprite and passes the colour to Eyes.
 * Normal adds the burst count and the mission check of a plain piece.
 */
#include "pieces/elements/Colorable.h"

#include "board/MissionManager.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/render/SpriteRenderer.h"

namespace ZorvKel3::Elements {

void Eyes::Initialize()
{
    // SetColor calls this too, so eyes coloured before their own OnCreate still work; the flag
    // keeps the renderers from being gathered twice.
    if (m_isInitialized)
        return;
    m_isInitialized = true;
    Owner().GetComponentsInChildren(m_colors, true);
    for (Engine::SpriteRenderer* renderer : m_colors)
        renderer->Owner().SetActive(false);
    m_eyeRenderer = nullptr;
}

void Eyes::SetColor(ElementColor color)
{
    Initialize();
    const int index = static_cast<int>(color);
    // With three renderers, colour 2 shows m_colors[1], while colour 5 has none and falls through
    // to the first.
    if (m_colors.size() >= 2) {
        for (Engine::SpriteRenderer* renderer : m_colors)
            renderer->Owner().SetActive(false);
        if (index >= 1 && index <= static_cast<int>(m_colors.size())) {
            m_eyeRenderer = m_colors[static_cast<size_t>(index - 1)];
            m_eyeRenderer->Owner().SetActive(true);
            return;
        }
    }
    if (!m_colors.empty()) {
        m_eyeRenderer = m_colors.front();
        m_eyeRenderer->Owner().SetActive(true);
    }
}

void Colorable::OnCreate()
{
    Element::OnCreate();
    m_eyes = Owner().GetComponentInChildren<Eyes>(true);
}

void Colorable::SetDecorations(std::vector<Engine::Object*> decorations)
{
    m_decoGroup.clear();
    for (Engine::Object* decoration : decorations)
        m_decoGroup.push_back(decoration ? Engine::Handle<Engine::Object>(*decoration)
                                         : Engine::Handle<Engine::Object>());
}

ElementColor Colorable::GetRandomColor()
{
    return SpawnManager::GetRandomColor();
}

void Colorable::SetRandomColor()
{
    SetColor(GetRandomColor());
}

void Colorable::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Element::Initialize(slot, type, color);
    // Random has to become a real colour here, for SetColor derives an array index from it.
    if (color == ElementColor::Random)
        color = SpawnManager::GetRandomColor();
    SetColor(color);
}

void Colorable::SetColor(ElementColor color)
{
    Element::SetColor(color);
    // Colours start at 1, so colour 3 gives index 2. The call is virtual: Butterfly records the
    // index in its override.
    SetSprite(static_cast<int>(color) - 1);
    if (m_eyes)
        m_eyes->SetColor(color);
}

void Colorable::SetSprite(int index)
{
    if (index >= 0 && index < static_cast<int>(COLORS) && Renderer()) {
        // A colour without a sprite leaves the former sprite and tint in place.
        if (const Engine::Sprite* sprite = m_sprites[static_cast<size_t>(index)]) {
            Renderer()->SetSprite(sprite);
            Renderer()->SetColor(Engine::Color::WHITE);
        }
    }
    // The decoration of the former colour must go first, since a piece can change colour many
    // times in one life.
    for (const Engine::Handle<Engine::Object>& decoration : m_decoGroup) {
        if (Engine::Object* object = decoration.Get())
            object->SetActive(false);
    }
    if (index >= 0 && index < static_cast<int>(m_decoGroup.size())) {
        if (Engine::Object* object = m_decoGroup[static_cast<size_t>(index)].Get())
            object->SetActive(true);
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
    // False means this life has already been counted, so missions are not told again.
    if (!Element::UpdateMission())
        return false;
    const int color = static_cast<int>(Color());
    // Only the six real colours reach the missions; the piece still counts as updated with
    // another.
    if (color >= 1 && color <= 6) {
        if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
            missions->Check(&Owner(), GetType(), Color());
    }
    return true;
}

} // namespace ZorvKel3::Elements
