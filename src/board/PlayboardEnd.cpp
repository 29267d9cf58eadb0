// The level's end: the clear with its banner and confetti, party time, bonus time that turns the moves left into
// specials, the specials left on the board going off, the continue offer and the failure.

#include "board/BoardScreens.h"
#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "engine/assets/Template.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/codecs/GenericExt.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/sound/SoundManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/effects/Projectile.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/TimeBomb.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::Tween;
using Slots::Slot;

namespace {

// Gives null when there is no valid instance, so the callers here test the result and fall back:
// the continue offer, for one, then takes the reason to be Limit_Move.
MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

// Null without a valid instance, so the music calls below are skipped instead of failing.
ZorvFrame::Sound::SoundManager* Sound()
{
    using ZorvFrame::Sound::SoundManager;
    return SoundManager::IsValidInstance() ? SoundManager::Instance() : nullptr;
}

// A bonus shot arrives this long after it is fired, as the projectiles fly.
constexpr float BONUS_SHOT_FLIGHT = 1.0f;

// Confetti picks from these by scrap number modulo the array's size, so colours can be added or
// removed without touching the loop.
constexpr std::array<Engine::Color, 6> CONFETTI_COLOURS = {
    Engine::Color{0.96f, 0.33f, 0.36f, 1}, Engine::Color{1.0f, 0.84f, 0.29f, 1}, Engine::Color{0.45f, 0.8f, 0.36f, 1},
    Engine::Color{0.36f, 0.62f, 0.95f, 1}, Engine::Color{0.72f, 0.47f, 0.9f, 1}, Engine::Color{1.0f, 0.6f, 0.25f, 1},
};

// One scrap of the confetti and the bonus shot's spark, drawn above the board.
const Engine::Template& SparkTemplate()
{
    // Built on the first call and kept, so Confetti and BonusShot hand the pool the same template
    // object each time.
    static const Engine::CodeTemplate spark("fx/BoardSpark", [](Engine::Object& root) {
        auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(300);
        renderer.SetSprite(Engine::Sprites::Find("fx/sparkle_star"));
    });
    return spark;
}

// Takes a non-null slot: the pointer is used unchecked. Both conditions must hold before the
// end-of-level searches below count a cell's piece.
bool IsFreeCell(const Slot* slot)
{
    return slot->IsPlaceable() && slot->IsPanelItemBrust();
}

} // namespace

// Keeps the order of m_slotList, so a caller that wants a random spread must shuffle the result
// itself, as BonusTimeRoutine does.
std::vector<Slot*> Playboard::GetNormalElementSlots() const
{
    std::vector<Slot*> slots;
    for (Slot* slot : m_slotList) {
        const Elements::Element* piece = slot->GetElement();
        if (piece && IsFreeCell(slot) &&
            (piece->GetType() == Type::Normal || piece->GetType() == Type::Obscured ||
             piece->GetType() == Type::Changeable))
            slots.push_back(slot);
    }
    return slots;
}

// Cells already marked as bursting are left out, so a rainbow whose turn is taken care of
// elsewhere is not collected twice.
std::vector<Slot*> Playboard::GetRaninbowElementSlots() const
{
    std::vector<Slot*> slots;
    for (Slot* slot : m_slotList) {
        const Elements::Element* piece = slot->GetElement();
        if (piece && IsFreeCell(slot) && piece->GetType() == Type::Rainbow && !slot->IsElementBrusting())
            slots.push_back(slot);
    }
    return slots;
}

// Same filter as for the rainbows, but by IsBomb. BurstBombsRoutine calls it only after the
// rainbow pass, so it sees the board as those bursts left it.
std::vector<Slot*> Playboard::GetBombElementSlots() const
{
    std::vector<Slot*> slots;
    for (Slot* slot : m_slotList) {
        const Elements::Element* piece = slot->GetElement();
        if (piece && IsFreeCell(slot) && piece->IsBomb() && !slot->IsElementBrusting())
            slots.push_back(slot);
    }
    return slots;
}

// Confetti over the board: a burst of coloured scraps that fly out, spin and fall away.
void Playboard::Confetti(Engine::Vec3 at, float scale)
{
    // A prefab named in the content settings replaces the drawn scraps altogether. The loop below
    // runs only without settings or without that prefab.
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (contents && contents->m_fxLevelClearConfettiPrefab.Get()) {
        ObjectPoolManager::InstantiateVfx(contents->m_fxLevelClearConfettiPrefab.Get(), at, scale);
        return;
    }
    // Drawn from the effects' generator, which leaves the game's own to the game.
    static constexpr std::array<const char*, 3> SCRAPS = {"fx/sparkle_star", "fx/seed", "fx/drop"};
    Engine::Random& random = Engine::Random::Particles();
    for (int index = 0; index < 18; ++index) {
        Engine::Object* scrap = ObjectPoolManager::InstantiateWithPool(&SparkTemplate(), at + Engine::Vec3(0, 0, -20));
        // A scrap the pool cannot supply is dropped and the rest of the burst goes on.
        if (!scrap)
            continue;
        auto* renderer = scrap->GetComponent<Engine::SpriteRenderer>();
        // With 18 scraps, 3 sprites and 6 colours, each sprite is used 6 times and each colour 3
        // times. Since 6 is a multiple of 3, a colour keeps the same sprite: scraps 1, 7 and 13
        // are alike.
        renderer->SetSprite(Engine::Sprites::Find(SCRAPS[static_cast<size_t>(index) % SCRAPS.size()]));
        renderer->SetColor(CONFETTI_COLOURS[static_cast<size_t>(index) % CONFETTI_COLOURS.size()]);
        scrap->SetLocalScale(0.25f * scale);
        scrap->SetLocalRotation(random.Range(0.0f, 360.0f));
        // A full turn in radians, as std::cos and std::sin need, while the rotations here are
        // given in degrees.
        const float angle = random.Range(0.0f, 6.2832f);
        const float reach = random.Range(0.4f, 0.9f) * scale;
        // The flight grows with the burst's scale: at scale 5 a scrap lands between 2 and 4.5
        // units from the centre.
        const Engine::Vec3 to = scrap->Position() + Engine::Vec3(std::cos(angle) * reach, std::sin(angle) * reach, 0);
        Tween(*scrap).Move(to, 0.6f).Ease(Engine::Ease::OutCubic);
        // The delay equals the length of the outward move, so the two never steer the height at
        // once. The fall ends at 0.6 + 0.7 = 1.3 s, together with the spin and the fade (0.9 +
        // 0.4).
        Tween(*scrap).MoveY(to.y - 0.5f * scale, 0.7f).Delay(0.6f).Ease(Engine::Ease::InQuad);
        Tween(*scrap).LocalRotate(random.Range(-540.0f, 540.0f), 1.3f);
        Tween(*renderer).Fade(0, 0.4f).Delay(0.9f);
        Engine::Handle<Engine::Object> handle(scrap);
        // Lasts as long as the longest of the scrap's other tweens, so its completion can return
        // the scrap to the pool. The handle is captured instead of the pointer, as the scrap may
        // be gone by then.
        Tween(*scrap).Scale(0.12f * scale, 1.3f).OnComplete([handle] {
            ObjectPoolManager::DestroyWithPool(handle.Get());
        });
    }
}

// The banner and the confetti; then the music comes back faster.
Engine::Routine Playboard::LevelClearRoutine()
{
    // The screens are optional: without them the routine keeps the same sounds, waits and state
    // change, just without a banner.
    if (m_screens)
        m_screens->OpenLevelClear();
    // Paired with the MuteMusic(false) further down; leaving the routine between the two would
    // leave the music muted.
    if (auto* sound = Sound())
        sound->MuteMusic(true);
    PlaySfx(&ContentsSetting::m_sfxUILevelClear);
    co_await Seconds(0.4f);

    PlaySfx(&ContentsSetting::m_voiceLevelClear);
    static constexpr std::array<Engine::Vec3, 5> CONFETTI = {Engine::Vec3(-5, 5, 0), Engine::Vec3(0, 7, 0),
                                                             Engine::Vec3(5, 5, 0), Engine::Vec3(-3, 3, 0),
                                                             Engine::Vec3(3, 3, 0)};
    for (const Engine::Vec3& at : CONFETTI) {
        Confetti(at, 5);
        co_await Seconds(0.1f);
        PlaySfx(&ContentsSetting::m_sfxUILevelClearFirework);
    }
    // By the end of this wait 0.4 + 5 × 0.1 + 1 = 1.9 s have passed since the banner opened. Bonus
    // time follows one second later.
    co_await Seconds(1);

    if (auto* sound = Sound())
        sound->MuteMusic(false);
    // Party time is started before MissionCompleted goes out, so the message is sent with it
    // already under way.
    StartPartyTime();
    EventMessenger::Broadcast(Message::MissionCompleted);
    co_await Seconds(0.5f);

    if (m_screens)
        m_screens->CloseLevelClear();
    co_await Seconds(0.5f);
    SetState(PlayState::BonusTime);
}

// Each move left flies from the moves counter onto a plain piece and turns it into a special.
Engine::Routine Playboard::BonusTimeRoutine()
{
    // With no moves left there is nothing to hand out, and the board goes straight on to the
    // specials already lying on it.
    m_isBonusTime = m_moves > 0;
    if (!m_isBonusTime) {
        SetState(PlayState::BurstBombs);
        co_return;
    }
    // Lets a combo notice that is still showing have its time before the shots start.
    if (m_isVisibleComboNoti)
        co_await Seconds(0.8f);
    // The list is taken once and used up from the back, so no cell gets two shots. If there are
    // more moves than plain pieces, the loop ends with the list and the remaining moves stay in
    // m_moves.
    std::vector<Slot*> candidates = GetNormalElementSlots();
    ZorvFrame::GenericExt::Shuffle(candidates);
    float elapsed = 0;
    MissionManager* missions = Missions();
    // The position comes from a callback that may be unset, so both the manager and the callback
    // are tested before the call.
    const bool hasCounter = missions && missions->GetMovesPositionInHud;
    const Engine::Vec3 counter = hasCounter ? missions->GetMovesPositionInHud() : Engine::Vec3(0);
    while (m_moves > 0 && !candidates.empty()) {
        Slot* target = candidates.back();
        candidates.pop_back();
        // Counted down before the message, so that whoever answers UpdateMoves by reading the
        // counter finds the new value.
        --m_moves;
        EventMessenger::Broadcast(Message::UpdateMoves);
        PlaySfx(&ContentsSetting::m_sfxBoardBonusSpawn);
        // Without a counter to start from, the shot drops in from 12 units above its own target.
        const Engine::Vec3 from = hasCounter ? counter : target->Position() + Engine::Vec3(0, 12, 0);
        FireBonusShot(from, target);
        elapsed += BONUS_FIRE_INTERVAL;
        co_await Seconds(BONUS_FIRE_INTERVAL);
    }
    // Tops the firing time up to 1.5 s: firing that took 0.6 s waits 0.9 s more, and firing of 1.5
    // s or longer adds no wait here. With no candidates at all the full 1.5 s pass.
    if (elapsed < 1.5f)
        co_await Seconds(1.5f - elapsed);
    // The next state collects specials by the type of the piece in the cell, so pieces still
    // changing have to finish first or they would be missed.
    co_await Engine::While([] { return Slot::IsElementChanging(); });
    co_await Seconds(0.5f);
    SetState(PlayState::BurstBombs);
}

// The shot of one bonus move: it arcs from the moves counter to the cell, and the cell's piece becomes a special.
void Playboard::FireBonusShot(Engine::Vec3 from, Slot* target)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    // The prefab is null without settings or without a configured shot, and the pool may also
    // yield nothing. All three cases end in the drawn spark below.
    const Engine::Template* prefab = contents ? contents->m_fxBonusProjectilePrefab.Get() : nullptr;
    auto* projectile = prefab ? ObjectPoolManager::InstantiateWithPool<Effects::Projectile>(prefab) : nullptr;
    if (!projectile) {
        StartRoutine(BonusShot(from, Engine::Handle<Slot>(target)));
        return;
    }
    // The projectile reports its arrival through a callback. It holds a handle to the board,
    // because the board may be gone while the shot is still in the air.
    projectile->Fire(
        from, target,
        [self = Engine::Handle<Playboard>(*this)](Slot* slot) {
            if (Playboard* board = self.Get())
                board->OnBonusShotHit(slot);
        },
        false);
}

// A board whose content settings name no shot draws its own spark along the same kind of arc.
Engine::Routine Playboard::BonusShot(Engine::Vec3 from, Engine::Handle<Slot> target)
{
    // The target comes in as a handle and is asked again after the wait, since a plain pointer
    // could dangle across the suspension.
    Engine::Handle<Engine::Object> shot =
        ObjectPoolManager::InstantiateWithPool(&SparkTemplate(), from + Engine::Vec3(0, 0, -10));
    // The spark is listed as flying for the length of its trip, and taken off the list before it
    // goes back to the pool, where it may be handed out for another use.
    AddFlying(shot.Get());
    if (Engine::Object* object = shot.Get(); object && target) {
        const Engine::Vec3 to = target->Position() + Engine::Vec3(0, 0, -15);
        object->SetLocalScale(0.6f);
        // The arc comes from giving each axis its own timing: sideways takes 0.8 s with a soft
        // start and end, while the height takes the full second and InBack first pulls away from
        // the goal.
        Tween(*object).MoveX(to.x, BONUS_SHOT_FLIGHT * 0.8f).Ease(Engine::Ease::InOutSine);
        Tween(*object).MoveY(to.y, BONUS_SHOT_FLIGHT).Ease(Engine::Ease::InBack);
        Tween(*object).LocalRotate(720, BONUS_SHOT_FLIGHT);
    }
    // Has to match the length of the tweens above, so that the piece changes when the spark
    // arrives.
    co_await Seconds(BONUS_SHOT_FLIGHT);
    RemoveFlying(shot.Get());
    ObjectPoolManager::DestroyWithPool(shot.Get());
    if (Slot* slot = target.Get())
        OnBonusShotHit(slot);
}

// Both kinds of shot end here, the pooled projectile through its callback and the drawn spark from
// its routine.
void Playboard::OnBonusShotHit(Slot* slot)
{
    if (!slot)
        return;
    Type type = Type::Bomb;
    // Odd levels give line bombs and even ones plain bombs: level 7 has remainder 1 and gets a
    // line bomb, level 8 gets a Bomb. The line's direction is drawn from the game's generator, not
    // the effects' one, as it changes the board.
    if (m_curLevel % 2 == 1) {
        type = Engine::Random::Game().Range(0, 2) == 0 ? Type::VerLineBomb : Type::HorLineBomb;
        PlaySfx(&ContentsSetting::m_sfxCombineLineBomb);
    } else {
        PlaySfx(&ContentsSetting::m_sfxCombineBomb);
    }
    // The score is given only if the change yields a piece, and it is shown in the new piece's
    // colour, not that of the replaced one.
    if (Elements::Element* piece = slot->ChangeElement(type, SpawnManager::GetRandomColor(), true))
        AddScore(m_bonusTimeScore, slot, piece->GetScoreColor());
}

// The specials left on the board go off, rainbows first, one every 0.05 s.
Engine::Routine Playboard::BurstBombsRoutine()
{
    if (m_isVisibleComboNoti)
        co_await Seconds(0.5f);
    int count = 0;
    for (const bool rainbows : {true, false}) {
        // Collected anew in each pass, so bombs already set off by the rainbows are no longer in
        // the second list.
        std::vector<Slot*> slots = rainbows ? GetRaninbowElementSlots() : GetBombElementSlots();
        // Marked first, so that no other blast takes them before their turn.
        for (Slot* slot : slots)
            slot->SetIsElementBrusting(true);
        for (Slot* slot : slots) {
            // The mark has to come off just before the cell's own burst, because it is what keeps
            // blasts away from the cell. The cells later in the list stay marked during the wait.
            slot->SetIsElementBrusting(false);
            slot->Burst(true, 0);
            ++count;
            co_await Seconds(BONUS_BURST_INTERVAL);
        }
    }
    // Counts the bursts of both passes. If there were none, no blast has to play out and the level
    // can go on to MissionClear at once.
    SetState(count > 0 ? PlayState::Bursting : PlayState::MissionClear);
}

// Leaves the rest of the bonus show out. The score is finalized before LevelClear is broadcast, so
// that listeners do not read an unfinished one.
void Playboard::SkipBonusTime()
{
    m_isSkip = true;
    if (auto* sound = Sound())
        sound->StopMusic(0.5f);
    FinalizeScore();
    ResetPartyTime();
    EventMessenger::Broadcast(Message::LevelClear);
}

// The offer after a lost level: its kind grows with each offer of the level.
Engine::Routine Playboard::ContinueOfferRoutine()
{
    co_await Seconds(0.5f);
    MissionManager* missions = Missions();
    // Without a manager the loss counts as running out of moves, so the offer is one of the moves
    // kinds.
    const FailReason reason = missions ? missions->FailReason() : FailReason::Limit_Move;
    // A board lost because no reshuffle gave it a move gets no offer and goes straight to
    // LevelFailed.
    if (reason == FailReason::ShufflingOver) {
        m_isAskContinue = false;
        SetState(PlayState::LevelFailed);
        co_return;
    }
    ContinueType type = ContinueType::Moves;
    if (reason == FailReason::Limit_Move) {
        // The first offer is Moves, the second one kind further, the third and later ones two
        // further: with m_countine at 5, min(5, 2) still gives 2. This needs the three kinds of
        // each family to stand side by side in ContinueType.
        type = static_cast<ContinueType>(static_cast<int>(ContinueType::Moves) + std::min(m_countine, 2));
    } else {
        PlaySfx(&ContentsSetting::m_sfxElementTimbombTimeout);
        type = static_cast<ContinueType>(static_cast<int>(ContinueType::Times) + std::min(m_countine, 2));
    }
    m_isAskContinue = true;
    // Raised after the kind was chosen but before it is passed on, so the first offer goes out
    // with kind Moves or Times and the number 1.
    ++m_countine;
    // With no screen there is nobody to answer, so the offer counts as refused.
    if (!m_screens) {
        OnGiveUp();
        co_return;
    }
    // The answer may come after this board has gone.
    const Engine::Handle<Playboard> self(*this);
    m_screens->OfferContinue(
        m_levelMode, m_curLevel, type, m_countine,
        [self](ContinueType taken, int amount) {
            if (Playboard* board = self.Get())
                board->OnContinue(taken, amount);
        },
        [self] {
            if (Playboard* board = self.Get())
                board->OnGiveUp();
        });
}

// An answer that comes after the board has left MissionFailed is ignored. With a manager the
// continue goes through ContinueBonus together with the amount; without one the board continues
// directly and the amount is not used.
void Playboard::OnContinue(ContinueType continueType, int amount)
{
    if (m_curPlayState != PlayState::MissionFailed)
        return;
    if (MissionManager* missions = Missions())
        missions->ContinueBonus(continueType, amount);
    else
        Continue(continueType);
}

// Checks the state like OnContinue, so a late refusal cannot fail a board that has already gone
// on.
void Playboard::OnGiveUp()
{
    if (m_curPlayState == PlayState::MissionFailed)
        SetState(PlayState::LevelFailed);
}

// Returns while the continue is still running: the boosters take time to appear, and the state
// changes only at the routine's end.
void Playboard::Continue(ContinueType continueType)
{
    StartRoutine(ContinueImpl(continueType));
}

Engine::Routine Playboard::ContinueImpl(ContinueType continueType)
{
    const int kind = static_cast<int>(continueType);
    // The moves kinds pass 5 as a minimum, the times kinds pass 0, which ResetTimeBombCounter
    // takes as a request to add time. The comparison needs the moves kinds to come before the
    // times kinds in the enum.
    ResetTimeBombCounter(kind <= static_cast<int>(ContinueType::MovesItem2) ? 5 : 0);
    const bool bomb = continueType == ContinueType::MovesItem1 || continueType == ContinueType::MovesItem2 ||
                      continueType == ContinueType::TimesItem1 || continueType == ContinueType::TimesItem2;
    const bool rainbow = continueType == ContinueType::MovesItem2 || continueType == ContinueType::TimesItem2;
    if (bomb) {
        // If no plain cell is found, the booster is left out and the continue goes on without it.
        if (Slot* slot = GetRandomNormalElementSlot(false)) {
            // The bomb takes the colour of the piece it replaces, read before that piece is
            // changed.
            const Elements::Element* piece = slot->GetElement();
            co_await SpawnBonusBoosterElement(slot, Type::Bomb, piece ? piece->Color() : ElementColor::Random);
        }
    }
    if (rainbow) {
        // Chosen only after the bomb's routine has finished, so the pick is made on a board where
        // the bomb already lies in its cell.
        if (Slot* slot = GetRandomNormalElementSlot(false))
            co_await SpawnBonusBoosterElement(slot, Type::Rainbow, ElementColor::None);
    }
    // A continue onto a board without a move would sell a dead board.
    SetState(IsMatchable() ? PlayState::Ready : PlayState::Shuffling);
}

// A continue gives the time bombs on the board more time: a moves continue at least `minValue` turns, a times
// continue five more each.
// A continue gives the time bombs on the board more time: a moves continue at least `minValue` turns each, a times
// continue five more each.
void Playboard::ResetTimeBombCounter(int minValue)
{
    for (Slot* slot : m_slotList) {
        // The cast drops empty cells and other pieces; the typeid test then also drops classes
        // derived from TimeBomb, whose counters stay as they are.
        auto* bomb = dynamic_cast<Elements::TimeBomb*>(slot->GetElement());
        if (!bomb || typeid(*bomb) != typeid(Elements::TimeBomb))
            continue;
        // With minValue 5, a bomb at 2 is raised to 5 and one at 8 stays. With 0, the same bombs
        // go to 7 and 13.
        if (minValue <= 0)
            bomb->SetTime(bomb->Time() + 5);
        else if (bomb->Time() < minValue)
            bomb->SetTime(minValue);
    }
}

// Shows a loose copy that pops up, shrinks and flies to the cell in one second. The cell's real
// piece is made by ChangeElement on arrival, and the copy is then destroyed.
Engine::Routine Playboard::SpawnBonusBoosterElement(Slot* slot, Type type, ElementColor color)
{
    // The cell and the copy are held by handles and asked again after each wait, since either may
    // be gone by then.
    const Engine::Handle<Slot> target(slot);
    Engine::Handle<Elements::Element> loose = slot->InstantiateElement(type, color);
    // Stays set for the whole flight and is cleared once the new piece is in place, so searches
    // that skip bursting cells pass over this one meanwhile.
    slot->SetIsElementBrusting(true);
    PlaySfx(&ContentsSetting::m_sfxItemBoosterSpawn);
    if (Elements::Element* piece = loose.Get()) {
        AddFlying(&piece->Owner());
        piece->Owner().SetPosition(Engine::Vec3(0, 0, -1));
        piece->ResetAction();
        Tween(piece->Owner()).Scale(2, 0.25f).Ease(Engine::Ease::OutBack);
    }
    co_await Seconds(0.25f);

    if (Elements::Element* piece = loose.Get())
        Tween(piece->Owner()).Scale(1, 0.25f).Ease(Engine::Ease::InOutBack);
    co_await Seconds(0.25f);

    if (Elements::Element* piece = loose.Get(); piece && target)
        Tween(piece->Owner()).Move(target->Position() + Engine::Vec3(0, 0, -1), 0.5f);
    co_await Seconds(0.5f);

    if (Slot* cell = target.Get()) {
        cell->ChangeElement(type, color, true);
        cell->SetIsElementBrusting(false);
        cell->SetIsMatchingCheck(true);
    }
    if (Elements::Element* piece = loose.Get()) {
        // Off the flying list before it is destroyed, so the list keeps no entry for a dead
        // object.
        RemoveFlying(&piece->Owner());
        piece->Destroy();
    }
}

Engine::Routine Playboard::LevelFailedRoutine()
{
    MissionManager* missions = Missions();
    // Only a loss by a time bomb gets the explosion, which holds the message back for 1.5 + 1 =
    // 2.5 s. Other losses send LevelFailed at once.
    if (missions && missions->IsTimeBombExploded()) {
        missions->DoTimebombExplosion();
        co_await Seconds(1.5f);
        Shake(0.1f);
        co_await Seconds(1);
    }
    EventMessenger::Broadcast(Message::LevelFailed);
}

} // namespace ZorvKel3
