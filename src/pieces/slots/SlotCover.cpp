// The cover of a cell: a dimming square over its piece that tutorial steps and an item's aim lay on the cells they
// leave out. It is made the first time it is shown.

#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3::Slots {

namespace {

// Over the pieces and the cells' own covers, under the board's effects.
constexpr int COVER_ORDER = 90;

} // namespace

void Slot::ActivateCover(bool isCovered)
{
    if (isCovered && IsEmptyProperty())
        return;
    if (!m_cover) {
        if (!isCovered)
            return;
        m_cover = &Engine::Object::Create("Cover", &Owner());
        auto& renderer = m_cover->AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(COVER_ORDER);
        PieceTemplates::ShowCellArt(renderer, Engine::Sprites::Find("board/cover"));
    }
    m_cover->SetActive(isCovered);
}

bool Slot::IsCovered() const
{
    return m_cover && m_cover->ActiveSelf();
}

} // namespace ZorvKel3::Slots
