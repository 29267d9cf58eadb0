#pragma once

// A level's stop on the map: its number, its mission's icon, its stars, a locked or playable look, the gift of an
// unfinished episode goal, and a press that chooses the level.

#include "content/LevelData.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace Engine {
class Button;
class Label;
class UIImage;
struct Sprite;
} // namespace Engine

namespace ZorvKel3 {

class LevelInfo : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;

    void SetLevel(int level, LevelData::Mode mode);
    void UpdateData();
    void Unlock(const Engine::Template* fxTemplate);
    void Accentuate();
    void OnSelected();

    int Level() const { return m_level; }
    bool IsLocked() const;

private:
    LevelData::Mode m_mode = LevelData::Mode::Normal;
    int m_level = 0;
    Engine::Label* m_levelText = nullptr;
    Engine::Object* m_missionAnchor = nullptr;
    std::vector<Engine::UIImage*> m_missionImages;
    Engine::Object* m_fxAnchor = nullptr;
    std::vector<Engine::Object*> m_intruderIndicator;
    Engine::Object* m_bonusIndicator = nullptr;
    Engine::Object* m_playableGroup = nullptr;
    Engine::Button* m_button = nullptr;
    Engine::UIImage* m_buttonImage = nullptr;
    const Engine::Sprite* m_normalButtonSprite = nullptr;
    const Engine::Sprite* m_focusedButtonSprite = nullptr;
    std::vector<Engine::Object*> m_starImages;
    Engine::Object* m_lockedGroup = nullptr;
    std::optional<Player::Level> m_clearInfo;
    const LevelManager::LevelInfo* m_levelInfo = nullptr;
};

} // namespace ZorvKel3
