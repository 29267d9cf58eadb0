/*
 * Fills one mission entry from a level's Mission, then rewrites its number as the matching
 * MissionInstance reports a different count. Bind has to supply the node pointers first, and
 * SetInfo then sets the baseline that UpdateMission compares against. The tick takes the number's
 * place when the count reaches zero.
 */
#include "flow/widgets/MissionInfo.h"

#include "board/MissionManager.h"
#include "content/ContentsSetting.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<MissionInfo>("MissionInfo");

} // namespace

void MissionInfo::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Ref("missionImage", m_missionImage);
    binder.Ref("checkedImage", m_checkedImage);
    binder.Ref("amountGroup", m_amountGroup);
    binder.Ref("amountText", m_amountText);
}

void MissionInfo::SetSprite(MissionType type)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    // An image without a sprite would draw a white square; a kind without an icon keeps the template's.
    if (const Engine::Sprite* sprite = contents ? contents->GetMissionSprite(type) : nullptr)
        m_missionImage->SetSprite(sprite);
}

void MissionInfo::SetInfo(const Mission& mission, int /*index*/)
{
    m_mission = mission;
    SetSprite(mission.Type());
    const bool counted = mission.Count() > 0;
    m_amountText->SetText(Engine::FormatComposite("{0:n0}", mission.Count()));
    m_amountGroup->SetActive(counted);
    // UpdateMission reports no change until the count differs from this one, so the first update
    // after SetInfo may well do nothing.
    m_shownCount = mission.Count();
    m_checkedImage->SetActive(false);
}

bool MissionInfo::UpdateMission(const MissionInstance& mission)
{
    const int count = mission.DisplayCount();
    if (count == m_shownCount)
        return false;
    m_shownCount = count;
    m_amountText->SetText(Engine::FormatComposite("{0:n0}", std::max(0, count)));
    // The visible amount group marks a counted mission that is not yet done. One that SetInfo
    // started without a count has the group hidden, so it gets no tick here.
    if (m_amountGroup->ActiveSelf() && count <= 0) {
        m_amountGroup->SetActive(false);
        m_checkedImage->SetActive(true);
    }
    return true;
}

} // namespace ZorvKel3
