// The board's frame and the tutorial: a level's steps are shown one at each turn's start, each covering the cells
// that it does not name, outlining those it does, showing the hand over its cell and opening its words; and the
// beginners' notice on moves.

#include "board/BoardOutline.h"
#include "board/BoardScreens.h"
#include "board/Playboard.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "pieces/PieceTemplates.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/effects/Guider.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"
#include "services/SystemConfigure.h"

namespace ZorvKel3 {

using Slots::Slot;

namespace {

// Drawing order of the frame and the highlight: the frame lies under the floor, so that only its outer half shows;
// the highlight lies over the covers.
constexpr int OUTLINE_LAYER = PieceTemplates::FLOOR_LAYER - 1;
constexpr int UNDER_LAYER = PieceTemplates::FLOOR_LAYER - 2;
// In hundredths of a unit: a cell is 1.5 units.
constexpr float CELL_PIXELS = 150;
constexpr float OUTLINE_WIDTH = 80;
constexpr float OUTLINE_ROUND = 40;
constexpr float GUIDE_WIDTH = 30;
constexpr float GUIDE_ROUND = 24;
// The moves notice is for beginners: at most this far on, with at most this many moves left.
constexpr int MOVES_GUIDE_LIMIT = 10;
// The step's popup and the item notice top the stock up to so many.
constexpr int ITEM_SUPPLY_AMOUNT = 3;

// Opened at most once while the game runs.
bool s_isMovesGuideOpened = false;

bool IsDebugMode()
{
    return SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsDebugMode();
}

// A frame in the board's own space: the outline's rows run downwards, as the cells' rows do.
Border& MakeBorder(Engine::Object& parent, const char* name, int layer, int order, const char* sprite, float width,
                   float round)
{
    Engine::Object& object = Engine::Object::Create(name, &parent);
    object.SetLocalScale(Engine::Vec3(1, -1, 1));
    Border& border = object.AddComponent<Border>();
    border.BlockPixel = CELL_PIXELS;
    border.lineWidth = width;
    border.round = round;
    border.SetSorting(layer, order);
    border.SetSprite(Engine::Sprites::Find(sprite));
    return border;
}

} // namespace

void Playboard::BuildGuides()
{
    if (m_guider)
        return;
    Engine::Object& field = FieldAnchor();
    m_border = &MakeBorder(field, "Outline", OUTLINE_LAYER, 0, "board/outline", OUTLINE_WIDTH, OUTLINE_ROUND);
    m_guideLine = &MakeBorder(field, "GuideLine", Effects::EffectTemplates::GUIDE_LAYER, 0, "board/guide_line",
                              GUIDE_WIDTH, GUIDE_ROUND);
    m_guideLine->Owner().SetActive(false);

    Engine::Object& under = Engine::Object::Create("Under", &field);
    m_underRenderer = &under.AddComponent<Engine::SpriteRenderer>();
    m_underRenderer->SetSprite(Engine::Sprites::Find("board/overlay"));
    m_underRenderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    // Far past the board on every side, over whatever the camera shows around it.
    m_underRenderer->SetSize(Engine::Vec2(80));
    m_underRenderer->SetSortingLayer(UNDER_LAYER);
    m_underRenderer->SetColor(Engine::Color{0, 0, 0, 0});
    under.SetActive(false);

    Engine::Object& guide = Engine::Object::Create("Guider", &field);
    Engine::Object& element = Engine::Object::Create("Element", &guide);
    auto& elementRenderer = element.AddComponent<Engine::SpriteRenderer>();
    elementRenderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    elementRenderer.SetSize(Engine::Vec2(1.4f));
    elementRenderer.SetSortingLayer(Effects::EffectTemplates::GUIDE_LAYER);
    elementRenderer.SetOrderInLayer(1);
    Engine::Object& hand = Engine::Object::Create("Hand", &guide);
    auto& handRenderer = hand.AddComponent<Engine::SpriteRenderer>();
    handRenderer.SetSprite(Engine::Sprites::Find("board/hand"));
    handRenderer.SetSortingLayer(Effects::EffectTemplates::GUIDE_LAYER);
    handRenderer.SetOrderInLayer(2);
    m_guider = &guide.AddComponent<Slots::Guider>();
    m_guider->SetRenderers(elementRenderer, handRenderer);
    guide.SetActive(false);
}

void Playboard::BuildOutline()
{
    BuildGuides();
    m_guideLine->Owner().SetActive(false);
    std::vector<Point> cells;
    for (const Slot* slot : m_slotList) {
        if (slot->IsExistProperty(PropertyType::Default))
            cells.push_back({slot->Col(), slot->Row()});
    }
    m_border->Build(cells);
}

void Playboard::PrepareTutorial()
{
    m_isTutorialSkip = false;
    m_curTutorial.reset();
    m_tutorialStep = m_levelData.Tutorial().empty() ? -1 : 0;
}

bool Playboard::HasTutorial() const
{
    return m_tutorialStep >= 0 && m_tutorialStep < static_cast<int>(m_levelData.Tutorial().size());
}

bool Playboard::IsItemTutorialMode() const
{
    return m_curTutorial && m_curTutorial->Type() == TutorialType::ItemSelect;
}

bool Playboard::ActivateTutorial()
{
    // Tutorials appear on the furthest level reached and beyond, not on a replay of an earlier one.
    if (!IsDebugMode() && m_curLevel < Player::LastLevel())
        return false;
    if (!HasTutorial() || m_isTutorialSkip) {
        m_curTutorial.reset();
        return false;
    }
    BuildGuides();
    m_curTutorial = m_levelData.Tutorial()[static_cast<size_t>(m_tutorialStep)];
    ++m_tutorialStep;
    const ZorvKel3::Tutorial step = *m_curTutorial;

    for (Slot* slot : m_slotList)
        slot->ActivateCover(true);
    if (!step.Guides().empty()) {
        std::vector<Point> cells;
        for (const int index : step.Guides()) {
            if (index < 0 || index >= static_cast<int>(m_slotList.size()))
                continue;
            Slot* slot = m_slotList[static_cast<size_t>(index)];
            slot->ActivateCover(false);
            cells.push_back({slot->Col(), slot->Row()});
        }
        m_guideLine->Owner().SetActive(true);
        m_guideLine->Build(cells);
    }

    Slot* cell = step.Id() >= 0 && step.Id() < static_cast<int>(m_slotList.size())
                     ? m_slotList[static_cast<size_t>(step.Id())]
                     : nullptr;
    const auto openWords = [this, &step](bool withContinue, std::function<void()> onClosed) {
        if (m_screens)
            m_screens->OpenHowToPlay(step.Description(), step.IsTop(), withContinue, std::move(onClosed),
                                     [this] { SkipTutorial(); });
        else if (withContinue && onClosed)
            onClosed();
    };
    switch (step.Type()) {
    case TutorialType::Swipe:
        ActivateGuider(cell, step.Dir());
        m_designatedElement = cell ? cell->GetElement() : nullptr;
        openWords(false, nullptr);
        break;
    case TutorialType::ItemSelect:
        openWords(false, nullptr);
        break;
    case TutorialType::Text:
        openWords(true, [this] {
            InactivateTutorial();
            EventMessenger::Broadcast(Message::BeginSwitching);
        });
        break;
    case TutorialType::ItemSupply: {
        const auto next = [this] {
            if (m_screens)
                m_screens->CloseHowToPlay();
            ActivateTutorial();
        };
        if (m_screens)
            m_screens->OpenItemUnlocked(static_cast<ItemType>(step.Id()), ITEM_SUPPLY_AMOUNT, next);
        else
            next();
        break;
    }
    case TutorialType::ItemUsing:
        ActivateGuider(cell);
        m_designatedElement = cell ? cell->GetElement() : nullptr;
        openWords(false, nullptr);
        break;
    default:
        break;
    }
    // The step shown may have ended already, or handed over to the next one, as its popup closed.
    if (m_onStartTutorialCallback)
        m_onStartTutorialCallback(step);
    return true;
}

void Playboard::NextTutorial()
{
    if (m_screens)
        m_screens->CloseHowToPlay();
    ActivateTutorial();
}

void Playboard::InactivateTutorial()
{
    if (!m_curTutorial)
        return;
    const ZorvKel3::Tutorial step = *m_curTutorial;
    if (m_guideLine)
        m_guideLine->Owner().SetActive(false);
    for (Slot* slot : m_slotList)
        slot->ActivateCover(false);
    if (step.Id() >= 0)
        InactivateGuider();
    m_curTutorial.reset();
    if (m_screens)
        m_screens->CloseHowToPlay();
    EventMessenger::Broadcast(Message::InactivateGuide);
}

void Playboard::SkipTutorial()
{
    m_isTutorialSkip = true;
    InactivateTutorial();
    InactivateGuider();
    ResetItemMode();
    if (m_onSkipTutorialCallback)
        m_onSkipTutorialCallback();
    EventMessenger::Broadcast(Message::BeginSwitching);
}

void Playboard::ActivateGuider(Slot* slot, Direction dir)
{
    BuildGuides();
    m_guider->Activate(slot, dir);
}

void Playboard::ActivateGuider(Slot* slot)
{
    BuildGuides();
    m_guider->Activate(slot);
}

void Playboard::InactivateGuider()
{
    if (m_guider)
        m_guider->Inactivate();
    m_designatedElement = nullptr;
}

void Playboard::ShowMovesGuide()
{
    if (s_isMovesGuideOpened)
        return;
    if (Player::LastLevel() > MOVES_GUIDE_LIMIT || m_moves > MOVES_GUIDE_LIMIT || m_curLevel > MOVES_GUIDE_LIMIT)
        return;
    s_isMovesGuideOpened = true;
    if (m_screens)
        m_screens->OpenMovesGuide();
}

} // namespace ZorvKel3
