/*
 * Fills a message box from its argument array and runs the screen fades. A box gets its button
 * handlers once, in OnCreate, while each OnOpen sets the actions that Press then looks up. A fade
 * is a routine that starts a tween on the image's alpha, waits it out, sets the exact end value
 * and then calls the action. Starting a fade stops the one before it.
 */
#include "framework/ui/UIMessage.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/Kit.h"

namespace ZorvFrame::UI {

namespace {

// The second registration runs only if the first one returns true.
const bool REGISTERED =
    Engine::RegisterNode<UIMessage>("UIMessage") && Engine::RegisterComponent<FadeImage>("FadeImage");

} // namespace

// A template has to name both buttons, since OnOpen switches them without a null test; the caption
// and the button labels may be absent.
void UIMessage::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("captionText", m_captionText, false);
    binder.Ref("messageText", m_messageText);
    binder.Ref("leftButton", m_leftButton);
    binder.Ref("leftButtonText", m_leftButtonText, false);
    binder.Ref("rightButton", m_rightButton);
    binder.Ref("rightButtonText", m_rightButtonText, false);
}

void UIMessage::OnCreate()
{
    UILayer::OnCreate();
    // A kit button carries its own caption.
    if (!m_leftButtonText && m_leftButton)
        m_leftButtonText = m_leftButton->GetComponentInChildren<Engine::Label>(true);
    if (!m_rightButtonText && m_rightButton)
        m_rightButtonText = m_rightButton->GetComponentInChildren<Engine::Label>(true);
    for (const auto& [button, left] : {std::pair{m_leftButton, true}, std::pair{m_rightButton, false}}) {
        // The handler keeps only the side and not the action, because the actions are set later,
        // in OnOpen.
        if (auto* pressable = button ? button->GetComponent<Engine::Button>() : nullptr)
            pressable->OnClick().Add([this, left = left] { Press(left); });
    }
}

void UIMessage::OnOpen()
{
    UILayer::OnOpen();
    // A kit dialog shows its ribbon only with a title.
    if (auto* dialog = Owner().GetComponentInChildren<DialogFrame>(true);
        dialog && dialog->TitleLabel() == m_captionText)
        dialog->SetTitle(Argument<std::string>(0));
    else if (m_captionText)
        m_captionText->SetText(Argument<std::string>(0));
    if (m_messageText)
        m_messageText->SetText(Argument<std::string>(1));
    // A missing, empty or differently typed action becomes one that closes the box, so a button is
    // never without effect.
    const auto actionAt = [this](size_t index) {
        std::function<void()> action = Argument<std::function<void()>>(index);
        return action ? action : std::function<void()>([this] { Close(); });
    };
    // The count picks the layout: six entries show both buttons, four only the left one. With
    // another count the buttons stay as the template has them.
    if (Arguments.size() == 6) {
        m_leftButton->SetActive(true);
        m_rightButton->SetActive(true);
        m_leftAction = actionAt(2);
        if (m_leftButtonText)
            m_leftButtonText->SetText(Argument<std::string>(3));
        m_rightAction = actionAt(4);
        if (m_rightButtonText)
            m_rightButtonText->SetText(Argument<std::string>(5));
    } else if (Arguments.size() == 4) {
        m_leftButton->SetActive(true);
        m_rightButton->SetActive(false);
        m_leftAction = actionAt(2);
        if (m_leftButtonText)
            m_leftButtonText->SetText(Argument<std::string>(3));
    }
}

void UIMessage::Press(bool left)
{
    // A second press while the box slides away would run an action twice.
    if (IsClosing)
        return;
    // The box may be gone once the action ran; it keeps nothing it needs afterwards.
    const std::function<void()> action = left ? m_leftAction : m_rightAction;
    // Closing comes before the action, so an action that opens another "Message" gets a new box:
    // UIManager::Open passes over a layer that is closing.
    Close();
    if (action)
        action();
}

void FadeImage::Bind(Engine::Binder& binder)
{
    binder.Ref("targetImage", m_targetImage, false);
}

void FadeImage::OnCreate()
{
    if (!m_targetImage)
        m_targetImage = Owner().GetComponent<Engine::UIImage>();
}

float FadeImage::Alpha() const
{
    return m_targetImage ? m_targetImage->Color().a : 0;
}

void FadeImage::SetAlpha(float alpha)
{
    if (m_targetImage)
        m_targetImage->SetColor(m_targetImage->Color().WithAlpha(alpha));
}

void FadeImage::FadeSet(float alpha)
{
    // A tween still running would write over the new alpha.
    m_tween.Kill();
    SetAlpha(alpha);
    Owner().SetActive(alpha > 0);
}

// Starts from the alpha the image has now, so a fade that interrupts another goes on without a
// jump. With no image nothing is tweened, yet the routines still wait and call their actions.
void FadeImage::CrossFade(float target, float duration)
{
    m_tween.Kill();
    Engine::UIImage* image = m_targetImage;
    if (!image)
        return;
    m_tween = Engine::Tween(*this)
                  .To([image] { return image->Color().a; },
                      [image](float alpha) { image->SetColor(image->Color().WithAlpha(alpha)); }, target, duration)
                  .Unscaled();
}

// Fades the cover away, to alpha 0, while FadeOut brings it to 1. The object is off when idle and
// must be switched on first. If an earlier fade is stopped while it waits, its action does not
// run.
void FadeImage::FadeIn(float duration, std::function<void()> action)
{
    Owner().SetActive(true);
    StopAllRoutines();
    StartRoutine("Fade", Fading(0, duration, std::move(action)));
}

void FadeImage::FadeOut(float duration, std::function<void()> action)
{
    Owner().SetActive(true);
    StopAllRoutines();
    StartRoutine("Fade", Fading(1, duration, std::move(action)));
}

void FadeImage::FadeCall(std::function<void()> action, float duration)
{
    Owner().SetActive(true);
    StopAllRoutines();
    StartRoutine("Fade", Calling(std::move(action), duration));
}

Engine::Routine FadeImage::Fading(float target, float duration, std::function<void()> action)
{
    CrossFade(target, duration);
    // Waits a little longer than the tween, 0.35 s for a 0.3 s fade; the kill and SetAlpha then
    // make the end value exact.
    co_await Engine::Seconds{duration + 0.05f};
    m_tween.Kill();
    SetAlpha(target);
    if (action)
        action();
    // A cover faded out to 1 stays active, or the scene would show again.
    if (target == 0)
        Owner().SetActive(false);
}

// Covers the screen, runs the action behind the cover and uncovers it again. With a duration of
// 0.3 this takes 0.35 + 0.05 + 0.35 = 0.75 s, not counting the action.
Engine::Routine FadeImage::Calling(std::function<void()> action, float duration)
{
    SetAlpha(0);
    CrossFade(1, duration);
    co_await Engine::Seconds{duration + 0.05f};
    if (action)
        action();
    co_await Engine::Seconds{0.05f};
    CrossFade(0, duration);
    co_await Engine::Seconds{duration + 0.05f};
    m_tween.Kill();
    SetAlpha(0);
    Owner().SetActive(false);
}

} // namespace ZorvFrame::UI
