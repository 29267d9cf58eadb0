/*
 * Turns pointer calls into widget state, and widget state into pictures and callbacks. CanvasInput
 * delivers presses, drags and clicks; the handlers that act on them first ask IsInteractable, then
 * go through one setter (Squash, SetIsOn or SetValue) that returns early when nothing changes. The
 * toggle and slider setters store the value, update the picture through Show, and only then run
 * the bound handler followed by the event's listeners, so a callback finds the widget already in
 * its new state. A toggle and its group call each other: the toggle joins and leaves with its
 * enabled state, and the group turns the others off.
 */
#include "engine/ui/Button.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// The registrations run as a side effect of initialising this constant. They are chained with &&,
// so one that returns false keeps those after it from running.
const bool REGISTERED = RegisterNode<Button>("PlainButton") && RegisterNode<Toggle>("Toggle") &&
                        RegisterComponent<ToggleGroup>("ToggleGroup") && RegisterNode<Slider>("Slider");

} // namespace

void Selectable::Bind(Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("interactable", m_interactable);
    binder.Field("normalColor", m_normalColor);
    binder.Field("disabledColor", m_disabledColor);
}

// Asked again at each event, not cached, so a group that is closed in the middle of a press also
// stops the click that would end it. The walk starts at the owner, so a canvas group on the
// widget's own object counts too.
bool Selectable::IsInteractable() const
{
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::Bind(Binder& binder)
{
    Selectable::Bind(binder);
    binder.Event("onClick", m_onClick);
}

// The scale at creation is what the button springs back to; a scale set on the owner later is not
// picked up.
void Button::OnCreate()
{
    Selectable::OnCreate();
    m_restScale = Owner().LocalScale();
}

// CanvasInput delivers nothing to a disabled component, so a button disabled while held would get
// no release and would come back still squashed. The scale is put back at once, without a tween.
void Button::OnDisabled()
{
    if (m_squashed) {
        Tweens::Kill(Owner());
        Owner().SetLocalScale(m_restScale);
        m_squashed = false;
    }
}

// Repeated calls with the same state do nothing, so a release after the pointer has already left
// doesn't restart the tween.
void Button::Squash(bool held)
{
    if (held == m_squashed)
        return;
    m_squashed = held;
    Object& owner = Owner();
    // The earlier tween goes first, or a quick press and release would leave two tweens pulling
    // the scale to different ends.
    Tweens::Kill(owner);
    if (held) {
        // Taken from the rest scale, not the current one, so pressing again during the spring back
        // doesn't add up. A rest scale of (2, 2, 1) gives (2.12, 1.8, 1).
        const Vec3 squashed(m_restScale.x * PRESSED_SCALE.x, m_restScale.y * PRESSED_SCALE.y, m_restScale.z);
        Tween(owner).Scale(squashed, 0.08f).Ease(Ease::OutQuad).Unscaled();
    } else {
        Tween(owner).Scale(m_restScale, 0.25f).Ease(Ease::OutBack).Unscaled();
    }
}

void Button::OnPointerDown(const PointerData& /*data*/)
{
    if (IsInteractable())
        Squash(true);
}

// Does not ask IsInteractable: a button made non-interactable while held must still spring back.
void Button::OnPointerUp(const PointerData& /*data*/)
{
    Squash(false);
}

void Button::OnPointerEnter(const PointerData& /*data*/)
{
    if (IsInteractable())
        Squash(true);
}

void Button::OnPointerExit(const PointerData& /*data*/)
{
    Squash(false);
}

void Button::OnPointerClick(const PointerData& /*data*/)
{
    if (IsInteractable())
        OnClicked();
}

void Button::Click()
{
    if (IsInteractable())
        OnClicked();
}

void Button::OnClicked()
{
    // The handler may close the popup that holds the button; the listeners still hear of the click.
    if (m_onClick)
        m_onClick();
    m_clicked.Invoke();
}

void Toggle::Bind(Binder& binder)
{
    Selectable::Bind(binder);
    binder.Field("isOn", m_isOn);
    binder.Event("onChange", m_onChange);
    binder.Ref("onGraphic", m_onGraphic, false);
    binder.Ref("offGraphic", m_offGraphic, false);
    binder.Ref("group", m_group, false);
    binder.Field("transition", m_transition);
}

void Toggle::OnCreate()
{
    Selectable::OnCreate();
    Show();
}

// Joining a group while on turns the group's other toggles off, so of several that start on, the
// last to be enabled stays on.
void Toggle::OnEnabled()
{
    if (m_group)
        m_group->Add(*this);
}

void Toggle::OnDisabled()
{
    if (m_group)
        m_group->Remove(*this);
}

// The old group is left before the pointer changes. A disabled toggle only stores the group and
// joins it in OnEnabled.
void Toggle::SetGroup(ToggleGroup* group)
{
    if (m_group && IsActiveAndEnabled())
        m_group->Remove(*this);
    m_group = group;
    if (m_group && IsActiveAndEnabled())
        m_group->Add(*this);
}

void Toggle::SetIsOn(bool on, bool notify)
{
    if (on == m_isOn)
        return;
    m_isOn = on;
    Show();
    // Runs before this toggle's own callbacks, so listeners hear of the others going off before
    // they hear of this one going on.
    if (on && m_group)
        m_group->TurnedOn(*this);
    if (notify) {
        if (m_onChange)
            m_onChange(on);
        m_changed.Invoke(on);
    }
}

void Toggle::OnPointerClick(const PointerData& /*data*/)
{
    if (!IsInteractable())
        return;
    // Without this, a click on the group's only lit toggle would leave none on. Only clicks are
    // held to it; SetIsOn(false) from code still turns the toggle off.
    if (m_isOn && m_group && !m_group->AllowSwitchOff())
        return;
    SetIsOn(!m_isOn);
}

void Toggle::Show()
{
    if (m_onGraphic)
        m_onGraphic->SetActive(m_isOn);
    if (m_offGraphic)
        m_offGraphic->SetActive(!m_isOn);
}

void ToggleGroup::Bind(Binder& binder)
{
    binder.Field("allowSwitchOff", m_allowSwitchOff);
}

Toggle* ToggleGroup::ActiveToggle() const
{
    const auto found = std::ranges::find_if(m_toggles, [](const Toggle* toggle) { return toggle->IsOn(); });
    return found == m_toggles.end() ? nullptr : *found;
}

// Adding a toggle twice keeps one entry, but the check for being on runs either way.
void ToggleGroup::Add(Toggle& toggle)
{
    if (std::ranges::find(m_toggles, &toggle) == m_toggles.end())
        m_toggles.push_back(&toggle);
    if (toggle.IsOn())
        TurnedOn(toggle);
}

void ToggleGroup::Remove(Toggle& toggle)
{
    std::erase(m_toggles, &toggle);
}

void ToggleGroup::TurnedOn(Toggle& toggle)
{
    // Copied: turning a toggle off runs its listeners, which may change the group.
    const std::vector<Toggle*> others = m_toggles;
    for (Toggle* other : others) {
        if (other != &toggle && other->IsOn())
            other->SetIsOn(false);
    }
}

void Slider::Bind(Binder& binder)
{
    Selectable::Bind(binder);
    binder.Field("minValue", m_minValue);
    binder.Field("maxValue", m_maxValue);
    binder.Field("value", m_value);
    binder.Field("wholeNumbers", m_wholeNumbers);
    binder.Field("direction", m_direction);
    binder.Event("onChange", m_onChange);
    binder.Ref("fill", m_fill, false);
    binder.Ref("handle", m_handle, false);
}

// Brings a loaded value into range without telling listeners. The bounds are sorted first because
// std::clamp needs low before high, and a slider may have its minimum above its maximum.
void Slider::OnCreate()
{
    Selectable::OnCreate();
    m_value = std::clamp(m_value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    Show();
}

void Slider::SetRange(float min, float max)
{
    m_minValue = min;
    m_maxValue = max;
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole)
{
    m_wholeNumbers = whole;
    SetValue(m_value);
}

// A range of zero width gives 0 instead of dividing by zero. With a reversed range of 10 to 0, the
// value 7.5 gives -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const
{
    const float span = m_maxValue - m_minValue;
    return span == 0 ? 0 : Clamp01((m_value - m_minValue) / span);
}

void Slider::SetNormalizedValue(float value, bool notify)
{
    SetValue(Lerp(m_minValue, m_maxValue, Clamp01(value)), notify);
}

void Slider::SetValue(float value, bool notify)
{
    value = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
    if (m_wholeNumbers)
        value = std::round(value);
    if (value == m_value)
        return;
    m_value = value;
    Show();
    if (notify) {
        if (m_onChange)
            m_onChange(value);
        m_changed.Invoke(value);
    }
}

void Slider::OnPointerDown(const PointerData& data)
{
    Follow(data.position);
}

void Slider::OnDrag(const PointerData& data)
{
    Follow(data.position);
}

// Turns a screen point into a fraction of the slider's rectangle. With x running from -100 to 100,
// a local x of 50 gives 150 / 200 = 0.75, or 0.25 for RightToLeft; on a range of 0 to 10 those are
// 7.5 and 2.5, and whole numbers round them to 8 and 3.
void Slider::Follow(Vec2 screen)
{
    if (!IsInteractable())
        return;
    const RectTransform& rect = Rect();
    const Vec2 local = rect.ScreenToLocal(screen);
    const Engine::Rect bounds = rect.LocalRect();
    // Keeps a rectangle that has no size yet from causing a division by zero.
    const Vec2 size = glm::max(bounds.Size(), Vec2(1e-3f));
    const Vec2 t = (local - bounds.min) / size;
    switch (m_direction) {
    case SliderDirection::LeftToRight:
        SetNormalizedValue(t.x);
        break;
    case SliderDirection::RightToLeft:
        SetNormalizedValue(1 - t.x);
        break;
    case SliderDirection::BottomToTop:
        SetNormalizedValue(t.y);
        break;
    case SliderDirection::TopToBottom:
        SetNormalizedValue(1 - t.y);
        break;
    }
}

void Slider::Show()
{
    const float t = NormalizedValue();
    const bool vertical = m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    const bool reversed = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (m_fill) {
        if (auto* fill = m_fill->GetComponent<RectTransform>()) {
            Vec2 min = fill->AnchorMin();
            Vec2 max = fill->AnchorMax();
            min[axis] = reversed ? 1 - t : 0;
            max[axis] = reversed ? 1 : t;
            fill->SetAnchors(min, max);
        }
    }
    if (m_handle) {
        if (auto* handle = m_handle->GetComponent<RectTransform>()) {
            Vec2 min = handle->AnchorMin();
            Vec2 max = handle->AnchorMax();
            min[axis] = max[axis] = reversed ? 1 - t : t;
            handle->SetAnchors(min, max);
        }
    }
}

} // namespace Engine
