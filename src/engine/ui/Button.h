#pragma once

// The canvas's pressable widgets. A button squashes while it is held and springs back when let go, and clicks
// when released over itself; a toggle flips on a click and shows its on or off picture, and a toggle group keeps
// one of its toggles on; a slider follows the finger along its rectangle between a minimum and a maximum.
// Widgets do nothing while they, or a canvas group above them, are not interactable.

#include "engine/ui/CanvasInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

#include <functional>
#include <vector>

namespace Engine {

class Selectable : public CanvasElement {
public:
    void Bind(Binder& binder) override;

    bool Interactable() const { return m_interactable; }
    virtual void SetInteractable(bool interactable) { m_interactable = interactable; }
    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;

    // The tints that a widget's pictures take when it can be pressed and when it cannot.
    Engine::Color NormalColor() const { return m_normalColor; }
    Engine::Color DisabledColor() const { return m_disabledColor; }

protected:
    bool m_interactable = true;
    Engine::Color m_normalColor = Engine::Color::WHITE;
    Engine::Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Selectable, public PressHandler, public ClickHandler {
public:
    void Bind(Binder& binder) override;
    void OnCreate() override;
    void OnDisabled() override;

    UIEvent<>& OnClick() { return m_clicked; }
    // Clicks as a release over the button does.
    void Click();

    // The scale of the held button, as a fraction of its own.
    static constexpr Vec2 PRESSED_SCALE{1.06f, 0.9f};

    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    void OnPointerEnter(const PointerData& data) override;
    void OnPointerExit(const PointerData& data) override;
    void OnPointerClick(const PointerData& data) override;

protected:
    // What a click does; subclasses that add to it (a sound) call this.
    virtual void OnClicked();

private:
    void Squash(bool held);

    std::function<void()> m_onClick;
    UIEvent<> m_clicked;
    Vec3 m_restScale{1};
    bool m_squashed = false;
};

class ToggleGroup;

// How a toggle's off picture follows its state: at once, or fading.
enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public ClickHandler {
public:
    ToggleTransition Transition() const { return m_transition; }
    void SetTransition(ToggleTransition transition) { m_transition = transition; }

    void Bind(Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool IsOn() const { return m_isOn; }
    // Tells the listeners only when the state changes and notify is set.
    void SetIsOn(bool on, bool notify = true);
    UIEvent<bool>& OnChange() { return m_changed; }

    ToggleGroup* Group() const { return m_group; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerData& data) override;

private:
    void Show();

    std::function<void(bool)> m_onChange;
    UIEvent<bool> m_changed;
    Object* m_onGraphic = nullptr;
    Object* m_offGraphic = nullptr;
    ToggleGroup* m_group = nullptr;
    ToggleTransition m_transition = ToggleTransition::Fade;
    bool m_isOn = false;
};

class ToggleGroup : public Component {
public:
    void Bind(Binder& binder) override;

    // May every toggle be off at once.
    bool AllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
    Toggle* ActiveToggle() const;
    const std::vector<Toggle*>& Toggles() const { return m_toggles; }

private:
    friend class Toggle;
    void Add(Toggle& toggle);
    void Remove(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    std::vector<Toggle*> m_toggles;
    bool m_allowSwitchOff = false;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public PressHandler, public DragHandler {
public:
    void Bind(Binder& binder) override;
    void OnCreate() override;
    void OnFirstFrame() override { Show(); }

    float Value() const { return m_value; }
    void SetValue(float value, bool notify = true);
    float MinValue() const { return m_minValue; }
    float MaxValue() const { return m_maxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // From 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float value, bool notify = true);
    UIEvent<float>& OnChange() { return m_changed; }

    void OnPointerDown(const PointerData& data) override;
    void OnDrag(const PointerData& data) override;

private:
    void Follow(Vec2 screen);
    void Show();

    std::function<void(float)> m_onChange;
    UIEvent<float> m_changed;
    Object* m_fill = nullptr;
    Object* m_handle = nullptr;
    float m_minValue = 0;
    float m_maxValue = 1;
    float m_value = 0;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    bool m_wholeNumbers = false;
};

} // namespace Engine
