/*
 * Keeps a marker at a level's place on the map and, late in each frame, shifts its contents to the
 * view's edge when that place is scrolled out of sight. The node itself moves through SetPosition
 * or the tween in MovePosition, while the edge shift goes to the child contents, so the two do not
 * disturb each other. Initialize must supply the controller first: without it the late frame and a
 * press do nothing.
 */
#include "flow/map/LevelIndicator.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "flow/map/MapController.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<LevelIndicator>("LevelIndicator");

} // namespace

void LevelIndicator::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Ref("contents", m_contents);
    binder.Ref("button", m_button);
    binder.Ref("arrow", m_arrow);
}

void LevelIndicator::OnCreate()
{
    CanvasElement::OnCreate();
    m_button->OnClick().Add([this] { OnClick(); });
    m_arrow->SetActive(false);
    m_button->SetInteractable(false);
}

void LevelIndicator::Initialize(MapController* controller, float topLimit, float botLimit)
{
    m_mapController = controller;
    m_topLimit = topLimit;
    m_botLimit = botLimit;
}

void LevelIndicator::SetPosition(Engine::Vec2 position)
{
    // A move still running would overwrite the new place on its next step.
    Engine::Tweens::Kill(*this);
    Rect().SetAnchoredPosition(position);
}

void LevelIndicator::MovePosition(Engine::Vec2 position)
{
    Engine::RectTransform* rect = &Rect();
    Engine::Tween(*this)
        .To([rect] { return rect->AnchoredPosition(); }, [rect](Engine::Vec2 at) { rect->SetAnchoredPosition(at); },
            position, 0.75f)
        .Ease(Engine::Ease::OutQuad);
}

void LevelIndicator::SetInteractable(bool interactable)
{
    m_button->SetInteractable(interactable);
}

void LevelIndicator::OnClick()
{
    if (m_mapController)
        m_mapController->ScrollToFocusedLevel();
}

void LevelIndicator::OnLateFrame()
{
    if (!m_mapController)
        return;
    // The marker's foot in the view, and the edges where it waits when its level is out of sight.
    const Engine::Rect view = m_mapController->ViewRect();
    // Content offset plus the marker's place gives its height in the view's coordinates. With a
    // view from -960 to 960 and a bottom limit of 300, bottom is -660; a marker at -900 gets an
    // offset of 240 and waits at -660.
    const float y = m_mapController->ContentOffset() + Rect().AnchoredPosition().y;
    const float bottom = view.min.y + m_botLimit;
    const float top = view.max.y - m_topLimit;
    State state = State::Normal;
    float offset = 0;
    if (y < bottom) {
        state = State::Bottom;
        offset = bottom - y;
    } else if (y > top) {
        state = State::Top;
        offset = top - y;
    }
    m_contents->SetLocalPosition({0, offset, 0});
    SetState(state);
}

void LevelIndicator::SetState(State state)
{
    // This runs late in each frame, so without the early return the pop below would restart every
    // time and the contents would stay near zero scale.
    if (state == m_state)
        return;
    m_state = state;
    m_arrow->SetActive(state != State::Normal);
    m_arrow->SetLocalRotation(state == State::Top ? 180.0f : 0.0f);
    SetInteractable(state != State::Normal);
    m_contents->SetLocalScale(0);
    Engine::Tween(*m_contents).Scale(1, 0.3f).Ease(Engine::Ease::OutBack);
}

} // namespace ZorvKel3
