/*
 * Presents a level's goals twice: on a screen where the player decides whether to play, and in a
 * short notice that closes by itself. Both collect their mission entries once at creation and fill
 * them through ShowMissions on each opening. The first reports the decision by choosing which
 * callback becomes OnCloseCallback before it closes. The second reports through Player, where it
 * records whether extra moves were earned from a reward ad.
 */
#include "flow/screens/UIMission.h"

#include "content/ContentsSetting.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"
#include "flow/scenes/MainScene.h"
#include "flow/widgets/MissionInfo.h"
#include "framework/core/Log.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"

namespace ZorvKel3 {

using ZorvFrame::TextTable;
using ZorvFrame::Sound::SoundManager;
using ZorvFrame::UI::UIManager;

namespace {

const bool REGISTERED =
    Engine::RegisterNode<UIMission>("UIMission") && Engine::RegisterNode<UIMissionNoti>("UIMissionNoti");

// Takes a pointer to member so that callers can name a sound without fetching ContentsSetting;
// without settings it stays silent.
void PlaySfx(ZorvFrame::Sound::Sfx ContentsSetting::*sfx)
{
    if (ContentsSetting* contents = ContentsSetting::Instance())
        SoundManager::Play(contents->*sfx);
}

} // namespace

// Hides every entry first, because the same entries are reused and a level with fewer goals would
// otherwise show leftovers. An intruder level swaps the goals for the description, but only if the
// template has one.
void ShowMissions(const LevelData& level, Engine::Object* missionGroup, Engine::Object* intruderDesc,
                  const std::vector<MissionInfo*>& entries)
{
    for (MissionInfo* entry : entries)
        entry->Owner().SetActive(false);
    if (level.IsIntruderMode() && intruderDesc) {
        missionGroup->SetActive(false);
        intruderDesc->SetActive(true);
        return;
    }
    // An empty list is logged but not fatal: the group is still shown, with no entries in it.
    if (level.Missions().empty())
        ZorvFrame::Log::Error("There is no mission set in the level.");
    missionGroup->SetActive(true);
    if (intruderDesc)
        intruderDesc->SetActive(false);
    // Stops at the shorter list, so with 4 missions and 3 entries the fourth isn't shown.
    for (size_t index = 0; index < level.Missions().size() && index < entries.size(); ++index) {
        entries[index]->Owner().SetActive(true);
        entries[index]->SetInfo(level.Missions()[index], static_cast<int>(index));
    }
}

void UIMission::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("levelText", m_levelText);
    binder.Ref("intruderDesc", m_intruderDesc, false);
    binder.Ref("missionGroup", m_missionGroup);
    binder.Ref("starIndicators", m_starIndicators);
    binder.Ref("unlockGuideGroup", m_unlockGuideGroup, false);
    binder.Handler("OnPlay", &UIMission::OnPlay);
    binder.Handler("OnExtraMoves", &UIMission::OnExtraMoves);
    binder.Handler("OnCloseUnlockGuide", &UIMission::OnCloseUnlockGuide);
}

void UIMission::OnCreate()
{
    UILayer::OnCreate();
    m_missionGroup->GetComponentsInChildren(m_missionInfos, true);
}

UIMission* UIMission::OPEN(int level)
{
    if (!UIManager::IsValidInstance())
        return nullptr;
    return UIManager::Instance()->Open<UIMission>("Mission", {level});
}

// Resets what an earlier opening may have left behind, including the reserved boosters. The
// callbacks are emptied here too, so a caller has to set them after OPEN returns, or they are
// lost.
void UIMission::OnOpen()
{
    UILayer::OnOpen();
    Player::ClearReservedBoosters();
    m_mode = LevelData::Mode::Normal;
    m_level = Argument<int>(0);
    m_chosen = false;
    m_levelText->SetText(Engine::FormatComposite("{0} {1:n0}", TextTable::Localize("level"), m_level));
    const int stars = Player::GetClearStars(m_level);
    for (size_t index = 0; index < m_starIndicators.size(); ++index)
        m_starIndicators[index]->SetActive(static_cast<int>(index) < stars);
    const LevelManager* levels = LevelManager::Instance();
    // With no manager or no loadable level, a default LevelData is shown instead, which still
    // clears entries filled earlier.
    if (std::optional<LevelData> data = levels ? levels->LoadLevel(m_level, m_mode) : std::nullopt)
        ShowMissions(*data, m_missionGroup, m_intruderDesc, m_missionInfos);
    else
        ShowMissions(LevelData(), m_missionGroup, m_intruderDesc, m_missionInfos);
    OnCloseCallback = {};
    OnPlayWithExtraMovesCallback = {};
    OnPlayCallbackCallback = {};
    OnCancelCallback = {};
    if (m_unlockGuideGroup)
        m_unlockGuideGroup->SetActive(false);
}

void UIMission::OnPlay()
{
    if (IsClosing)
        return;
    PlaySfx(&ContentsSetting::m_sfxUILevelStart);
    // Must be set before Close(), which would otherwise replace the chosen callback with the
    // cancel one.
    m_chosen = true;
    OnCloseCallback = OnPlayCallbackCallback;
    Close();
}

void UIMission::OnExtraMoves()
{
    if (IsClosing)
        return;
    m_chosen = true;
    OnCloseCallback = OnPlayWithExtraMovesCallback;
    Close();
}

void UIMission::OnCloseUnlockGuide()
{
    m_closeByBackkey = true;
    if (m_unlockGuideGroup)
        m_unlockGuideGroup->SetActive(false);
}

// Every way out ends here. Without a choice from OnPlay or OnExtraMoves, such as with the back
// key, it counts as a cancel.
void UIMission::Close()
{
    if (IsClosing)
        return;
    if (!m_chosen)
        OnCloseCallback = OnCancelCallback;
    UILayer::Close();
}

void UIMissionNoti::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("intruderDesc", m_intruderDesc, false);
    binder.Field("duration", m_duration);
    binder.Ref("missionGroup", m_missionGroup);
    binder.Ref("addMovesGroup", m_addMovesGroup);
    binder.Ref("goalGuideGroup", m_goalGuideGroup);
    binder.Handler("OnAddMoves", &UIMissionNoti::OnAddMoves);
}

void UIMissionNoti::OnCreate()
{
    UILayer::OnCreate();
    m_missionGroup->GetComponentsInChildren(m_missionInfos, true);
}

UIMissionNoti* UIMissionNoti::OPEN(const LevelData& level, int levelNumber)
{
    if (!UIManager::IsValidInstance())
        return nullptr;
    return UIManager::Instance()->Open<UIMissionNoti>("MissionNoti", {level, levelNumber});
}

// Drops any extra moves reserved earlier, then picks one of two forms. Opening level 1 with
// LastLevel() below 2 shows the goal guide and hides the offer of moves; other openings do the
// reverse and start the timer.
void UIMissionNoti::OnOpen()
{
    UILayer::OnOpen();
    Player::SetIsReservedExtraMoves(false);
    ShowMissions(Argument<LevelData>(0), m_missionGroup, m_intruderDesc, m_missionInfos);
    const bool firstLesson = Argument<int>(1) == 1 && Player::LastLevel() < 2;
    // Values of 0 or less switch the timer off in OnFrame, so the first lesson stays until
    // something closes it.
    m_openTime = firstLesson ? -1 : Engine::Time::RealNow();
    m_addMovesGroup->SetActive(!firstLesson);
    m_goalGuideGroup->SetActive(firstLesson);
    PlaySfx(&ContentsSetting::m_voiceReady);
}

void UIMissionNoti::OnFrame()
{
    UILayer::OnFrame();
    // Real time is compared with the opening: opened at 100 with m_duration 3, the notice closes
    // on the first frame at 103 or later.
    if (!IsClosing && m_openTime > 0 && Engine::Time::RealNow() - m_openTime >= m_duration)
        Close();
}

void UIMissionNoti::Close()
{
    if (IsClosing)
        return;
    PlaySfx(&ContentsSetting::m_voiceGo);
    UILayer::Close();
}

void UIMissionNoti::OnAddMoves()
{
    if (IsClosing || Player::IsReservedExtraMoves())
        return;
    // Stops the timer so that the notice doesn't close by itself while the ad is being shown.
    m_openTime = 0;
    MainScene* main = MainScene::Instance();
    if (!main) {
        Close();
        return;
    }
    Engine::Handle<UIMissionNoti> self(*this);
    main->ShowRewardAdvertising([self](bool result) {
        // The result is stored even if the notice has gone by then, since Player holds it. Without
        // a reward the notice closes just the same, with no moves reserved.
        Player::SetIsReservedExtraMoves(result);
        if (UIMissionNoti* notice = self.Get())
            notice->Close();
    });
}

} // namespace ZorvKel3
