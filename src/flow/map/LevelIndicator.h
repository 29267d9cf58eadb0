#pragma once

// The marker that stands over the player's current level. While the level is scrolled out of view the marker
// waits at the view's edge with an arrow, and a press on it scrolls back.

#include "engine/ui/RectTransform.h"

namespace Engine {
class Button;
}

namespace ZorvKel3 {

class MapController;

class LevelIndicator : public Engine::CanvasElement {
public:
    enum class State : int { Normal = 0, Top = 1, Bottom = 2 };

    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnLateFrame() override;

    void Initialize(MapController* controller, float topLimit, float botLimit);
    void SetState(State state);
    // Places the marker on a point of the map's content, at once or over 0.75 s.
    void SetPosition(Engine::Vec2 position);
    void MovePosition(Engine::Vec2 position);
    void SetInteractable(bool interactable);
    void OnClick();

    State CurrentState() const { return m_state; }
    Engine::Object* Arrow() const { return m_arrow; }

private:
    Engine::Object* m_contents = nullptr;
    Engine::Button* m_button = nullptr;
    Engine::Object* m_arrow = nullptr;
    MapController* m_mapController = nullptr;
    State m_state = State::Normal;
    // Design pixels between the view's edges and the marker waiting there.
    float m_topLimit = 260;
    float m_botLimit = 300;
};

} // namespace ZorvKel3
