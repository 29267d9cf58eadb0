#pragma once

// The popups that frame a level's start: the briefing "Mission" that the lobby opens (the level, its best stars,
// its missions and the play button), and the notice "MissionNoti" that the board opens as play begins, which
// recalls the missions, offers three extra moves for a video and closes by itself.

#include "content/LevelData.h"
#include "framework/ui/UILayer.h"

#include <functional>
#include <vector>

namespace Engine {
class Label;
}

namespace ZorvKel3 {

class MissionInfo;

// Fills the entries with a level's missions, or shows the intruder's text instead.
void ShowMissions(const LevelData& level, Engine::Object* missionGroup, Engine::Object* intruderDesc,
                  const std::vector<MissionInfo*>& entries);

class UIMission : public ZorvFrame::UI::UILayer {
public:
    using Action = std::function<void()>;

    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnOpen() override;
    void Close() override;

    static UIMission* OPEN(int level);

    void OnPlay();
    void OnExtraMoves();
    void OnCloseUnlockGuide();

    Action OnCancelCallback;
    Action OnPlayWithExtraMovesCallback;
    Action OnPlayCallbackCallback;

private:
    Engine::Label* m_levelText = nullptr;
    Engine::Object* m_intruderDesc = nullptr;
    Engine::Object* m_missionGroup = nullptr;
    std::vector<Engine::Object*> m_starIndicators;
    Engine::Object* m_unlockGuideGroup = nullptr;
    LevelData::Mode m_mode = LevelData::Mode::Normal;
    int m_level = 0;
    std::vector<MissionInfo*> m_missionInfos;
    bool m_chosen = false;
};

class UIMissionNoti : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnOpen() override;
    void OnFrame() override;
    void Close() override;

    static UIMissionNoti* OPEN(const LevelData& level, int levelNumber);

    void OnAddMoves();

private:
    Engine::Object* m_intruderDesc = nullptr;
    float m_duration = 2.5f;
    Engine::Object* m_missionGroup = nullptr;
    Engine::Object* m_addMovesGroup = nullptr;
    Engine::Object* m_goalGuideGroup = nullptr;
    double m_openTime = 0;
    std::vector<MissionInfo*> m_missionInfos;
};

} // namespace ZorvKel3
