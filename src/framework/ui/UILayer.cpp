/*
 * Takes a layer through opening and closing. Open stores the arguments, notes where the content
 * rests, starts the entry animation and plays the sound; Close plays the exit animation and
 * reaches OnClose when it ends, or at once when there is none. The content's movement and the
 * canvas group's fade are separate tweens started together, and both directions measure from
 * DefPosition, so Open has to set it before Show or Hide uses it. IsClosing spans the time from
 * Close to the next Open and blocks a second close.
 */
#include "framework/ui/UILayer.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/Kit.h"
#include "framework/ui/UIManager.h"

namespace ZorvFrame::UI {

using Engine::Vec3;

namespace {

const bool REGISTERED = Engine::RegisterNode<UILayer>("UILayer") &&
                        Engine::RegisterNode<UIAnimatedPopup>("UIAnimatedPopup") &&
                        Engine::RegisterComponent<SaferectLayout>("SaferectLayout");

} // namespace

void UILayer::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("layerType", m_layerType);
    binder.Field("closeByBackkey", m_closeByBackkey);
    binder.Ref("contentTransform", m_contentTransform, false);
    binder.Field("openAnimationDuration", m_openAnimationDuration);
    binder.Field("openAnimationEaseType", m_openAnimationEaseType);
    binder.Field("openAnimationType", m_openAnimationType);
    binder.Field("closeAnimationDuration", m_closeAnimationDuration);
    binder.Field("closeAnimationEaseType", m_closeAnimationEaseType);
    binder.Field("closeAnimationType", m_closeAnimationType);
    binder.Field("openClipName", m_openClipName);
    binder.Field("closeClipName", m_closeClipName);
    binder.Handler("Close", &UILayer::Close);
}

void UILayer::OnCreate()
{
    CanvasElement::OnCreate();
    m_transform = &Owner();
    // A dialog's frame moves in and out; its dimmer stays and fades with the canvas group.
    if (!m_contentTransform) {
        if (auto* dialog = Owner().GetComponentInChildren<DialogFrame>(true))
            m_contentTransform = dialog->Frame();
    }
    // A layer without a canvas group still moves or scales, but does not fade.
    if (!m_canvasGroup)
        m_canvasGroup = Owner().GetComponent<Engine::CanvasGroup>();
}

void UILayer::OnFirstFrame()
{
    IsStarted = true;
}

// How far from its rest position the content starts when opening and ends when closing: Left puts
// it 1000 units to the left. Center gives zero, since that animation scales instead of moving.
Vec3 UILayer::Offset(AnimationType type)
{
    switch (type) {
    case AnimationType::Left:
        return {-1000, 0, 0};
    case AnimationType::Right:
        return {1000, 0, 0};
    case AnimationType::Top:
        return {0, 500, 0};
    case AnimationType::Bottom:
        return {0, -500, 0};
    case AnimationType::None:
    case AnimationType::Center:
        break;
    }
    return Vec3(0);
}

// Needs a canvas group; both callers check for one first.
void UILayer::FadeGroup(float from, float to, float duration)
{
    // The earlier fade has to go first, or an opening and a closing fade would both write the
    // alpha.
    m_groupTween.Kill();
    m_canvasGroup->SetAlpha(from);
    Engine::CanvasGroup* group = m_canvasGroup;
    m_groupTween =
        Engine::Tween(*this)
            .To([group] { return group->Alpha(); }, [group](float alpha) { group->SetAlpha(alpha); }, to, duration)
            .Unscaled();
}

// Sets the starting pose at once and tweens to the rest pose. With None the object is only made
// active.
void UILayer::Show(AnimationType animationType, Engine::Ease easeType)
{
    if (!Owner().ActiveSelf())
        Owner().SetActive(true);
    if (animationType == AnimationType::None)
        return;
    if (m_canvasGroup)
        FadeGroup(0, 1, m_openAnimationDuration);
    Engine::Object& content = Content();
    // Drops a tween left on the content from an earlier show or hide, which would pull against the
    // new one.
    Engine::Tweens::Kill(content);
    if (animationType == AnimationType::Center) {
        content.SetLocalScale(0);
        Engine::Tween(content).Scale(1, m_openAnimationDuration).Ease(easeType).Unscaled();
        return;
    }
    content.SetLocalPosition(DefPosition + Offset(animationType));
    Engine::Tween(content).LocalMove(DefPosition, m_openAnimationDuration).Ease(easeType).Unscaled();
}

// With None this returns without deactivating the layer or calling back, so Close takes its own
// path for that case.
void UILayer::Hide(AnimationType animationType, Engine::Ease easeType, std::function<void()> callback)
{
    if (animationType == AnimationType::None)
        return;
    if (m_canvasGroup)
        FadeGroup(1, 0, m_closeAnimationDuration);
    Engine::Object& content = Content();
    Engine::Tweens::Kill(content);
    // Neither branch sets a starting pose, so a close during the opening moves on from wherever
    // the content is.
    const Engine::TweenHandle tween =
        animationType == AnimationType::Center
            ? Engine::Tween(content).Scale(0, m_closeAnimationDuration)
            : Engine::Tween(content).LocalMove(DefPosition + Offset(animationType), m_closeAnimationDuration);
    // The layer may be destroyed before the tween ends, so the completion goes through a handle
    // and does nothing if the layer is gone.
    Engine::Handle<UILayer> self(*this);
    tween.Ease(easeType).Unscaled().OnComplete([self, callback = std::move(callback)] {
        if (UILayer* layer = self.Get()) {
            // The object is deactivated before the callback, so OnClose finds the layer already
            // hidden.
            layer->Owner().SetActive(false);
            if (callback)
                callback();
        }
    });
}

void UILayer::Open(UIArgs args)
{
    Arguments = std::move(args);
    IsVisible = true;
    // HUD layers and those without an opening animation skip this: DefPosition keeps its value and
    // the object's active state is not touched here.
    if (m_layerType != Type::Hud && m_openAnimationType != AnimationType::None) {
        // The rest position is where the layout puts the content, which a new layer has not had yet.
        Engine::Canvas::LayoutAll();
        DefPosition = Content().LocalPosition();
        Show(m_openAnimationType, m_openAnimationEaseType);
    }
    IsClosing = false;
    // Runs as soon as the animation has started, not when it ends.
    OnOpen();
}

void UILayer::OnOpen()
{
    Sound::SoundManager::Play(m_openClipName);
}

// OnCloseCallback runs here before the exit animation, OnClosedCallback in OnClose after it.
void UILayer::Close()
{
    if (IsClosing)
        return;
    // Set before the callback, so a callback that calls Close again returns at once.
    IsClosing = true;
    if (OnCloseCallback)
        OnCloseCallback();
    Sound::SoundManager::Play(m_closeClipName);
    if (m_layerType != Type::Hud && m_closeAnimationType != AnimationType::None) {
        Engine::Handle<UILayer> self(*this);
        Hide(m_closeAnimationType, m_closeAnimationEaseType, [self] {
            if (UILayer* layer = self.Get())
                layer->OnClose();
        });
        return;
    }
    // Without an exit animation the whole close finishes within this call.
    OnClose();
}

// The manager hears of the close first, then whoever waits on OnClosedCallback. Members are read
// after the manager's call, so the layer must outlive it.
void UILayer::OnClose()
{
    if (UIManager* manager = UIManager::Instance())
        manager->OnClose(*this);
    if (OnClosedCallback) {
        // Moved to a local and cleared before the call, so it runs once per setting and may assign
        // a new OnClosedCallback without destroying the function being run.
        const std::function<void()> callback = std::move(OnClosedCallback);
        OnClosedCallback = nullptr;
        callback();
    }
}

// Sets the mask on the object's renderers and then on those of its descendants, depth first. Layer
// 5 gives a mask of 32; from layer 32 on the mask is 0, since the shift would exceed the 32 bits.
void UILayer::SetLayer(Engine::Object& targetTransform, uint32_t layer)
{
    // The render layer is what cameras pick by, one bit of their mask; the drawing order stays as it is.
    const uint32_t mask = layer < 32 ? 1u << layer : 0;
    for (const auto& component : targetTransform.Components()) {
        if (auto* renderer = dynamic_cast<Engine::Renderer*>(component.get()))
            renderer->SetLayerMask(mask);
    }
    for (size_t index = 0; index < targetTransform.ChildCount(); ++index)
        SetLayer(targetTransform.Child(index), layer);
}

void UIAnimatedPopup::PlaySfx(std::string_view sfx)
{
    Sound::SoundManager::Play(sfx);
}

void SaferectLayout::OnEnabled()
{
    if (IsModified)
        return;
    // Marks the rectangle as adjusted, so enabling it again does not apply the safe area a second
    // time while the mark stands.
    IsModified = true;
    UIManager::UpdateSaferect(Rect());
}

} // namespace ZorvFrame::UI
