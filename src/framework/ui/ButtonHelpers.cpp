/*
 * Small components that make buttons and toggles react with tints, animation, sound, sprite
 * changes and a cool-down. ButtonExt::SetInteractable switches a button and passes the new state
 * to the icons, texts and animation on and below it. Components that subscribe to click or change
 * signals capture a handle to themselves, not a raw pointer, and the callback does nothing when
 * the handle no longer yields a component. ButtonCoolTimer builds on both: a click locks the
 * button, and OnFrame frees it when the interval has passed.
 */
#include "framework/ui/ButtonHelpers.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/fx/Animator.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"
#include "framework/sound/SoundManager.h"

#include <vector>

namespace ZorvFrame::UI {

namespace {

// Exists for its side effect: initialising it registers each type under the name that content
// uses. The chain stops at the first registration that returns false, so the ones after it would
// not run.
const bool REGISTERED =
    Engine::RegisterComponent<ButtonIcon>("ButtonIcon") && Engine::RegisterComponent<ButtonText>("ButtonText") &&
    Engine::RegisterComponent<ButtonAnimation>("ButtonAnimation") &&
    Engine::RegisterComponent<ButtonSound>("ButtonSound") && Engine::RegisterNode<AnimatedButton>("AnimatedButton") &&
    Engine::RegisterComponent<ButtonCoolTimer>("ButtonCoolTimer") &&
    Engine::RegisterComponent<ToggleImage>("ToggleImage");

constexpr float TINT_SECONDS = 0.1f;

} // namespace

void ButtonExt::SetInteractable(Engine::Button& button, bool interactable)
{
    // The children are told only of a real change, so repeated calls do not restart their tints.
    if (button.Interactable() == interactable)
        return;
    button.SetInteractable(interactable);
    std::vector<ButtonIcon*> icons;
    button.Owner().GetComponentsInChildren(icons, true);
    for (ButtonIcon* icon : icons)
        icon->SetInteractable(button, interactable);
    std::vector<ButtonText*> texts;
    button.Owner().GetComponentsInChildren(texts, true);
    for (ButtonText* text : texts)
        text->SetInteractable(button, interactable);
    // Unlike icons and texts, only the first animation found is told.
    if (auto* animation = button.Owner().GetComponentInChildren<ButtonAnimation>(true))
        animation->SetInteractable(interactable);
}

void ButtonIcon::OnCreate()
{
    m_image = Owner().GetComponent<Engine::UIImage>();
}

void ButtonIcon::SetInteractable(const Engine::Button& button, bool interactable)
{
    // The icon takes the button's colours outright, so a colour of its own is lost at the first
    // change; ButtonText keeps its own.
    if (m_image)
        Engine::Tween(*m_image).Color(interactable ? button.NormalColor() : button.DisabledColor(), TINT_SECONDS);
}

void ButtonText::OnCreate()
{
    m_text = Owner().GetComponent<Engine::Label>();
    // Read once, before any tint. Read later, the colour could already be a dimmed one, and each
    // disabling would darken it further.
    if (m_text)
        m_defColot = m_text->Color();
}

void ButtonText::SetInteractable(const Engine::Button& button, bool interactable)
{
    if (m_text)
        Engine::Tween(*m_text).Color(interactable ? m_defColot : m_defColot * button.DisabledColor(), TINT_SECONDS);
}

// Button and toggle are looked up separately, so either will do. Both signals end in OnPressed,
// and the toggle's new value is dropped, so switching on and off cause the same reaction.
void ButtonListener::OnEnabled()
{
    Engine::Handle<ButtonListener> self(*this);
    if (auto* button = Owner().GetComponent<Engine::Button>()) {
        m_clickListener = button->OnClick().Add([self] {
            if (ButtonListener* live = self.Get())
                live->OnPressed();
        });
    }
    if (auto* toggle = Owner().GetComponent<Engine::Toggle>()) {
        m_changeListener = toggle->OnChange().Add([self](bool) {
            if (ButtonListener* live = self.Get())
                live->OnPressed();
        });
    }
}

void ButtonListener::OnDisabled()
{
    if (auto* button = Owner().GetComponent<Engine::Button>())
        button->OnClick().Remove(m_clickListener);
    if (auto* toggle = Owner().GetComponent<Engine::Toggle>())
        toggle->OnChange().Remove(m_changeListener);
    // The ids are spent after removal; the next OnEnabled subscribes afresh and fills them again.
    m_clickListener = m_changeListener = 0;
}

void ButtonAnimation::OnCreate()
{
    m_animator = Owner().GetComponent<Engine::Animator>();
}

void ButtonAnimation::SetInteractable(bool interactable)
{
    if (m_animator)
        m_animator->SetEnabled(interactable);
}

void ButtonAnimation::OnPressed()
{
    if (m_animator)
        m_animator->SetTrigger("Pressed");
}

void ButtonSound::Bind(Engine::Binder& binder)
{
    binder.Field("sfxName", m_sfxName);
}

void ButtonSound::OnPressed()
{
    Sound::SoundManager::Play(m_sfxName);
}

void AnimatedButton::Bind(Engine::Binder& binder)
{
    // The base binds first, so the button's ordinary fields are still read from content.
    Button::Bind(binder);
    binder.Field("normalSprite", m_normalSprite);
    binder.Field("disabledSprite", m_disabledSprite);
    binder.Field("disableColor", m_disableColor);
}

void AnimatedButton::OnCreate()
{
    Button::OnCreate();
    m_animator = Owner().GetComponent<Engine::Animator>();
    m_image = Owner().GetComponent<Engine::UIImage>();
    // An image on the button's own object is preferred; one on a child serves only when there is
    // none.
    if (!m_image)
        m_image = Owner().GetComponentInChildren<Engine::UIImage>(true);
    const Engine::Sprite* sprite = m_image ? m_image->Sprite() : nullptr;
    if (!m_normalSprite)
        m_normalSprite = sprite;
    // Without a sprite for the disabled state, the image's initial sprite is shown at half
    // brightness, which replaces any bound disableColor.
    if (!m_disabledSprite) {
        m_disabledSprite = sprite;
        m_disableColor = {0.5f, 0.5f, 0.5f, 1};
    }
    // Comes last, as it uses the animator, the image and the sprites settled above.
    UpdateInteractable();
}

void AnimatedButton::SetInteractable(bool interactable)
{
    Button::SetInteractable(interactable);
    // Follows the base call because it draws from m_interactable.
    UpdateInteractable();
}

void AnimatedButton::UpdateInteractable()
{
    if (m_animator)
        m_animator->SetEnabled(m_interactable);
    if (m_image) {
        m_image->SetSprite(m_interactable ? m_normalSprite : m_disabledSprite);
        m_image->SetColor(m_interactable ? Engine::Color::WHITE : m_disableColor);
    }
}

void AnimatedButton::OnClicked()
{
    if (m_animator)
        m_animator->SetTrigger("Pressed");
    Button::OnClicked();
}

void ButtonCoolTimer::Bind(Engine::Binder& binder)
{
    binder.Ref("coolTimeImage", m_coolTimeImage, false);
    binder.Field("intervalTime", m_intervalTime);
}

void ButtonCoolTimer::OnCreate()
{
    m_button = Owner().GetComponent<Engine::Button>();
    if (m_button) {
        Engine::Handle<ButtonCoolTimer> self(*this);
        // Subscribed once at creation and kept while the component is disabled, unlike
        // ButtonListener, which subscribes at each enable.
        m_button->OnClick().Add([self] {
            if (ButtonCoolTimer* live = self.Get())
                live->OnClick();
        });
    }
}

// A cool-down does not outlast disabling: on return the button can be pressed and the cool-down
// image is empty.
void ButtonCoolTimer::OnEnabled()
{
    if (m_button)
        m_button->SetInteractable(true);
    if (m_coolTimeImage)
        m_coolTimeImage->SetFillAmount(0);
}

void ButtonCoolTimer::OnClick()
{
    // The start of the cool-down, from which OnFrame works out the fill.
    m_latestClickTime = Engine::Time::Now();
    if (m_button)
        ButtonExt::SetInteractable(*m_button, false);
    if (m_coolTimeImage)
        m_coolTimeImage->SetFillAmount(1);
}

void ButtonCoolTimer::OnFrame()
{
    // The button's own state marks a running cool-down; there is no separate flag.
    if (!m_button || m_button->Interactable())
        return;
    // Falls from 1 to 0 over the interval. With an interval of 4, one second after the click gives
    // 1 - 1/4 = 0.75, and four seconds give 0, which frees the button.
    const auto fill = static_cast<float>(1 - (Engine::Time::Now() - m_latestClickTime) / m_intervalTime);
    if (fill <= 0) {
        ButtonExt::SetInteractable(*m_button, true);
        if (m_coolTimeImage)
            m_coolTimeImage->SetFillAmount(0);
        return;
    }
    if (m_coolTimeImage)
        m_coolTimeImage->SetFillAmount(fill);
}

void ButtonExecutor::OnFirstFrame()
{
    // Looked up at the first frame, not at creation, so clicks before then do not reach
    // OnButtonClick.
    button = Owner().GetComponent<Engine::Button>();
    if (!button)
        return;
    Engine::Handle<ButtonExecutor> self(*this);
    button->OnClick().Add([self] {
        if (ButtonExecutor* live = self.Get())
            live->OnButtonClick();
    });
}

void ToggleImage::Bind(Engine::Binder& binder)
{
    binder.Ref("offImage", m_offImage, false);
}

void ToggleImage::OnCreate()
{
    m_toggle = Owner().GetComponent<Engine::Toggle>();
    if (m_toggle) {
        Engine::Handle<ToggleImage> self(*this);
        m_toggle->OnChange().Add([self](bool on) {
            if (ToggleImage* live = self.Get())
                live->Apply(on);
        });
    }
}

void ToggleImage::OnEnabled()
{
    // The change signal tells only of changes, so the toggle's present state has to be shown here.
    if (m_toggle)
        Apply(m_toggle->IsOn());
}

void ToggleImage::Apply(bool on)
{
    if (!m_offImage || !m_toggle)
        return;
    if (m_toggle->Transition() == Engine::ToggleTransition::Fade) {
        // The fade works on the image's opacity, so its object must be active in both directions;
        // when the toggle is on it stays active but fully transparent.
        m_offImage->Owner().SetActive(true);
        Engine::Tween(*m_offImage).Fade(on ? 0.0f : 1.0f, 0.1f).Unscaled();
    } else {
        // Without a fade the object itself is switched, the opposite way to the toggle.
        m_offImage->Owner().SetActive(!on);
    }
}

} // namespace ZorvFrame::UI
