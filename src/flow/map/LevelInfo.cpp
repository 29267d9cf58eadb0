/*
 * Shows one level's state on a map stop and turns a press on it into a level choice. SetLevel
 * stores the number and mode and writes the label; UpdateData then rereads the level list and the
 * player's progress and sets every icon, star and button from them. Nothing here watches for
 * changes, so whoever alters the progress or the current level has to call UpdateData again. A
 * choice travels through MapController's shared CurLevel and a broadcast.
 */
#include "flow/map/LevelInfo.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"
#include "flow/map/MapController.h"
#include "framework/pool/ObjectPoolManager.h"
#include "framework/pool/VfxPlayer.h"
#include "services/SystemConfigure.h"

namespace ZorvKel3 {

using ZorvFrame::SystemConfigure;

namespace {

const bool REGISTERED = Engine::RegisterNode<LevelInfo>("LevelInfo");

} // namespace

void LevelInfo::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Ref("levelText", m_levelText);
    binder.Ref("missionAnchor", m_missionAnchor);
    binder.Ref("missionImages", m_missionImages);
    binder.Ref("fxAnchor", m_fxAnchor);
    binder.Ref("intruderIndicator", m_intruderIndicator);
    binder.Ref("bonusIndicator", m_bonusIndicator);
    binder.Ref("playableGroup", m_playableGroup);
    binder.Ref("button", m_button);
    binder.Ref("buttonImage", m_buttonImage);
    binder.Field("normalButtonSprite", m_normalButtonSprite);
    binder.Field("focusedButtonSprite", m_focusedButtonSprite);
    binder.Ref("starImages", m_starImages);
    binder.Ref("lockedGroup", m_lockedGroup);
}

void LevelInfo::OnCreate()
{
    CanvasElement::OnCreate();
    m_button->OnClick().Add([this] { OnSelected(); });
}

void LevelInfo::OnEnabled()
{
    // The level is zero until SetLevel runs, so a stop enabled before it is numbered has nothing
    // to look up.
    CanvasElement::OnEnabled();
    if (m_level > 0)
        UpdateData();
}

void LevelInfo::SetLevel(int level, LevelData::Mode mode)
{
    m_level = level;
    m_mode = mode;
    m_levelText->SetText(Engine::FormatComposite("{0:n0}", level));
}

bool LevelInfo::IsLocked() const
{
    // This looks at the player's progress alone; the debug and open-stages switches that
    // UpdateData honours do not change the answer.
    return Player::GetClearState(m_level) == Player::Level::State::NoPlay;
}

void LevelInfo::UpdateData()
{
    const LevelManager* levels = LevelManager::Instance();
    // The last page can have more stops than there are levels left. With 20 levels and 15 stops a
    // page, the second page hides the children of its last ten stops, while the stops themselves
    // stay active and keep their numbers.
    const bool exists = levels && m_level <= levels->GetMaxLevel(m_mode);
    for (size_t index = 0; index < Owner().ChildCount(); ++index)
        Owner().Child(index).SetActive(exists);
    if (!exists)
        return;

    m_clearInfo = Player::GetClearInfo(m_level);
    m_levelInfo = levels->FindLevel(m_level, m_mode);

    m_bonusIndicator->SetActive(m_levelInfo && m_levelInfo->m_episodeGoal && !Player::IsEpisodeClear(m_level));

    const MissionType mission = m_levelInfo ? m_levelInfo->m_mission : MissionType::None;
    const bool intruder = mission == MissionType::Intruder;
    for (Engine::Object* indicator : m_intruderIndicator)
        indicator->SetActive(intruder);
    const ContentsSetting* contents = ContentsSetting::Instance();
    // An intruder mission is shown by its own indicators, so it gets no icon, and the mission
    // images and their anchor are hidden along with it.
    const Engine::Sprite* icon = contents && !intruder ? contents->GetMissionSprite(mission) : nullptr;
    for (Engine::UIImage* image : m_missionImages) {
        image->Owner().SetActive(icon != nullptr);
        if (icon)
            image->SetSprite(icon);
    }
    m_missionAnchor->SetActive(icon != nullptr);

    const Player::Level::State state = Player::GetClearState(m_level);
    const bool debug = SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsDebugMode();
    const bool openStages = SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsOpenStages();
    if (state != Player::Level::State::NoPlay) {
        m_lockedGroup->SetActive(false);
        m_playableGroup->SetActive(true);
        // Star index 0 needs a result of at least 1, so a result of 2 lights the first two stars
        // and leaves the third dark.
        for (size_t index = 0; index < m_starImages.size(); ++index)
            m_starImages[index]->SetActive(m_clearInfo && m_clearInfo->m_result >= static_cast<int>(index) + 1);
    } else {
        // Look and press follow different switches for an unplayed level: open stages give it the
        // playable look, while debug mode makes its button respond.
        m_lockedGroup->SetActive(!openStages);
        m_playableGroup->SetActive(openStages);
        for (Engine::Object* star : m_starImages)
            star->SetActive(false);
    }
    // The focused picture depends on the current level, so when that changes both the old stop and
    // the new one need UpdateData.
    m_buttonImage->SetSprite(m_level == Player::CurrentLevel() ? m_focusedButtonSprite : m_normalButtonSprite);
    m_button->SetInteractable(state != Player::Level::State::NoPlay || debug);
}

// Plays the effect and the pop without touching the locked and playable groups; the stop keeps its
// locked look until the next UpdateData.
void LevelInfo::Unlock(const Engine::Template* fxTemplate)
{
    if (fxTemplate) {
        if (auto* effect = ZorvFrame::ObjectPoolManager::InstantiateVfx(fxTemplate, m_fxAnchor->Position(), 1)) {
            // Under the anchor the effect moves with the stop while the map scrolls.
            effect->Owner().SetParent(m_fxAnchor);
            effect->Owner().SetLocalScale(1);
        }
    }
    // The stop opens with a pop, whether or not an effect plays over it.
    Engine::Tween(Owner()).PunchScale(Engine::Vec3(0.25f), 0.5f, 10, 1);
}

void LevelInfo::Accentuate()
{
    Engine::Tween(Owner()).PunchScale(Engine::Vec3(0.1f), 0.5f, 10, 1);
}

void LevelInfo::OnSelected()
{
    // Presses are dropped while the marker walks, since the walk may itself end in a level choice.
    if (MapController::IsBusy)
        return;
    // The level is stored before the broadcast so that listeners can read it from CurLevel.
    MapController::CurLevel = m_level;
    EventMessenger::Broadcast(Message::SelectLevel);
}

} // namespace ZorvKel3
