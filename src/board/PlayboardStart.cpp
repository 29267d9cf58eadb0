// The level's start: the board built from the level record, its music, its notice, the boosters taken before play
// and the piggy coin that a level can carry.

#include "board/BoardScreens.h"
#include "board/BoardSound.h"
#include "board/ButterflyManager.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/assets/Template.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/codecs/GenericExt.h"
#include "framework/core/Log.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/sound/SoundManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/effects/Projectile.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Slimer.h"
#include "pieces/slots/IndicationSign.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"
#include "pieces/slots/TurnPhaseProperties.h"

#include <algorithm>
#include <chrono>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Tween;
using Slots::Slot;
using Slots::SlotManager;
using ZorvFrame::Log;

namespace {

// Each pass recolours what the last one left matching; a level with few colours could go on for ever.
constexpr int MAX_RECOLOUR_PASSES = 100;
// A level carries a piggy coin only once this long has passed since the last one, on the local clock.
constexpr double PIGGY_COIN_INTERVAL = 60;

// Gives nullptr when no manager exists, so callers test the pointer before using it.
MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

ZorvFrame::Sound::SoundManager* Sound()
{
    using ZorvFrame::Sound::SoundManager;
    return SoundManager::IsValidInstance() ? SoundManager::Instance() : nullptr;
}

// The flying coin, when the content settings name no template of their own.
const Engine::Template& CoinFlightTemplate()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for flights that start later.
    static const Engine::CodeTemplate coin("fx/PiggyCoinFlight", [](Engine::Object& root) {
        auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(200);
        PieceTemplates::ShowCellArt(renderer, Engine::Sprites::Find("icons/coin"));
    });
    return coin;
}

} // namespace

// Seconds since the clock's epoch, with fractions. The piggy coin code compares two such readings
// to measure how long ago the last coin was.
double Playboard::LocalSeconds()
{
    const auto since = Engine::Clock::Current().Now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

void Playboard::ClearSlots()
{
    // Each slot's routines stop before its contents go, so none of them resumes on a slot that has
    // been emptied.
    for (Slot* slot : m_slotList) {
        slot->StopAllRoutines();
        slot->Clear();
    }
}

// Everything that the last level left running goes with it: its routines, flights, work lists and counters.
void Playboard::AddFlying(Engine::Object* object)
{
    // Handles whose object is gone are dropped first, even when the argument is null, so the list
    // does not grow with dead entries.
    std::erase_if(m_flyingObjects, [](const Engine::Handle<Engine::Object>& other) { return !other; });
    if (object)
        m_flyingObjects.emplace_back(object);
}

void Playboard::RemoveFlying(Engine::Object* object)
{
    std::erase(m_flyingObjects, Engine::Handle<Engine::Object>(object));
}

void Playboard::Clear()
{
    // Routines stop before the things they work on are torn down; a booster or coin flight that
    // resumed later would act on pieces already given back.
    StopAllRoutines();
    InactivateTutorial();
    if (IsItemMode())
        ResetItemMode();
    Effects::Projectile::Recall();
    RecallBooster();
    // A stopped flight never reaches its own RemoveFlying and clean-up, so the objects it left in
    // the air are given back from this list.
    for (const Engine::Handle<Engine::Object>& object : m_flyingObjects)
        ObjectPoolManager::DestroyWithPool(object.Get());
    m_flyingObjects.clear();
    InactivateSwitchingIndicators();
    ClearSlots();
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
    m_isStartFailed = false;
    m_isAskContinue = false;
    m_isBonusTime = false;
    // SkipBonusTime returns at once while this is set, so the next level could not be skipped if
    // it stayed true.
    m_isSkip = false;
}

Engine::Routine Playboard::StartImpl(int level, ZorvKel3::LevelData::Mode mode)
{
    const LevelManager* levels = LevelManager::Instance();
    // A missing LevelManager ends in the same failure path as a record that does not load.
    std::optional<ZorvKel3::LevelData> data = levels ? levels->LoadLevel(level, mode) : std::nullopt;
    if (!data) {
        Log::Error("[PLAYBOARD] The level does not load: " + std::to_string(level));
        Clear();
        // Set after Clear, which resets this flag; the other way round the failure would be lost.
        m_isStartFailed = true;
        co_return;
    }
    // The record moves into the other overload's own parameter, which lives in that routine's
    // frame across its waits.
    co_await StartImpl(std::move(*data), level, mode);
}

// Builds the level in a fixed order: old state out, record stored, slots and properties, then
// pieces, then recolouring and the shuffle check. Later steps read what earlier ones set up, so
// moving one can leave it working on the last level's data.
Engine::Routine Playboard::StartImpl(ZorvKel3::LevelData level, int number, ZorvKel3::LevelData::Mode mode)
{
    Clear();
    m_isClear = false;
    if (m_underRenderer)
        m_underRenderer->Owner().SetActive(false);
    // Gravity is added while the record is still local, so the stored copy already has its
    // directions when the slots are built.
    if (level.UseDefaultDirection())
        level.CreateGravity();
    // The record is moved from here; everything below reads m_levelData instead.
    SetLevel(std::move(level), number, mode);
    ResetStates();
    m_countine = 0;
    m_touchState = ZorvKel3::TouchState::Switching;
    InactivateSwitchingIndicators();
    SpawnManager::Init(m_levelData);
    BuildSlots(m_levelData);
    Slots::IndicationSign::ClearData(m_slotList);
    BuildOutline();
    PrepareTutorial();
    if (MissionManager* missions = Missions())
        missions->Initialize(m_levelData, m_levelMode);
    // Needs the properties from BuildSlots, because it measures which cells are in use.
    RecalcBoardPosion();
    DeployElements(m_levelData);
    co_await Engine::FixedStep();
    // A new colour can create a new match, so passes repeat until one changes nothing or the limit
    // is reached. Each changing pass is followed by a fixed step, which spreads the work out.
    for (int pass = 0; pass < MAX_RECOLOUR_PASSES && MatchsCheckAndChange(m_levelData); ++pass)
        co_await Engine::FixedStep();
    if (!ShufflingImpl(false)) {
        // The level is lost before it starts; the play scene's Prepare and Briefing that follow do not start it.
        m_isStartFailed = true;
        // The reason is stored before the state changes, so it is already there when MissionFailed
        // is entered.
        if (MissionManager* missions = Missions())
            missions->SetFailReason(FailReason::ShufflingOver);
        SetState(PlayState::MissionFailed);
        co_return;
    }
    // Left until the colours are settled and the shuffle check has passed, so a board that fails
    // to start gets no coin and does not use up the interval.
    if (IsSpawnablePiggyCoin())
        SpawnPiggyCoin();
}

void Playboard::BuildSlots(const ZorvKel3::LevelData& stage)
{
    for (size_t index = 0; index < m_slotList.size(); ++index) {
        Slot* slot = m_slotList[index];
        // A slot may sit on the anchor object itself, which cannot become its own parent; slots
        // already under the anchor are left alone.
        if (&slot->Owner() != &FieldAnchor() && slot->Owner().Parent() != &FieldAnchor())
            slot->Owner().SetParent(&FieldAnchor(), false);
        // The list runs row by row: index MAX_COLUMNS + 2 is column 2 of row 1.
        slot->Initialize(static_cast<int>(index) % MAX_COLUMNS, static_cast<int>(index) / MAX_COLUMNS, stage);
    }
    BuildProperties(stage);
}

void Playboard::BuildProperties(const ZorvKel3::LevelData& stage)
{
    const auto& properties = stage.Properties();
    for (Slot* slot : m_slotList) {
        const size_t index = static_cast<size_t>(slot->Index());
        // A cell beyond the end of the record, or with an empty list, still gets an explicit None
        // property.
        if (index >= properties.size() || properties[index].Properties().empty()) {
            slot->InstantiateProperty(PropertyType::None, 0, {}, true);
            continue;
        }
        for (const PropertyData& data : properties[index].Properties())
            slot->InstantiateInitialProperty(data);
    }
    // These steps run after the loop, when every slot in the list has been given its properties.
    PrepareDefaultMovableSlots();
    PrepareDropDirIndicator();
    m_intruder = Slots::Intruder::Find(*this);
}

void Playboard::DeployElements(const ZorvKel3::LevelData& levelData)
{
    const auto& elements = levelData.Elements();
    const auto& colors = levelData.Colors();
    for (Slot* slot : m_slotList) {
        const size_t index = static_cast<size_t>(slot->Index());
        // A slot that already holds a piece keeps it, and cells beyond the end of the record stay
        // as they are.
        if (slot->HasElement() || index >= elements.size())
            continue;
        const ElementColor color = index < colors.size() ? colors[index] : ElementColor::Random;
        Elements::Element* piece = slot->SpawnElement(elements[index], color, false);
        // The cast gives nullptr both for other kinds and for a spawn that returned nothing, so
        // neither needs its own check.
        if (auto* slimer = dynamic_cast<Elements::Slimer*>(piece))
            slimer->SetDefFood(levelData.SlimerValue());
    }
}

// Makes one pass over the board and reports whether any piece was recoloured, which tells
// StartImpl to run another. Colours change during the pass, so later slots are tested against the
// new ones.
bool Playboard::MatchsCheckAndChange(const ZorvKel3::LevelData& stage)
{
    bool changed = false;
    const auto& colors = stage.Colors();
    auto recolour = [&changed](Elements::Element* piece) {
        piece->SetColor(SpawnManager::GetRandomColor(piece->Color()));
        changed = true;
    };
    for (Slot* slot : m_slotList) {
        const size_t index = static_cast<size_t>(slot->Index());
        Elements::Element* piece = slot->GetElement();
        // Cells whose colour the level fixes are left out of the match test. A cell without a
        // colour entry counts as random, as it does in DeployElements.
        const bool random = index >= colors.size() || colors[index] == ElementColor::Random;
        if (piece && random && piece->GetType() == Type::Normal && !slot->FindMatchesAround(2).empty())
            recolour(piece);

        // A piece waiting to enter a tunnel of its own colour is recoloured as well. This test
        // looks at the source piece's colour alone, not at its kind or at the level's colour list.
        const Slots::Property* tunnel = slot->GetProperty(PropertyType::Tunnel);
        if (!tunnel)
            continue;
        const ElementColor tunnelColor = static_cast<ElementColor>(tunnel->IntParam());
        // With one direction the source is the previous slot; with several, each slot in Drops is
        // checked.
        if (slot->DirectionCount() == 1) {
            Slot* source = slot->PrevSlot();
            if (source && source->GetElement() && source->GetElement()->Color() == tunnelColor)
                recolour(source->GetElement());
        } else if (slot->DirectionCount() > 1) {
            for (Slot* source : slot->Drops()) {
                if (source && source->GetElement() && source->GetElement()->Color() == tunnelColor)
                    recolour(source->GetElement());
            }
        }
    }
    return changed;
}

bool Playboard::IsEmptyProperty(int x, int y) const
{
    const Slot* slot = GetSlot(x, y);
    // A position without a slot counts as empty, so RecalcBoardPosion can scan the whole grid
    // without checks of its own.
    return !slot || slot->IsEmptyProperty();
}

// Shifts the anchor so that the used cells are centred, whatever empty margin surrounds them. With
// two empty columns on the left and none on the right, (0 - 2) * half moves the board left by one
// slot size; two empty rows above move it up by the same amount.
void Playboard::RecalcBoardPosion()
{
    FieldAnchor().SetActive(true);
    // The bounds start inverted so that the first used cell sets all four. If none is found, last
    // stays -1 and the margins count as zero.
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
        // A returned slot therefore holds a Normal piece, which SpawnPiggyCoin relies on when it
        // uses the element without a null check.
        if (piece && piece->GetType() == Type::Normal && slot->IsPlaceable() && slot->IsPanelItemBrust())
            candidates.push_back(slot);
    }
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(candidates.size())))];
}

void Playboard::PlayLevelMusic()
{
    auto* sound = Sound();
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!sound || !contents)
        return;
    if (const Engine::AudioClip* clip = contents->GetPlayBGMClip(m_curLevel, m_levelData.IsIntruderMode()))
        sound->PlayMusic(clip, 1);
}

void Playboard::OpenMissionBriefing()
{
    // The notice may close after the board is gone, so the callback holds a handle and does
    // nothing if it is empty.
    auto onClosed = [self = Engine::Handle<Playboard>(*this)] {
        if (Playboard* board = self.Get())
            board->SetState(PlayState::ApplyBooster);
    };
    // With no screens to show, the callback runs at once and the level still moves on to
    // ApplyBooster.
    if (!m_screens)
        onClosed();
    else if (m_levelMode == LevelData::Mode::Arcade)
        m_screens->OpenArcadeNotice(onClosed);
    else
        m_screens->OpenMissionBriefing(onClosed);
}

// The boosters chosen before the level appear in the middle of the board, spin, and fly to their cells.
Engine::Routine Playboard::ApplyBoosterImpl()
{
    std::vector<Slot*> targets = GetNormalElementSlots();
    std::vector<Type> boosters;
    if (!targets.empty()) {
        // Table order is priority: with a single free cell, a reserved line bomb takes it and the
        // later boosters are not consumed.
        const struct {
            ItemType item;
            Type piece;
        } kinds[] = {{ItemType::LineBombBootster, Type::HorLineBomb},
                     {ItemType::BombBooster, Type::Bomb},
                     {ItemType::RainbowBooster, Type::Rainbow}};
        for (const auto& [item, piece] : kinds) {
            // A booster with no cell left for it stays in the stock.
            if (boosters.size() == targets.size())
                break;
            // The reservation is tested first, so an item that was not chosen is never consumed.
            if (!Player::IsReservedBooster(item) || !Player::ConsumeItem(item, 1))
                continue;
            Type type = piece;
            if (item == ItemType::LineBombBootster)
                type = Engine::Random::Game().Value() > 0.5f ? Type::VerLineBomb : Type::HorLineBomb;
            boosters.push_back(type);
        }
    }
    if (!boosters.empty()) {
        Player::ClearReservedBoosters();
        Player::Save();
        // Shuffling once and taking the first cells gives each booster a different random target.
        ZorvFrame::GenericExt::Shuffle(targets);
        const int count = static_cast<int>(boosters.size());
        // Centres the row at a spacing of 3: one piece stands at 0, two at -1.5 and 1.5, three at
        // -3, 0 and 3.
        float x = count == 1 ? 0 : (count % 2 == 1 ? -(count - 1) * 1.5f : -count * 1.5f + 1.5f);
        std::vector<Engine::Handle<Elements::Element>> loose;
        for (size_t index = 0; index < boosters.size(); ++index) {
            Slot* target = targets[index];
            const Elements::Element* held = target->GetElement();
            Elements::Element* piece =
                target->InstantiateElement(boosters[index], held ? held->Color() : ElementColor::Random);
            // Marks the cell as busy for the whole show; the landing loop clears the mark.
            target->SetIsElementBrusting(true);
            loose.emplace_back(piece);
            if (piece) {
                AddFlying(&piece->Owner());
                piece->Owner().SetPosition(Engine::Vec3(x, 0, -11));
                piece->ResetAction();
                Tween(piece->Owner()).Scale(1.5f, 0.35f).Ease(Engine::Ease::OutBack);
                Tween(piece->Owner()).LocalRotate(piece->Owner().LocalRotation() + 360, 0.35f);
            }
            x += 3;
            PlaySfx(&ContentsSetting::m_sfxItemBoosterSpawn);
            co_await Seconds(0.1f);
        }
        // Even a single booster has 0.1 + 0.4 seconds before it flies, longer than its 0.35 second
        // entrance, so the two scale tweens do not overlap.
        co_await Seconds(static_cast<float>(count) * 0.1f + 0.3f);

        for (size_t index = 0; index < loose.size(); ++index) {
            // The piece may have gone during the waits, so the handle is checked again here and at
            // the landing.
            if (Elements::Element* piece = loose[index].Get()) {
                Tween(piece->Owner()).Scale(1, 0.75f).Ease(Engine::Ease::InOutBack);
                Tween(piece->Owner()).Move(targets[index]->Position() + Engine::Vec3(0, 0, -1), 0.5f);
            }
        }
        // Waits for the longer of the two tweens, the 0.75 second scale.
        co_await Seconds(0.75f);
        for (size_t index = 0; index < loose.size(); ++index) {
            Slot* target = targets[index];
            target->SetIsElementBrusting(false);
            target->SetIsMatchingCheck(true);
            Elements::Element* piece = loose[index].Get();
            // The slot gets a piece of its own in the loose one's colour, and the loose one is
            // then destroyed, so its colour has to be read first.
            target->ChangeElement(boosters[index], piece ? piece->Color() : ElementColor::Random, true);
            if (piece) {
                RemoveFlying(&piece->Owner());
                piece->Destroy();
            }
        }
    }

    if (Player::IsReservedExtraMoves()) {
        Player::SetIsReservedExtraMoves(false);
        if (MissionManager* missions = Missions()) {
            // The move to Guide is left to this callback, hence the early return; without a
            // mission manager the state is set directly below.
            missions->AddMoves(3, [self = Engine::Handle<Playboard>(*this)] {
                if (Playboard* board = self.Get())
                    board->SetState(PlayState::Guide);
            });
            co_return;
        }
    }
    SetState(PlayState::Guide);
}

bool Playboard::IsSpawnablePiggyCoin() const
{
    if (m_levelData.IsIntruderMode() || m_levelMode == LevelData::Mode::Arcade || !Player::IsUsablePiggyBank())
        return false;
    return LocalSeconds() - m_latestPiggyCoinSpawn >= PIGGY_COIN_INTERVAL;
}

bool Playboard::SpawnPiggyCoin()
{
    Slot* slot = GetRandomNormalElementSlot(false);
    // With no suitable piece the time is not stamped, so the next level can try again without
    // waiting.
    if (!slot)
        return false;
    slot->GetElement()->AttachCoin();
    m_latestPiggyCoinSpawn = LocalSeconds();
    return true;
}

void Playboard::CollectPiggyCoin(Elements::Element* element)
{
    if (!element)
        return;
    // The piece goes back to its pool at once; the flights need only where it was.
    const Engine::Vec3 from = element->Owner().Position();
    // Three coins leave 0.15 seconds apart, and each adds its own share to the savings when it
    // lands.
    for (const float delay : {0.0f, 0.15f, 0.3f})
        StartRoutine(CoinFlight(from, delay));
    StartRoutine(PiggyCoinSaved());
}

Engine::Routine Playboard::PiggyCoinSaved()
{
    // The last coin pays in after 0.3 + 0.35 + 1.25 = 1.9 seconds, so saving at 2 seconds takes in
    // all three. Lengthening the flight means lengthening this wait.
    co_await Seconds(2);
    // Stamped again, so the interval counts from the collection and not from the spawn.
    m_latestPiggyCoinSpawn = LocalSeconds();
    Player::Save();
}

Engine::Routine Playboard::CoinFlight(Engine::Vec3 from, float delay)
{
    co_await Seconds(delay);
    const ContentsSetting* contents = ContentsSetting::Instance();
    const Engine::Template* prefab =
        contents && contents->m_fxCoinFlyingPrefab.Get() ? contents->m_fxCoinFlyingPrefab.Get() : &CoinFlightTemplate();
    Engine::Handle<Engine::Object> coin =
        ObjectPoolManager::InstantiateWithPool(prefab, from + Engine::Vec3(0, 0, -10));
    AddFlying(coin.Get());
    if (Engine::Object* object = coin.Get()) {
        object->SetLocalScale(0);
        Tween(*object).Scale(1.5f, 0.35f).Ease(Engine::Ease::OutBack);
    }
    co_await Seconds(0.35f);

    PlaySfx(&ContentsSetting::m_sfxUIItemFlying);
    Engine::Handle<Engine::Object> icon = GetPiggyBankPositionInHud ? GetPiggyBankPositionInHud() : nullptr;
    if (Engine::Object* object = coin.Get()) {
        // Without an icon in the HUD the coin simply flies 12 units up.
        const Engine::Vec3 to = icon ? icon->Position() : object->Position() + Engine::Vec3(0, 12, 0);
        Tween(*object).Move(to, 1.25f).Ease(Engine::Ease::InBack);
        Tween(*object).Scale(1, 1.25f).Ease(Engine::Ease::OutBack);
    }
    co_await Seconds(1.25f);

    // Taken off the list before it returns to the pool; otherwise a later Clear could give the
    // same object back twice.
    RemoveFlying(coin.Get());
    ObjectPoolManager::DestroyWithPool(coin.Get());
    PlaySfx(&ContentsSetting::m_sfxUICoinCollect);
    if (Engine::Object* object = icon.Get()) {
        // The coin before this one may have landed 0.15 seconds ago, with its 0.3 second jump
        // still running. Finishing that jump first lets the new one start from the resting
        // position, so the icon does not drift.
        Engine::Tweens::Complete(*object);
        Tween(*object).LocalJump(object->LocalPosition(), 10, 1, 0.3f);
    }
    const int earned = contents ? contents->m_piggyEarnedInPlay : 0;
    // Each coin pays a random 80 to 100 percent of the set amount, with the fraction cut off: 10
    // at a factor of 0.87 gives 8. Without content settings the amount is 0.
    Player::PiggySavings(static_cast<int>(Engine::Random::Game().Range(0.8f, 1.0f) * static_cast<float>(earned)));
    EventMessenger::Broadcast(Message::UpdateAssets);
}

void Playboard::ClearPiggyCoins()
{
    for (Slot* slot : m_slotList) {
        if (Elements::Element* piece = slot->GetElement())
            piece->ResetCoin();
    }
}

} // namespace ZorvKel3
