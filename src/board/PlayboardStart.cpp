// The level's start: its music, its notice and the boosters taken before play.

#include "board/BoardScreens.h"
#include "board/ButterflyManager.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/sound/SoundManager.h"
#include "pieces/effects/Projectile.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Slimer.h"
#include "pieces/slots/IndicationSign.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <algorithm>

namespace ZorvKel3 {

using Slots::Slot;
using Slots::SlotManager;

namespace {

// Each pass recolours what the last one left matching; a few colours can make that go on for ever.
constexpr int MAX_RECOLOUR_PASSES = 100;

} // namespace

void Playboard::Clear()
{
    StopAllRoutines();
    InactivateTutorial();
    if (IsItemMode())
        ResetItemMode();
    Effects::Projectile::Recall();
    RecallBooster();
    for (Slot* slot : m_slotList) {
        slot->StopAllRoutines();
        slot->Clear();
    }
    SlotManager::Reset();
    Slots::ResetTurnPhaseProperties();
    ButterflyManager::Invalidate();
    Slot::ResetElementChanging();
    Elements::Element::ResetCombinePresent();
    Elements::Element::ResetBurstCount();
    ResetSpecialBursting();
    m_isSwitching = false;
    m_isSwitchable = false;
    m_isStartSwitching = false;
    m_swap1stElement = nullptr;
    m_swap2ndElement = nullptr;
    m_designatedElement = nullptr;
    m_continueAnswer = ContinueAnswer::Pending;
    m_isStartFailed = false;
}

Engine::Routine Playboard::StartImpl(ZorvKel3::LevelData level, int number, ZorvKel3::LevelData::Mode mode)
{
    Clear();
    m_isClear = false;
    if (level.UseDefaultDirection())
        level.CreateGravity();
    SetLevel(std::move(level), number, mode);
    ResetStates();
    m_touchState = ZorvKel3::TouchState::Switching;
    SpawnManager::Init(m_levelData);
    BuildSlots(m_levelData);
    Slots::IndicationSign::ClearData(m_slotList);
    BuildOutline();
    PrepareTutorial();
    if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
        missions->Initialize(m_levelData, m_levelMode);
    RecalcBoardPosion();
    DeployElements(m_levelData);
    co_await Engine::FixedStep();
    for (int pass = 0; pass < MAX_RECOLOUR_PASSES && MatchsCheckAndChange(m_levelData); ++pass)
        co_await Engine::FixedStep();
    if (!ShufflingImpl(false)) {
        m_isStartFailed = true;
        if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
            missions->SetFailReason(FailReason::ShufflingOver);
        SetState(PlayState::MissionFailed);
    }
}

void Playboard::BuildSlots(const ZorvKel3::LevelData& stage)
{
    for (size_t index = 0; index < m_slotList.size(); ++index) {
        Slot* slot = m_slotList[index];
        if (&slot->Owner() != &FieldAnchor() && slot->Owner().Parent() != &FieldAnchor())
            slot->Owner().SetParent(&FieldAnchor(), false);
        slot->Initialize(static_cast<int>(index) % MAX_COLUMNS, static_cast<int>(index) / MAX_COLUMNS, stage);
    }
    BuildProperties(stage);
}

void Playboard::BuildProperties(const ZorvKel3::LevelData& stage)
{
    const auto& properties = stage.Properties();
    for (Slot* slot : m_slotList) {
        const size_t index = static_cast<size_t>(slot->Index());
        if (index >= properties.size() || properties[index].Properties().empty()) {
            slot->InstantiateProperty(PropertyType::None, 0, {}, true);
            continue;
        }
        for (const PropertyData& data : properties[index].Properties())
            slot->InstantiateInitialProperty(data);
    }
    PrepareDefaultMovableSlots();
    m_intruder = Slots::Intruder::Find(*this);
}

void Playboard::DeployElements(const ZorvKel3::LevelData& levelData)
{
    const auto& elements = levelData.Elements();
    const auto& colors = levelData.Colors();
    for (Slot* slot : m_slotList) {
        const size_t index = static_cast<size_t>(slot->Index());
        if (slot->HasElement() || index >= elements.size())
            continue;
        const ElementColor color = index < colors.size() ? colors[index] : ElementColor::Random;
        Elements::Element* piece = slot->SpawnElement(elements[index], color, false);
        if (auto* slimer = dynamic_cast<Elements::Slimer*>(piece))
            slimer->SetDefFood(levelData.SlimerValue());
    }
}

bool Playboard::MatchsCheckAndChange(const ZorvKel3::LevelData& stage)
{
    bool changed = false;
    const auto& colors = stage.Colors();
    for (Slot* slot : m_slotList) {
        const size_t index = static_cast<size_t>(slot->Index());
        Elements::Element* piece = slot->GetElement();
        const bool random = index >= colors.size() || colors[index] == ElementColor::Random;
        if (piece && random && piece->GetType() == Type::Normal && !slot->FindMatchesAround(2).empty()) {
            piece->SetColor(SpawnManager::GetRandomColor(piece->Color()));
            changed = true;
        }
    }
    return changed;
}

bool Playboard::IsEmptyProperty(int x, int y) const
{
    const Slot* slot = GetSlot(x, y);
    return !slot || slot->IsEmptyProperty();
}

void Playboard::RecalcBoardPosion()
{
    FieldAnchor().SetActive(true);
    int first = MAX_COLUMNS, last = -1, top = MAX_ROWS, bottom = -1;
    for (int y = 0; y < MAX_ROWS; ++y) {
        for (int x = 0; x < MAX_COLUMNS; ++x) {
            if (IsEmptyProperty(x, y))
                continue;
            first = std::min(first, x);
            last = std::max(last, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const bool any = last >= 0;
    const float left = any ? static_cast<float>(first) : 0;
    const float right = any ? static_cast<float>(MAX_COLUMNS - 1 - last) : 0;
    const float above = any ? static_cast<float>(top) : 0;
    const float below = any ? static_cast<float>(MAX_ROWS - 1 - bottom) : 0;
    const float half = SLOT_SIZE / 2;
    FieldAnchor().SetPosition(Engine::Vec3((right - left) * half - 6, (above - below) * half + 6.5f, 0));
}

Slot* Playboard::GetRandomNormalElementSlot(bool /*withoutGuide*/) const
{
    std::vector<Slot*> candidates;
    for (Slot* slot : m_slotList) {
        const Elements::Element* piece = slot->GetElement();
        if (piece && piece->GetType() == Type::Normal && slot->IsPlaceable() && slot->IsPanelItemBrust())
            candidates.push_back(slot);
    }
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(candidates.size())))];
}

void Playboard::PlayLevelMusic()
{
    auto* sound =
        (ZorvFrame::Sound::SoundManager::IsValidInstance() ? ZorvFrame::Sound::SoundManager::Instance() : nullptr);
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!sound || !contents)
        return;
    if (const Engine::AudioClip* clip = contents->GetPlayBGMClip(m_curLevel, IsIntruderLevel()))
        sound->PlayMusic(clip, 0.5f);
}

void Playboard::OpenMissionBriefing()
{
    auto onClosed = [this] { SetState(PlayState::ApplyBooster); };
    if (m_screens)
        m_screens->OpenMissionBriefing(onClosed);
    else
        onClosed();
}

Engine::Routine Playboard::ApplyBoosterRoutine()
{
    SetState(PlayState::Guide);
    co_return;
}

void Playboard::ClearPiggyCoins() {}

} // namespace ZorvKel3
