// The 33 states of a turn: what each does on entry, what it waits for each frame, and where it goes next.

#include "board/BoardScreens.h"
#include "board/ButterflyManager.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "engine/scene/Time.h"
#include "framework/sound/SoundManager.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/TurnPhaseElements.h"
#include "pieces/slots/IndicationSign.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"
#include "pieces/slots/TurnPhaseProperties.h"
#include "services/SystemConfigure.h"

namespace ZorvKel3 {

using Slots::SlotManager;

namespace {

// The content settings' own defaults, for a board that runs without them.
constexpr float DEFAULT_DROP_DIR_DISPLAY_TIME = 8;

// Null when there is no mission manager, so callers test it. OnUpdateMission then takes the
// missions as neither completed nor out of moves.
MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

// The wait before the drop-direction arrows play, from the content settings.
float DropDirDisplayTime()
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? contents->m_dropDirDisplayTime : DEFAULT_DROP_DIR_DISPLAY_TIME;
}

} // namespace

// The registration order is the one that the states have always had; it is not their numbering.
void Playboard::RegisterStates()
{
    using S = PlayState;
    // Binds a member function to this board so that it can be stored as a state callback. The
    // callbacks hold a plain this pointer and must not be called after the board is gone.
    auto update = [this](bool (Playboard::*handler)(double)) {
        return [this, handler](double elapsed) { return (this->*handler)(elapsed); };
    };
    auto action = [this](void (Playboard::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    const Action none;
    // States given still or nothing have no update handler that moves them on. Their exit comes
    // from elsewhere, for instance from a coroutine started on entry.
    const onUpdateState still;
    const onUpdateState nothing = [](double) { return true; };

    // A turn goes from Ready to Switching, then loops through Matching, Bursting, ApplyChange,
    // Explosion and Drop until no match is left. After that come BurstButterfly, Moving,
    // Changeable, ColorChanger, Jumping, SpawnJumper, TimeBomb, Breeding, Mission and Cheering.
    // Several of these later states go back to Drop when pieces can fall, so a state may be
    // entered more than once in a turn.
    RegisterState(S::Prepare, nothing, action(&Playboard::OnEnterPrepare), none);
    RegisterState(S::Briefing, update(&Playboard::OnUpdateBriefing), action(&Playboard::OnEnterBriefing), none);
    RegisterState(S::ApplyBooster, nothing, action(&Playboard::OnEnterApplyBooster), none);
    RegisterState(S::Guide, update(&Playboard::OnUpdateGuide), action(&Playboard::OnEnterGuide), [] {});
    RegisterState(S::Ready, update(&Playboard::OnUpdateReady), action(&Playboard::OnEnterReady), none);
    RegisterState(S::Shuffling, still, action(&Playboard::OnEnterShuffling), none);
    RegisterState(S::Switching, update(&Playboard::OnUpdateSwitching), action(&Playboard::OnEnterSwitching),
                  action(&Playboard::OnLeaveSwitching));
    RegisterState(S::Slimer, still, action(&Playboard::OnEnterSlimer), action(&Playboard::OnLeaveSlimer));
    RegisterState(S::Matching, update(&Playboard::OnUpdateMatching), action(&Playboard::OnEnterMatching), none);
    RegisterState(S::Combine, update(&Playboard::OnUpdateCombine), none, none);
    RegisterState(S::Bursting, update(&Playboard::OnUpdateBursting), action(&Playboard::OnEnterBursting),
                  action(&Playboard::OnLeaveBursting));
    RegisterState(S::Explosion, update(&Playboard::OnUpdateExplosion), action(&Playboard::OnEnterExplosion), none);
    RegisterState(S::ApplyChange, update(&Playboard::OnUpdateApplyChange), action(&Playboard::OnEnterApplyChange),
                  none);
    RegisterState(
        S::Drop, update(&Playboard::OnUpdateDrop), [] {}, none);
    RegisterState(S::BurstButterfly, update(&Playboard::OnUpdateButterfly), action(&Playboard::OnEnterButterfly), none);
    RegisterState(
        S::Collect, update(&Playboard::OnUpdateCollect), [] {}, none);
    RegisterState(S::Changeable, update(&Playboard::OnUpdateChangeable), action(&Playboard::OnEnterChangeable), none);
    RegisterState(S::ColorChanger, update(&Playboard::OnUpdateColorChanger), action(&Playboard::OnEnterColorChanger),
                  none);
    RegisterState(S::Jumping, update(&Playboard::OnUpdateJumping), action(&Playboard::OnEnterJumping), none);
    RegisterState(S::SpawnJumper, update(&Playboard::OnUpdateSpawnJumper), action(&Playboard::OnEnterSpawnJumper),
                  none);
    RegisterState(S::Moving, update(&Playboard::OnUpdateMoving), action(&Playboard::OnEnterMoving), none);
    RegisterState(S::Breeding, update(&Playboard::OnUpdateBreeding), action(&Playboard::OnEnterBreeding), none);
    RegisterState(S::TimeBomb, update(&Playboard::OnUpdateTimeBomb), action(&Playboard::OnEnterTimeBomb), none);
    RegisterState(S::Mission, update(&Playboard::OnUpdateMission), action(&Playboard::OnEnterMission), none);
    RegisterState(S::Cheering, update(&Playboard::OnUpdateCheering), action(&Playboard::OnEnterCheering), none);
    RegisterState(S::Intruder, still, action(&Playboard::OnEnterIntruder), none);
    RegisterState(S::Clear, nothing, action(&Playboard::OnEnterClear), none);
    RegisterState(S::BurstBombs, nothing, action(&Playboard::OnEnterBurstBombs), [] {});
    RegisterState(S::BonusTime, update(&Playboard::OnUpdateBonusTime), action(&Playboard::OnEnterBonusTime), [] {});
    RegisterState(S::MissionClear, update(&Playboard::OnUpdateMissionClear), action(&Playboard::OnEnterMissionClear),
                  none);
    RegisterState(S::MissionFailed, nothing, action(&Playboard::OnEnterMissionFailed), none);
    RegisterState(S::LevelClear, still, action(&Playboard::OnEnterLevelClear), none);
    RegisterState(S::LevelFailed, still, action(&Playboard::OnEnterLevelFailed), none);
}

void Playboard::OnEnterPrepare()
{
    m_isBonusTime = false;
    m_isSkip = false;
    ResetPartyTime();
}

void Playboard::OnEnterBriefing()
{
    m_isOpenedMissionBriefing = false;
    PlayLevelMusic();
}

bool Playboard::OnUpdateBriefing(double elapsedTime)
{
    // The flag lets the briefing open once, on the first frame at or after 0.25 seconds; later
    // frames in this state do nothing.
    if (elapsedTime >= 0.25 && !m_isOpenedMissionBriefing) {
        m_isOpenedMissionBriefing = true;
        OpenMissionBriefing();
    }
    return true;
}

void Playboard::OnEnterApplyBooster()
{
    StartRoutine(ApplyBoosterImpl());
}

void Playboard::OnEnterGuide()
{
    EventMessenger::Broadcast(Message::OpenPlayGuide);
    if (m_intruder)
        m_intruder->Appear();
}

bool Playboard::OnUpdateGuide(double /*elapsedTime*/)
{
    // Checked each frame, so a level without a guide moves on at the first update.
    if (!m_hasGuide)
        SetState(PlayState::Ready);
    return true;
}

void Playboard::OnEnterReady()
{
    // Per-turn state is cleared here, before the player can touch the board.
    Engine::Time::SetTimeScale(1);
    m_combo = 0;
    ResetStateChecker();
    m_specialBursting = 0;
    m_rainbowBursting = 0;
    ResetSlotStatus();
    Slots::Explosion::ResetExplosions();
    ButterflyManager::InitTargets(*this);
    // The burst count and the paid units are reset together, because OnUpdateMission subtracts one
    // from the other. With 4 units still marked as paid, a new turn of 6 bursts would give 6 - 3 -
    // 4 = -1 and earn nothing.
    Elements::Element::ResetBurstCount();
    m_arcadeUnitsPaid = 0;
    EventMessenger::Broadcast(Message::InactivateGuide);
}

bool Playboard::OnUpdateReady(double elapsedTime)
{
    if (elapsedTime >= 0.3)
        SetState(PlayState::Switching);
    return true;
}

void Playboard::OnEnterShuffling()
{
    StartRoutine(ShufflingRoutine());
}

void Playboard::OnEnterSwitching()
{
    // Opens the board to touches; OnLeaveSwitching closes it again.
    m_isSwitchable = true;
    if (!IsActivatedSwitchingIndicators())
        m_dropDirDisplayTime = DropDirDisplayTime();
    // A tutorial step takes precedence: while one is shown, neither the hint countdown is
    // restarted nor a notice about moves given.
    if (!ActivateTutorial()) {
        ResetHintTime();
        if (m_levelMode != LevelData::Mode::Arcade) {
            // The warning comes at exactly 5 moves left. At other counts ShowMovesGuide decides
            // for itself whether its notice is due, and arcade levels get neither.
            if (m_moves == 5)
                EventMessenger::Broadcast(Message::MovesWarning);
            else
                ShowMovesGuide();
        }
    }
    EventMessenger::Broadcast(Message::BeginSwitching);
}

// The idle timers: the hint after a pause, and on boards whose pieces come from elsewhere than above, the arrows.
bool Playboard::OnUpdateSwitching(double /*elapsedTime*/)
{
    // Auto play skips the player's move and goes straight to Clear, before the timers are touched.
    if (ZorvFrame::SystemConfigure::IsValidInstance() && ZorvFrame::SystemConfigure::Instance()->IsAutoPlay()) {
        SetState(PlayState::Clear);
        return true;
    }
    const float delta = Engine::Time::DeltaTime();
    // The test for a positive time makes the hint fire once per countdown: 0.01 less a frame of
    // 0.016 gives -0.006, the hint shows, and later frames skip this block until ResetHintTime
    // sets the time again.
    if (!IsActivatedSwitchingIndicators() && !m_isSwitching && m_hintDisplayTime > 0) {
        m_hintDisplayTime -= delta;
        if (m_hintDisplayTime <= 0)
            ActivateHint();
    }
    // Tests the indicators again, since the hint above may have just switched them on. Unlike the
    // hint, this countdown is restarted as soon as it fires, so the arrows come back while the
    // player stays idle.
    if (!Slots::IndicationSign::UseDefaultGravity && !IsActivatedSwitchingIndicators() && !m_isSwitching &&
        m_dropDirDisplayTime > 0) {
        m_dropDirDisplayTime -= delta;
        if (m_dropDirDisplayTime <= 0) {
            ActivateDropDirIndicators();
            m_dropDirDisplayTime = DropDirDisplayTime();
        }
    }
    return true;
}

void Playboard::OnLeaveSwitching()
{
    // Touches are closed first, before the tutorial is taken down and listeners are told that
    // switching has ended.
    m_isSwitchable = false;
    InactivateTutorial();
    EventMessenger::Broadcast(Message::EndSwitching);
    if (IsActivatedSwitchingIndicators())
        InactivateSwitchingIndicators();
}

void Playboard::OnEnterMatching()
{
    // Cleared before DoMatching runs, so that Combine waits only for combinations presented in
    // this pass.
    Elements::Element::ResetCombinePresent();
    Slots::Slot::ResetElementChanging();
}

bool Playboard::OnUpdateMatching(double /*elapsedTime*/)
{
    // While specials are still bursting, no new matches are searched for and the combo does not
    // grow; the turn goes on to the burst.
    if (m_specialBursting <= 0) {
        if (!DoMatching()) {
            // No match ends the loop. A cleared level goes on to burst its remaining bombs, and
            // otherwise the turn resumes at the state stored for after matching.
            SetState(m_isClear ? PlayState::BurstBombs : m_stateAfterMatching);
            return true;
        }
        IncCombo(true);
    }
    SetState(m_isSpecialMatching ? PlayState::Combine : PlayState::Bursting);
    return true;
}

bool Playboard::OnUpdateCombine(double elapsedTime)
{
    // Holds for up to 0.4 seconds while a combination is being shown, or not at all without one.
    // Specials still bursting hold the state beyond that time.
    if (m_specialBursting <= 0 && (elapsedTime >= 0.4 || !Elements::Element::IsCombinePresent())) {
        Elements::Element::SetIsCombinePresent(false);
        SetState(PlayState::Bursting);
    }
    return true;
}

void Playboard::OnEnterBursting()
{
    m_hasBurstableElements = BurstSlots();
    // A combination counts as a burst even when BurstSlots found nothing, so OnUpdateBursting
    // still gives it the 0.2 seconds.
    if (SlotManager::CombinedProcess())
        m_hasBurstableElements = true;
    Slots::Hidden::DoFind(*this);
    // Skipping is offered once, in the bonus time of a cleared level, when the score has reached
    // three stars. m_isSkipable keeps later burst passes from announcing it again.
    if (m_isBonusTime && m_isClear && m_gameScore >= m_levelData.Star3Score() && !m_isSkipable) {
        m_isSkipable = true;
        EventMessenger::Broadcast(Message::EnableSkip);
    }
}

bool Playboard::OnUpdateBursting(double elapsedTime)
{
    if (m_specialBursting <= 0 && (elapsedTime >= 0.2 || !m_hasBurstableElements))
        SetState(PlayState::ApplyChange);
    return true;
}

void Playboard::OnLeaveBursting()
{
    // The mark has to last through OnEnterBursting, which reads it. Left set, it would make the
    // next pass look as if it had a combination too.
    SlotManager::ResetCombinedProcess();
}

void Playboard::OnEnterApplyChange()
{
    m_hasObscured = SlotManager::RunObscuredProperties(m_isClear);
    // Kept apart from the call above, because joining them with || would skip this work whenever
    // the first call returned true.
    if (SlotManager::ObscurableProcess(m_isClear))
        m_hasObscured = true;
}

bool Playboard::OnUpdateApplyChange(double elapsedTime)
{
    // The pause is only for covers that changed; with none, the state passes at its first update.
    if (elapsedTime >= 0.25 || !m_hasObscured)
        SetState(PlayState::Explosion);
    return true;
}

void Playboard::OnEnterExplosion()
{
    Slots::Explosion::ActivateReserved();
}

bool Playboard::OnUpdateExplosion(double /*elapsedTime*/)
{
    if (!Slots::Explosion::HasActivated())
        SetState(PlayState::Drop);
    return true;
}

bool Playboard::OnUpdateDrop(double /*elapsedTime*/)
{
    // Called each frame, and the state stays while pieces still fall or a lock is busy. Nothing is
    // collected or matched before the board has settled.
    if (DoDropElements() || Slots::Locked::IsBusy())
        return true;
    // Collecting comes before matching and returns to Drop through Collect, so that pieces can
    // fall again before matches are searched for.
    if (Slots::CollectiblesBasket::DoCollect())
        SetState(PlayState::Collect);
    else if (m_isClear && m_isSkip)
        SetState(PlayState::LevelClear);
    else
        SetMatchingState(PlayState::BurstButterfly);
    return true;
}

bool Playboard::OnUpdateCollect(double /*elapsedTime*/)
{
    // Back to Drop rather than onwards, since taking collectibles can leave cells to fill.
    if (!Slots::CollectiblesBasket::IsBusy())
        SetState(PlayState::Drop);
    return true;
}

void Playboard::OnEnterButterfly()
{
    m_delayForButterfly = 0;
    // Remembers whether butterflies were in flight on entry; without them the pause after landing
    // is left out.
    m_needDelayForButterfly = ButterflyManager::IsBusy();
}

bool Playboard::OnUpdateButterfly(double elapsedTime)
{
    if (ButterflyManager::IsBusy())
        return true;
    // Once the butterflies are done, the state's clock restarts and 0.35 seconds are counted from
    // there. If they were busy for 1.2 seconds, the clock goes back to 0 and the turn moves on
    // when it passes 0.35. The delay is then above zero, so this block does not run twice.
    if (m_needDelayForButterfly && m_delayForButterfly <= 0) {
        m_delayForButterfly = 0.35f;
        ResetStateTime();
        return true;
    }
    if (elapsedTime <= m_delayForButterfly)
        return true;
    // Work left by the butterflies is taken up in this order: covers, falling pieces, then
    // reserved explosions. Each sends the turn back into the loop, and only a board with none of
    // them goes on to Moving.
    if (SlotManager::HasObscurableTargets() || SlotManager::HasObscuredPropertyTargets())
        SetState(PlayState::ApplyChange);
    else if (DoDropElements())
        SetState(PlayState::Drop);
    else if (Slots::Explosion::HasReserved())
        SetState(PlayState::Explosion);
    else
        SetState(PlayState::Moving);
    return true;
}

void Playboard::OnEnterMoving()
{
    // A turn can come through here again after a drop. Only the first entry moves anything, and
    // m_isMoving tells the update which kind of visit this is.
    m_isMoving = FirstEntry(PlayState::Moving);
    if (m_isMoving)
        Slots::Moving::DoMovingStart();
}

bool Playboard::OnUpdateMoving(double /*elapsedTime*/)
{
    if (!m_isMoving) {
        SetState(PlayState::Changeable);
    } else if (!Slots::Moving::IsMoving()) {
        // The movement is closed before DoDropElements looks at the board, so the check sees the
        // pieces where they ended up.
        Slots::Moving::DoMovingStop();
        SetState(DoDropElements() ? PlayState::Drop : PlayState::Changeable);
    }
    return true;
}

void Playboard::OnEnterChangeable()
{
    // On a repeated visit nothing is started, so the update finds no change in progress and passes
    // straight on. The states up to SpawnJumper follow the same pattern.
    if (FirstEntry(PlayState::Changeable))
        Elements::Changeable::DoChange(*this);
}

bool Playboard::OnUpdateChangeable(double /*elapsedTime*/)
{
    if (!Elements::Changeable::IsChanging())
        SetState(PlayState::ColorChanger);
    return true;
}

void Playboard::OnEnterColorChanger()
{
    if (FirstEntry(PlayState::ColorChanger))
        Slots::ColorChanger::DoChange(*this);
}

bool Playboard::OnUpdateColorChanger(double /*elapsedTime*/)
{
    if (!Slots::ColorChanger::IsChanging())
        SetState(PlayState::Jumping);
    return true;
}

void Playboard::OnEnterJumping()
{
    if (FirstEntry(PlayState::Jumping))
        Elements::Jumper::DoJump(*this);
}

bool Playboard::OnUpdateJumping(double /*elapsedTime*/)
{
    if (!Elements::Jumper::IsJumping())
        SetState(PlayState::SpawnJumper);
    return true;
}

void Playboard::OnEnterSpawnJumper()
{
    if (FirstEntry(PlayState::SpawnJumper))
        Slots::JumperBase::DoSpawn(*this);
}

bool Playboard::OnUpdateSpawnJumper(double /*elapsedTime*/)
{
    if (Slots::JumperBase::IsSpawning())
        return true;
    // Once the spawning is over, collecting is tried first, then falling. Only a settled board
    // without busy butterflies gets another matching pass, this time with TimeBomb as the state to
    // follow.
    if (Slots::CollectiblesBasket::DoCollect()) {
        SetState(PlayState::Collect);
    } else if (!ButterflyManager::IsBusy()) {
        if (DoDropElements())
            SetState(PlayState::Drop);
        else
            SetMatchingState(PlayState::TimeBomb);
    }
    return true;
}

void Playboard::OnEnterTimeBomb()
{
    // Limited to the first entry, so a turn that loops back through Drop does not update the time
    // bombs twice.
    if (FirstEntry(PlayState::TimeBomb))
        Elements::TimeBomb::UPDATE(*this);
}

bool Playboard::OnUpdateTimeBomb(double /*elapsedTime*/)
{
    SetState(PlayState::Breeding);
    return true;
}

void Playboard::OnEnterBreeding()
{
    if (FirstEntry(PlayState::Breeding))
        SpawnManager::SpawnBreddingProperty(*this);
}

bool Playboard::OnUpdateBreeding(double /*elapsedTime*/)
{
    // Waits for the butterflies, then lets pieces fall if the breeding made room; otherwise the
    // turn's result is judged in Mission.
    if (!ButterflyManager::IsBusy())
        SetState(DoDropElements() ? PlayState::Drop : PlayState::Mission);
    return true;
}

void Playboard::OnEnterMission()
{
    // Returns the game to normal speed before the turn is judged, whatever time scale the bursts
    // left behind.
    Engine::Time::SetTimeScale(1);
    EventMessenger::Broadcast(Message::InactivateCombo);
    // Covers broken by a special's blast or an item after the last burst pass are found here, so that an object
    // counts in the turn in which it was uncovered.
    Slots::Hidden::DoFind(*this);
}

bool Playboard::OnUpdateMission(double /*elapsedTime*/)
{
    MissionManager* missions = Missions();
    // The result waits until nothing is flying to the mission display and no hidden object is
    // being found, so that late arrivals still count.
    if ((missions && missions->Flying() > 0) || Slots::Hidden::IsFinding())
        return true;
    if (m_levelMode == LevelData::Mode::Arcade) {
        // A reshuffle brings the turn through here again; only the bursts not yet paid for earn units.
        const int earned = Elements::Element::BurstCount() - 3 - m_arcadeUnitsPaid;
        // The first 3 bursts of a turn earn nothing. With 8 bursts, 8 - 3 - 0 = 5 moves are added;
        // if the turn comes back with 10, only 10 - 3 - 5 = 2 more are.
        if (earned > 0) {
            m_moves += earned;
            m_arcadeUnitsPaid += earned;
            EventMessenger::Broadcast(Message::UpdateMoves);
        }
    } else if (missions && missions->IsCompleted()) {
        // Completion is tested before the move limit, so a level finished with its last move is
        // cleared and not failed.
        SetState(PlayState::Clear);
        return true;
    }
    SetState(missions && missions->IsLimitReached() ? PlayState::MissionFailed : PlayState::Cheering);
    return true;
}

void Playboard::OnEnterCheering()
{
    ComboText();
}

bool Playboard::OnUpdateCheering(double /*elapsedTime*/)
{
    if (IsIntruderLevel())
        SetState(PlayState::Intruder);
    else
        SetState(IsMatchable() ? PlayState::Ready : PlayState::Shuffling);
    return true;
}

void Playboard::OnEnterIntruder()
{
    StartRoutine(IntruderAttackRoutine());
}

void Playboard::OnEnterClear()
{
    // Set before the routine starts, because it changes the later passes: Matching then ends in
    // BurstBombs, and Drop can end in LevelClear after a skip.
    m_isClear = true;
    ClearPiggyCoins();
    StartRoutine(LevelClearRoutine());
}

void Playboard::OnEnterBurstBombs()
{
    StartRoutine(BurstBombsRoutine());
}

void Playboard::OnEnterBonusTime()
{
    m_combo = 1;
    m_bonusTimeScore = CalcBonusScore();
}

bool Playboard::OnUpdateBonusTime(double elapsedTime)
{
    // An intruder level waits one second before the bonus starts; others start at once. Both wait
    // for the combo notice to go, and m_isBonusTime stops another routine from starting once the
    // bonus is running.
    if ((elapsedTime > 1 || !IsIntruderLevel()) && !m_isBonusTime && !m_isVisibleComboNoti)
        StartRoutine(BonusTimeRoutine());
    return true;
}

void Playboard::OnEnterMissionClear()
{
    ResetPartyTime();
    if (auto* sound =
            (ZorvFrame::Sound::SoundManager::IsValidInstance() ? ZorvFrame::Sound::SoundManager::Instance() : nullptr))
        sound->StopMusic(0.5f);
    FinalizeScore();
}

bool Playboard::OnUpdateMissionClear(double elapsedTime)
{
    if (elapsedTime >= 0.5) {
        // After a skip the LevelClear message is left out, but the state still changes.
        if (!m_isSkip)
            EventMessenger::Broadcast(Message::LevelClear);
        SetState(PlayState::LevelClear);
    }
    return true;
}

void Playboard::OnEnterMissionFailed()
{
    ResetPartyTime();
    m_combo = 0;
    // The routine is started after the party time and the combo are cleared, so the offer to
    // continue does not carry them over.
    StartRoutine(ContinueOfferRoutine());
}

void Playboard::OnEnterLevelClear()
{
    ButterflyManager::Invalidate();
}

void Playboard::OnEnterLevelFailed()
{
    // The butterflies are invalidated before the routine for a failed level starts, as they also
    // are on entering LevelClear.
    ButterflyManager::Invalidate();
    StartRoutine(LevelFailedRoutine());
}

} // namespace ZorvKel3
