#pragma once

// The board engine of one level: the 9 x 9 cells, the level being played with its moves, score, combo and stars,
// and the turn, a machine of 33 states. Each wait of a turn is a state whose update polls the busy counters and
// flags of whatever does the work, once a frame; only the player's touches are events. Cells and pieces call back
// into the board through Playboard::Instance(). The class is spread over files by topic: PlayboardTurn.cpp holds
// the states.

#include "board/BoardScreens.h"
#include "board/PlayState.h"
#include "content/LevelData.h"
#include "content/Rewards.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "framework/core/StateMachine.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace ZorvKel3 {

namespace Slots {
class Slot;
class Intruder;
class Guider;
class Property;
enum class Dir : int;
} // namespace Slots
namespace Elements {
class Element;
class Bomb;
class Slimer;
} // namespace Elements

class BoardScreens;
class Border;

class Playboard : public ZorvFrame::StateMachine {
public:
    static constexpr int MAX_COLUMNS = 9;
    static constexpr int MAX_ROWS = 9;
    static constexpr float SLOT_SIZE = 1.5f;
    static constexpr int COMBO_EXCITED = 3;
    static constexpr int COMBO_MAX = 6;
    static constexpr int MAX_BADGES = 3;
    static constexpr float SWITCHING_SPEED = 0.15f;
    static constexpr float BLOCKING_SPEED = 0.1f;
    static constexpr int SHUFFLE_MAX_TRY = 999;
    static constexpr float BOMBS_NORMAL_DURATION = 0.25f;
    static constexpr float BOMBS_DURATION = 0.3f;
    static constexpr float BOMBS_LINE_DURATION = 0.3f;
    static constexpr float LINEBOMB_FX_DURATION = 0.3f;
    static constexpr float BURSTING_INTERVAL = 0.01f;
    static constexpr float ELEMENT_PUSH_BACK_DELAY = 0.02f;
    static constexpr float RAINBOW_BURST_INTERVAL = 0.025f;
    static constexpr float RAINBOW_BURST_DURATION = 0.5f;
    static constexpr float BONUS_FIRE_INTERVAL = 0.03f;
    static constexpr float BONUS_BURST_INTERVAL = 0.05f;

    // The board of the play scene, or none.
    static Playboard* Instance() { return s_instance.Get(); }

    // The screens that the board opens; a board without them opens nothing and acts as though each had closed.
    void SetScreens(BoardScreens* screens) { m_screens = screens; }
    // The 81 cells of the scene, in index order.
    void SetSlots(std::vector<Slots::Slot*> slots);

    PlayState CurPlayState() const { return m_curPlayState; }
    PlayState StateAfterMatching() const { return m_stateAfterMatching; }
    StateMachine::State* SetState(PlayState state);
    void SetMatchingState(PlayState afterMatching);

    void ResetStateChecker() { m_stateChecker.fill(false); }
    void SetStateProcessed(PlayState state) { m_stateChecker[static_cast<size_t>(state)] = true; }
    bool IsProcessedState(PlayState state) const { return m_stateChecker[static_cast<size_t>(state)]; }

    void IncSpecialBursting() { ++m_specialBursting; }
    void DecSpecialBursting() { --m_specialBursting; }
    bool IsSpecialBursting() const { return m_specialBursting > 0; }
    void IncRainbowBursting() { ++m_rainbowBursting; }
    void DecRainbowBursting() { --m_rainbowBursting; }
    bool IsRainbowBursting() const { return m_rainbowBursting > 0; }
    void ResetSpecialBursting()
    {
        m_specialBursting = 0;
        m_rainbowBursting = 0;
    }

    void StartPartyTime();
    void ResetPartyTime();

    ZorvKel3::TouchState TouchState() const { return m_touchState; }
    void SetTouchState(ZorvKel3::TouchState state) { m_touchState = state; }

    Slots::Slot* GetSlot(int x, int y) const;
    const std::vector<Slots::Slot*>& SlotList() const { return m_slotList; }
    void ResetSlotStatus();

    ZorvKel3::LevelData::Mode LevelMode() const { return m_levelMode; }
    const ZorvKel3::LevelData& LevelData() const { return m_levelData; }
    int CurLevel() const { return m_curLevel; }
    int Moves() const { return m_moves; }
    void SetMoves(int moves) { m_moves = moves; }
    int MaxMoves() const { return m_maxMoves; }
    int GameScore() const { return m_gameScore; }
    int Stars() const { return m_stars; }
    int Combo() const { return m_combo; }
    void SetCombo(int combo) { m_combo = combo; }
    int Countine() const { return m_countine; }
    int BonusTimeScore() const { return m_bonusTimeScore; }
    bool IsClear() const { return m_isClear; }
    bool IsBonusTime() const { return m_isBonusTime; }
    bool IsSkip() const { return m_isSkip; }
    bool IsSkipable() const { return m_isSkipable; }
    bool IsPartyTime() const { return m_isPartyTime; }
    bool IsSwitchable() const { return m_isSwitchable; }
    bool IsSwitching() const { return m_isSwitching; }
    bool HasGuide() const { return m_hasGuide; }
    void SetHasGuide(bool value) { m_hasGuide = value; }
    bool IsVisibleComboNoti() const { return m_isVisibleComboNoti; }
    void SetIsVisibleComboNoti(bool value) { m_isVisibleComboNoti = value; }
    Slots::Intruder* Intruder() const { return m_intruder; }

    // The parent of the cells and pieces, placed so that the used cells are centred.
    Engine::Object& FieldAnchor() const;
    void SetFieldAnchor(Engine::Object& anchor) { m_fieldAnchor = &anchor; }

    // Touches on pieces: a press on one, a held finger entering its neighbour, the release.
    void OnElementTouchDown(Elements::Element* element);
    void OnElementTouchDrag(Elements::Element* element);
    void OnElementTouchUp(Elements::Element* element);
    bool IsElementTouchable(const Elements::Element* element) const;
    void Switching(Elements::Element* first, Elements::Element* second);
    bool IsSwichable(const Elements::Element* first, const Elements::Element* second) const;
    static Direction GetDirection(const Slots::Slot* src, const Slots::Slot* dst);
    bool IsStartSwitching() const { return m_isStartSwitching; }
    // The pieces of the gesture under way; each turn starts without them.
    Elements::Element* Swap1stElement() const { return m_swap1stElement; }
    Elements::Element* Swap2ndElement() const { return m_swap2ndElement; }
    // A tap on a slimer makes it the active one; true when it is full and can be thrown.
    bool IsActivatableSlimer(Elements::Element* element);
    // Throws the active slimer onto the cell; the slimer's own cell, or none, cancels.
    void ThrowSlimer(Slots::Slot* targetSlot);
    Elements::Slimer* ActiveSlimer() const;
    bool IsThrowingSlimer() const { return m_slimerThrow.IsRunning(); }
    Elements::Element* DesignatedElement() const { return m_designatedElement; }
    void SetDesignatedElement(Elements::Element* element) { m_designatedElement = element; }

    // The specials' effects, each a routine that counts itself in the special bursting counter.
    void ActivateLineBomb(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color);
    void ActivateCrossedLineBomb();
    void ActivateBomb(Slots::Slot* slot, Elements::Bomb* bomb);
    void ActivateNormalAndLineBombs(Slots::Slot* slot);
    void ActivateCombinedNormalBombs(Slots::Slot* slot);
    // The line walk from `slot` onward in `dir`: every cell up to the edge, hit unless it is bursting, rainbows
    // deferred into `rainbowSlots`; an unlocked obstacle or a ruin stops the hits. Returns every cell of the line.
    std::vector<Slots::Slot*> ActivateLineBombImpl(Slots::Slot* slot, int dir, bool isFilled,
                                                   std::vector<Slots::Slot*>& rainbowSlots);
    void ActivateReservedRainbows(std::vector<Slots::Slot*>& rainbowSlots);
    // The caged explosion's blast: the rings blink, then are hit one after another, the cells of cages left out.
    void BlinkExplosionTargets(Slots::Slot* pivot, const std::vector<std::vector<Slots::Slot*>>& targetSlots);
    void ActivateExplosionProperty(Slots::Slot* pivot, const std::vector<std::vector<Slots::Slot*>>& targetSlots);
    // The bee's blast: up to three plain pieces become bombs, which then go off. The callback gets 0.
    void ActivateDestroyer(Slots::Slot* pivot, std::function<void(int)> completeCallback, bool isCombined);
    // A plain bomb's blast: the cells in reach burst, rainbows among them go off, the pieces around are pushed.
    void BlastAround(Slots::Slot* centre, bool isFill);
    void PushBackElements(bool isVertical, const std::vector<Slots::Slot*>& pivotList);
    void PushBackElements(const Slots::Slot* pivot, const std::vector<Slots::Slot*>& pivotList);
    void Shake(float power);

    // Rainbows: a hit sweeps `targetColor` (Random: the commonest colour); swapped, the rainbow sweeps its partner's
    // colour, turns that colour into the partner's special, or with another rainbow sweeps every cell. Each effect is a
    // routine that shoots at its targets one after another and acts on each as its shot lands.
    void ActivateRainbow(Slots::Slot* rainbowSlot, ElementColor targetColor);
    void ActivateRainbow(Slots::Slot* rainbowSlot);
    void ActivateRainbowAndBomb(Slots::Slot* rainbowSlot, ZorvKel3::Type targetType);
    void ActivateRainbowAndRainbow(Slots::Slot* rainbowSlot);
    ElementColor GetRainbowTargetColor() const;
    // Marks the targets as taken and blinks them; those already bursting stay in the list unmarked.
    void SetRainbowTargets(const std::vector<Slots::Slot*>& targets);

    // Butterflies: a hit sends one to the cell the level needs most; swapped with a line bomb or bomb it carries that
    // blast there, with another butterfly three go.
    void ActivateButterfly(Slots::Slot* butterflySlot);
    void ActivateMixedButterfly(Slots::Slot* butterflySlot, ZorvKel3::Type pairedType);
    void ActivateButterflyBombImpl(ElementColor color, Slots::Slot* targetSlot, bool isFill);
    void ActivateButterflyLineBurster(ElementColor color, Slots::Slot* targetSlot, bool isVertical, bool isFill);

    // Questions about the whole grid, each over the cells in index order.
    std::vector<Slots::Slot*> FindSlot(ElementColor color) const;
    std::vector<Slots::Slot*> FindSlot(ElementColor color, std::span<const ZorvKel3::Type> types) const;
    std::vector<Slots::Slot*> FindBurstableSlot(const std::vector<Slots::Slot*>& exclusionList) const;
    std::vector<Elements::Element*> FindElements(ZorvKel3::Type type) const;
    // The pieces of the kind, as the class that the caller knows them by.
    template <class T>
    std::vector<T*> FindElements(ZorvKel3::Type type) const
    {
        std::vector<T*> found;
        for (Elements::Element* element : FindElements(type))
            found.push_back(static_cast<T*>(element));
        return found;
    }
    // The first property of the kind, in cell order; none when no cell has one.
    Slots::Property* FindProperty(PropertyType type) const;
    template <class T>
    T* FindProperty(PropertyType type) const
    {
        return static_cast<T*>(FindProperty(type));
    }
    std::vector<Slots::Slot*> FindSlots(ZorvKel3::Type type) const;
    // All of FindSlots when it has no more than `count` cells; otherwise `count` of them, drawn without repeats.
    std::vector<Slots::Slot*> FindRandomSlots(ZorvKel3::Type type, int count) const;
    std::vector<Slots::Slot*> GetObscuredElementSlots() const;
    std::vector<Slots::Property*> GetProperties(std::span<const PropertyType> types) const;
    std::vector<Slots::Slot*> GetBurstableProperties(const Slots::Slot* baseSlot, Slots::Dir dir) const;
    std::vector<Slots::Slot*> GetRandomNormalSlots(int count) const;
    std::vector<Slots::Slot*> GetDangerousTimebombSlots(int time) const;
    std::vector<Slots::Slot*> GetRandomKeySlots(bool ignoreLocked) const;

    // The level to be played: its record, number and mode.
    void SetLevel(ZorvKel3::LevelData level, int number, ZorvKel3::LevelData::Mode mode);

    // The level start: builds the cells, their properties and starting pieces from the record, centres the board,
    // recolours ready-made matches and makes sure a move exists. The board is then ready for Prepare, unless the
    // start-up reshuffle found no move, which fails the level at once.
    Engine::Routine StartImpl(ZorvKel3::LevelData level, int number, ZorvKel3::LevelData::Mode mode);
    // Empties every cell and forgets everything that the last level left running.
    void Clear();
    void BuildSlots(const ZorvKel3::LevelData& stage);
    void BuildProperties(const ZorvKel3::LevelData& stage);
    void PrepareMovingProperties();
    void DeployElements(const ZorvKel3::LevelData& levelData);
    bool MatchsCheckAndChange(const ZorvKel3::LevelData& stage);
    void RecalcBoardPosion();
    bool IsEmptyProperty(int x, int y) const;
    Slots::Slot* GetRandomNormalElementSlot(bool withoutGuide) const;
    bool IsStartFailed() const { return m_isStartFailed; }
    // The level start that loads the level itself; a level that does not load builds nothing and fails the start.
    Engine::Routine StartImpl(int level, ZorvKel3::LevelData::Mode mode);
    void ClearSlots();
    void SetBorderColor(Engine::Color /*color*/) {}
    bool IsOpenedMissionBriefing() const { return m_isOpenedMissionBriefing; }
    void SetIsOpenedMissionBriefing(bool value) { m_isOpenedMissionBriefing = value; }

    // Piggy coins: at most one a level, on a normal piece, while the piggy bank is in use.
    bool IsSpawnablePiggyCoin() const;
    bool SpawnPiggyCoin();
    void CollectPiggyCoin(Elements::Element* element);
    void ClearPiggyCoins();
    // The HUD's piggy-bank icon, where collected coins fly; set by the play HUD.
    using GetPiggyBankPositionInHudDelegate = std::function<Engine::Object*()>;
    GetPiggyBankPositionInHudDelegate GetPiggyBankPositionInHud;

    // The level's end, as the play HUD and the continue offer call it.
    void SkipBonusTime();
    void OnContinue(ContinueType continueType, int amount);
    void OnGiveUp();
    void Continue(ContinueType continueType);
    Engine::Routine ContinueImpl(ContinueType continueType);
    void ResetTimeBombCounter(int minValue);
    Engine::Routine SpawnBonusBoosterElement(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color);
    bool IsAskContinue() const { return m_isAskContinue; }

    // Board queries of the level's start and end: free cells (placeable, letting their piece burst) holding a
    // plain piece (normal, mystery or changeable), a rainbow, or a line bomb or bomb, those two not bursting.
    std::vector<Slots::Slot*> GetNormalElementSlots() const;
    std::vector<Slots::Slot*> GetRaninbowElementSlots() const;
    std::vector<Slots::Slot*> GetBombElementSlots() const;

    // The board's frame around the cells that have a floor tile, built as a level is built.
    void BuildOutline();

    // Tutorial steps, shown one at each turn's start: covers on the cells they leave out, an outline around the
    // ones they name, the hand, and the how-to-play words.
    void PrepareTutorial();
    bool HasTutorial() const;
    bool IsTutorialMode() const { return m_curTutorial.has_value(); }
    bool IsItemTutorialMode() const;
    bool ActivateTutorial();
    void NextTutorial();
    void InactivateTutorial();
    void SkipTutorial();
    void ActivateGuider(Slots::Slot* slot, Direction dir);
    void ActivateGuider(Slots::Slot* slot);
    void InactivateGuider();
    void ShowMovesGuide();
    int TutorialStep() const { return m_tutorialStep; }
    const ZorvKel3::Tutorial* CurTutorial() const { return m_curTutorial ? &*m_curTutorial : nullptr; }
    bool IsTutorialSkip() const { return m_isTutorialSkip; }
    void SetOnStartTutorialCallback(std::function<void(const ZorvKel3::Tutorial&)> callback)
    {
        m_onStartTutorialCallback = std::move(callback);
    }
    void SetOnSkipTutorialCallback(std::function<void()> callback) { m_onSkipTutorialCallback = std::move(callback); }
    Slots::Guider* Guider() const { return m_guider; }
    Border* GuideLine() const { return m_guideLine; }
    Border* Outline() const { return m_border; }

    // Booster items: aiming one at a cell and using it, and flying a booster special onto the board.
    using ItemTargetedCallback = std::function<void(Slots::Slot*)>;
    using ItemActivatedCallback = std::function<void(ItemType)>;
    void SetItemMode(ItemType itemType, ItemTargetedCallback selectedCallback, ItemActivatedCallback activatedCallback);
    void SetItemUnlockMode(ItemType itemType, ItemTargetedCallback selectedCallback,
                           ItemActivatedCallback activatedCallback);
    void PrepareItemMode(ItemType itemType, ItemTargetedCallback selectedCallback,
                         ItemActivatedCallback activatedCallback);
    void ResetItemMode();
    bool IsItemMode() const { return m_reservedItem != ItemType::None; }
    ItemType ReservedItem() const { return m_reservedItem; }
    bool IsItemActivated() const { return m_isItemActivated; }
    // A cell picked while an item waits for its target, or during a tutorial step; only the first pick counts.
    void SelectItemTarget(Slots::Slot* slot);
    void DeployBoosterItem(Engine::Vec3 startPosition, ItemType itemType, float delay);
    void DeployBoosterItem(Engine::Vec3 startPosition, ZorvKel3::Type elementType, float delay);

    void OnFrame() override;
    void OnDestroyed() override;

protected:
    void PreInitialize() override;

private:
    // The work that the states start, each in the file of its topic.
    bool DoMatching();

public:
    bool DoMatching(const std::vector<Slots::Slot*>& slots);
    bool BurstSlots(const std::vector<Slots::Slot*>& slots);
    bool IsSpecialMatching() const { return m_isSpecialMatching; }

private:
    bool CollectMatchableElements(Slots::Slot* pivot, ZorvKel3::Type kind, std::vector<Slots::Slot*>& hor,
                                  std::vector<Slots::Slot*>& ver);
    void SetSpecailElement(Slots::Slot* pivot, ZorvKel3::Type special, std::vector<Slots::Slot*>& hor,
                           std::vector<Slots::Slot*>& ver);
    void Suction(Slots::Slot* pivot, std::vector<Slots::Slot*>& match);
    bool FeedToPredator(Slots::Slot* pivot, std::vector<Slots::Slot*>& match);
    void IncCombo(bool showNotice);
    void ComboText();
    bool BurstSlots();

public:
    // The score of each move left at the clear: a share of the way to the top score, or of the first threshold once
    // the top is reached, rounded down to tens.
    int CalcBonusScore() const;
    // Runs gravity on every drop chain; true while a piece is moving.
    bool DoDropElements();
    void PrepareDefaultMovableSlots();
    std::vector<Slots::Slot*> GetMovableSlots(Slots::Slot* slot) const;
    bool IsSwitchableSlot(const Slots::Slot* src, const Slots::Slot* dst) const;
    bool IsPossibleMatch(const Slots::Slot* bd, ElementColor color, Direction exception) const;
    bool IsPossibleToCombine(const Slots::Slot* a, const Slots::Slot* b) const;
    int GetCanSwitchingCount(const Slots::Slot* slot) const;
    bool ShufflingImpl(bool isForced);
    bool IsMatchable() const;

    // The hint: the move that it shows, found from the lowest-right cell up, in the board's scratch list, which the
    // next search overwrites.
    const std::vector<Slots::Slot*>& GetPossibleMatch(Slots::Slot* slot, ElementColor color, Direction exception);
    const std::vector<Slots::Slot*>& GetPossibleSquareMatch(Slots::Slot* slot, ElementColor color);
    const std::vector<Slots::Slot*>& GetHintSlots();
    void ActivateHint();
    void ResetHintTime();
    void ActivateSwitchingIndicators(const std::vector<Elements::Element*>& elements);
    void PauseSwitchingIndicators();
    void ResumeSwitchingIndicators();
    void InactivateSwitchingIndicators();
    bool IsActivatedSwitchingIndicators() const { return !m_switchingTargets.empty(); }
    // The pieces that the hint shows, those still alive.
    std::vector<Elements::Element*> SwitchingTargets() const;
    // The drop-direction arrows of the cells where pieces enter the board.
    void PrepareDropDirIndicator();
    void ActivateDropDirIndicators();
    const std::vector<Slots::Slot*>& DropDirHeads() const { return m_dropDirHeadList; }

private:
    void OpenMissionBriefing();
    void PlayLevelMusic();
    void ShowHintGlows(bool show);
    Engine::Routine CoinFlight(Engine::Vec3 from, float delay);
    Engine::Routine PiggyCoinSaved();
    static double LocalSeconds();
    void Confetti(Engine::Vec3 at, float scale);
    void FireBonusShot(Engine::Vec3 from, Slots::Slot* target);
    Engine::Routine BonusShot(Engine::Vec3 from, Engine::Handle<Slots::Slot> target);
    void OnBonusShotHit(Slots::Slot* slot);
    void AddFlying(Engine::Object* object);
    void RemoveFlying(Engine::Object* object);

public:
    // Score: with a cell, the combo multiplies it and it floats up there.
    void AddScore(int score);
    void AddScore(int score, Slots::Slot* slot, Engine::Color color);
    void FinalizeScore();
    bool Is3Star() const { return m_gameScore >= m_levelData.Star3Score(); }

private:
    bool IsIntruderLevel() const;

    Engine::Routine SwitchingImpl(Elements::Element* first, Elements::Element* second);
    Engine::Routine BLockigImpl(Elements::Element* first, Elements::Element* second);
    Engine::Routine ApplyBoosterImpl();
    Engine::Routine LineBombRoutine(Slots::Slot* pivot, ZorvKel3::Type type, ElementColor color);
    Engine::Routine CrossedLineBombRoutine();
    Engine::Routine BombRoutine(Slots::Slot* bombSlot, ElementColor color);
    Engine::Routine CombinedNormalBombsRoutine(Slots::Slot* pivot);
    Engine::Routine NormalAndLineBombsRoutine();
    Engine::Routine ShakeRoutine(float power);
    Engine::Routine BlinkExplosionTargetsRoutine(std::vector<std::vector<Slots::Slot*>> targetSlots);
    Engine::Routine ExplosionPropertyRoutine(Slots::Slot* pivot, std::vector<std::vector<Slots::Slot*>> targetSlots);
    Engine::Routine ThrowSlimerImpl(Slots::Slot* targetSlot, Elements::Slimer* slimer);
    Engine::Routine DestroyerRoutine(Slots::Slot* pivot, std::function<void(int)> completeCallback, bool isCombined);
    Engine::Routine RainbowSweepRoutine(Slots::Slot* rainbowSlot, std::vector<Slots::Slot*> targets, int score,
                                        Engine::Vec3 at);
    Engine::Routine RainbowAndBombRoutine(Slots::Slot* rainbowSlot, Slots::Slot* partnerSlot, ZorvKel3::Type targetType,
                                          ElementColor color, Engine::Vec3 at);
    Engine::Routine RainbowAndRainbowRoutine(Slots::Slot* rainbowSlot, Slots::Slot* partnerSlot, int score,
                                             Engine::Vec3 at);
    Engine::Routine ButterflyBombRoutine(ElementColor color, Slots::Slot* targetSlot, bool isFill);
    Engine::Routine ButterflyLineRoutine(ElementColor color, Slots::Slot* targetSlot, bool isVertical, bool isFill);
    Elements::Element* RainbowPartner(const Slots::Slot* rainbowSlot) const;
    Engine::Routine ShufflingRoutine();
    void ScaleLoosePieces(float scale, Engine::Ease ease);
    Engine::Routine IntruderAttackRoutine();
    Engine::Routine LevelClearRoutine();
    Engine::Routine BurstBombsRoutine();
    Engine::Routine BonusTimeRoutine();
    Engine::Routine ContinueOfferRoutine();
    Engine::Routine LevelFailedRoutine();

    void BuildGuides();
    void ReserveItem(ItemType itemType, ItemTargetedCallback selectedCallback, ItemActivatedCallback activatedCallback);
    Engine::Routine ActivateItem(Slots::Slot* targetSlot, ItemType itemType);
    Engine::Routine SingleBurster(Slots::Slot* slot);
    Engine::Routine LineBurster(Slots::Slot* slot, bool vertical);
    Engine::Routine DeployBoosterRoutine(Engine::Vec3 startPosition, ZorvKel3::Type elementType, float delay);
    // A booster special still in the air when the level is left goes back to its pool.
    void RecallBooster();

    void RegisterState(PlayState state, onUpdateState update, Action enter, Action leave);
    void RegisterStates();

    void OnEnterPrepare();
    void OnEnterBriefing();
    bool OnUpdateBriefing(double elapsedTime);
    void OnEnterApplyBooster();
    void OnEnterGuide();
    bool OnUpdateGuide(double elapsedTime);
    void OnEnterReady();
    bool OnUpdateReady(double elapsedTime);
    void OnEnterShuffling();
    void OnEnterSwitching();
    bool OnUpdateSwitching(double elapsedTime);
    void OnLeaveSwitching();
    void OnEnterSlimer();
    void OnLeaveSlimer();
    void OnEnterMatching();
    bool OnUpdateMatching(double elapsedTime);
    bool OnUpdateCombine(double elapsedTime);
    void OnEnterBursting();
    bool OnUpdateBursting(double elapsedTime);
    void OnLeaveBursting();
    void OnEnterApplyChange();
    bool OnUpdateApplyChange(double elapsedTime);
    void OnEnterExplosion();
    bool OnUpdateExplosion(double elapsedTime);
    bool OnUpdateDrop(double elapsedTime);
    bool OnUpdateCollect(double elapsedTime);
    void OnEnterButterfly();
    bool OnUpdateButterfly(double elapsedTime);
    void OnEnterMoving();
    bool OnUpdateMoving(double elapsedTime);
    void OnEnterChangeable();
    bool OnUpdateChangeable(double elapsedTime);
    void OnEnterColorChanger();
    bool OnUpdateColorChanger(double elapsedTime);
    void OnEnterJumping();
    bool OnUpdateJumping(double elapsedTime);
    void OnEnterSpawnJumper();
    bool OnUpdateSpawnJumper(double elapsedTime);
    void OnEnterTimeBomb();
    bool OnUpdateTimeBomb(double elapsedTime);
    void OnEnterBreeding();
    bool OnUpdateBreeding(double elapsedTime);
    void OnEnterMission();
    bool OnUpdateMission(double elapsedTime);
    void OnEnterCheering();
    bool OnUpdateCheering(double elapsedTime);
    void OnEnterIntruder();
    void OnEnterClear();
    void OnEnterBurstBombs();
    void OnEnterBonusTime();
    bool OnUpdateBonusTime(double elapsedTime);
    void OnEnterMissionClear();
    bool OnUpdateMissionClear(double elapsedTime);
    void OnEnterMissionFailed();
    void OnEnterLevelClear();
    void OnEnterLevelFailed();

    // True on the first entry of a state in this turn, which it marks as processed.
    bool FirstEntry(PlayState state);

    static inline Engine::Handle<Playboard> s_instance;

    BoardScreens* m_screens = nullptr;
    Engine::Object* m_fieldAnchor = nullptr;
    bool m_isStartSwitching = false;
    Elements::Element* m_swap1stElement = nullptr;
    Elements::Element* m_swap2ndElement = nullptr;
    Elements::Element* m_designatedElement = nullptr;
    Engine::Handle<Elements::Slimer> m_activeSlimer;
    Engine::RoutineRef m_slimerThrow;
    int m_specialBursting = 0;
    int m_rainbowBursting = 0;
    bool m_isBonusTime = false;
    bool m_isSkip = false;
    ZorvKel3::LevelData::Mode m_levelMode = ZorvKel3::LevelData::Mode::Normal;
    ZorvKel3::LevelData m_levelData;
    int m_curLevel = 0;
    int m_moves = 0;
    int m_maxMoves = 0;
    int m_bonusTimeScore = 0;
    bool m_isClear = false;
    int m_combo = 0;
    int m_countine = 0;
    ZorvKel3::TouchState m_touchState = ZorvKel3::TouchState::Switching;
    bool m_isVisibleComboNoti = false;
    bool m_isPartyTime = false;
    float m_partyTimeScale = 1;
    bool m_isSwitching = false;
    bool m_isSwitchable = false;
    bool m_isSpecialMatching = false;
    int m_gameScore = 0;
    int m_stars = 0;
    bool m_isSkipable = false;
    std::vector<Slots::Slot*> m_slotList;
    Slots::Intruder* m_intruder = nullptr;
    PlayState m_curPlayState = PlayState::Prepare;
    PlayState m_stateAfterMatching = PlayState::BurstButterfly;
    std::array<bool, static_cast<size_t>(PlayState::_MAX)> m_stateChecker{};
    bool m_isOpenedMissionBriefing = false;
    bool m_hasGuide = false;
    bool m_hasBurstableElements = false;
    bool m_hasObscured = false;
    bool m_needDelayForButterfly = false;
    float m_delayForButterfly = 0;
    bool m_isMoving = false;
    int m_arcadeUnitsPaid = 0;
    bool m_isStartFailed = false;
    std::vector<Slots::Slot*> m_tempSlotList;
    std::vector<Slots::Slot*> m_defaultMovableSlots;
    bool m_isAskContinue = false;
    std::vector<Engine::Handle<Elements::Element>> m_switchingTargets;
    bool m_isPausedSwitchingIndicator = false;
    float m_hintDisplayTime = 0;
    std::vector<Slots::Slot*> m_matchableSlots;
    std::vector<Slots::Slot*> m_matchableTempSlots;
    std::vector<Slots::Slot*> m_hintSquare;
    std::vector<Engine::Handle<Engine::Object>> m_hintGlows;
    float m_dropDirDisplayTime = 0;
    std::vector<Slots::Slot*> m_dropDirHeadList;
    // The local time of the last piggy coin placed or collected.
    double m_latestPiggyCoinSpawn = LocalSeconds();
    // What the level's routines have in the air (coins, shots, loose boosters), handed back to the pool when a
    // level starts before they land.
    std::vector<Engine::Handle<Engine::Object>> m_flyingObjects;
    int m_tutorialStep = -1;
    std::optional<ZorvKel3::Tutorial> m_curTutorial;
    bool m_isTutorialSkip = false;
    std::function<void(const ZorvKel3::Tutorial&)> m_onStartTutorialCallback;
    std::function<void()> m_onSkipTutorialCallback;
    ItemType m_reservedItem = ItemType::None;
    bool m_isItemActivated = false;
    ItemTargetedCallback m_onItemTargetedCallback;
    ItemActivatedCallback m_onItemActivatedCallback;
    // Children of the field, made with the first level.
    Slots::Guider* m_guider = nullptr;
    Border* m_guideLine = nullptr;
    Border* m_border = nullptr;
    Engine::SpriteRenderer* m_underRenderer = nullptr;
    Elements::Element* m_boosterInFlight = nullptr;
};

} // namespace ZorvKel3
