#pragma once

// One mission of a level as the screens show it: the kind's icon with the count still to go, and a tick once done.

#include "content/LevelData.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Label;
class UIImage;
} // namespace Engine

namespace ZorvKel3 {

class MissionInstance;

class MissionInfo : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;

    void SetInfo(const Mission& mission, int index);
    // Shows the count still to go; true when it changed.
    bool UpdateMission(const MissionInstance& mission);
    void SetSprite(MissionType type);

    const Mission& Item() const { return m_mission; }

private:
    Engine::UIImage* m_missionImage = nullptr;
    Engine::Object* m_checkedImage = nullptr;
    Engine::Object* m_amountGroup = nullptr;
    Engine::Label* m_amountText = nullptr;
    Mission m_mission;
    int m_shownCount = -1;
};

} // namespace ZorvKel3
