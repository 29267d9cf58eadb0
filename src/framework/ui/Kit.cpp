/*
 * Builds the kit's widgets out of parts that the binder fills in: each Bind takes fields and
 * references, and the later OnCreate or OnFirstFrame puts them on screen, so the setters test most
 * parts for null. Captions, titles and badges share one text helper that tells a text id from
 * plain text. The switch knob listens to the toggle on its own object while it is enabled, and the
 * counter and the knob each keep a tween handle so that a new movement does not pile onto a
 * running one.
 */
#include "framework/ui/Kit.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"

#include <cmath>

namespace ZorvFrame::UI {

namespace {

// Set during static initialization, so the types are registered without any call from elsewhere.
// The chain stops at the first registration that returns false, and the ones after it are then not
// made.
const bool REGISTERED =
    Engine::RegisterNode<TextButton>("TextButton") && Engine::RegisterNode<DialogFrame>("DialogFrame") &&
    Engine::RegisterComponent<SwitchKnob>("SwitchKnob") && Engine::RegisterNode<CounterView>("CounterView") &&
    Engine::RegisterNode<CountBadge>("CountBadge") && Engine::RegisterComponent<BusySpinner>("BusySpinner") &&
    Engine::RegisterNode<TabToggle>("TabToggle");

// The mark itself is cut off: "@leaderboard_level" sets the text id "leaderboard_level", while
// "Level 3" is shown as written. The empty test has to come first, because reading the first
// character of an empty view is undefined.
void ShowText(Engine::Label& label, std::string_view text)
{
    if (!text.empty() && text[0] == '@')
        label.SetTextId(text.substr(1));
    else
        label.SetText(std::string(text));
}

} // namespace

void TextButton::Bind(Engine::Binder& binder)
{
    Button::Bind(binder);
    binder.Field("sprite", m_sprite);
    binder.Field("pressedSprite", m_pressedSprite);
    binder.Field("text", m_text);
    binder.Ref("faceImage", m_face, false);
    binder.Ref("captionLabel", m_caption, false);
}

// Runs after Bind has filled the fields. An empty text leaves the caption as it was made, whereas
// SetText with an empty text clears it.
void TextButton::OnCreate()
{
    Button::OnCreate();
    if (m_face && m_sprite)
        m_face->SetSprite(m_sprite);
    if (m_caption && !m_text.empty())
        ShowText(*m_caption, m_text);
}

void TextButton::SetText(std::string_view text)
{
    m_text.assign(text);
    if (m_caption)
        ShowText(*m_caption, text);
}

// Without a pressed sprite the face keeps its normal one. Without a normal sprite nothing is
// changed, since there would be nothing to go back to on release.
void TextButton::ShowPressed(bool pressed)
{
    if (m_face && m_sprite)
        m_face->SetSprite(pressed && m_pressedSprite ? m_pressedSprite : m_sprite);
}

void TextButton::OnPointerDown(const Engine::PointerData& data)
{
    Button::OnPointerDown(data);
    if (IsInteractable())
        ShowPressed(true);
}

// Release restores the face without asking IsInteractable, so a button that was disabled while
// held down does not stay in its pressed look.
void TextButton::OnPointerUp(const Engine::PointerData& data)
{
    Button::OnPointerUp(data);
    ShowPressed(false);
}

void DialogFrame::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("title", m_title);
    binder.Field("frameSize", m_frameSize);
    binder.Field("closeButton", m_closeButton);
    binder.Ref("frame", m_frame);
    binder.Ref("titleLabel", m_titleLabel);
    binder.Ref("ribbon", m_ribbon, false);
    binder.Ref("close", m_close, false);
}

void DialogFrame::OnCreate()
{
    CanvasElement::OnCreate();
    ApplyFrameSize();
    SetTitle(m_title);
    if (m_close)
        m_close->SetActive(m_closeButton);
}

void DialogFrame::OnFirstFrame()
{
    // The frame's own rectangle is set from its template after the dialog is made, so the size is given again
    // before the first layout.
    ApplyFrameSize();
}

// A frameSize of zero means none was given, and the frame keeps the size it already has.
void DialogFrame::ApplyFrameSize()
{
    if (m_frameSize == Engine::Vec2(0))
        return;
    if (auto* rect = m_frame->GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta(m_frameSize);
}

void DialogFrame::SetTitle(std::string_view title)
{
    // OnCreate passes m_title itself, so the view may point into this very string; assigning a
    // string its own text leaves it unchanged and the view still good for the lines below.
    m_title.assign(title);
    if (m_titleLabel)
        ShowText(*m_titleLabel, title);
    // A dialog without a title has no ribbon.
    if (m_ribbon)
        m_ribbon->SetActive(!title.empty());
}

void TabToggle::Bind(Engine::Binder& binder)
{
    Toggle::Bind(binder);
    binder.Field("text", m_text);
    binder.Ref("captionLabel", m_caption, false);
}

void TabToggle::OnCreate()
{
    Toggle::OnCreate();
    if (m_caption && !m_text.empty())
        ShowText(*m_caption, m_text);
}

void SwitchKnob::Bind(Engine::Binder& binder)
{
    binder.Ref("knob", m_knob);
    binder.Field("onPosition", m_onPosition);
    binder.Field("offPosition", m_offPosition);
}

void SwitchKnob::OnCreate()
{
    m_toggle = Owner().GetComponent<Engine::Toggle>();
}

void SwitchKnob::OnFirstFrame()
{
    // The knob's rectangle is laid out from its template after this component is made.
    if (m_toggle)
        Follow(m_toggle->IsOn(), 0);
}

// The listener exists only between OnEnabled and OnDisabled. The toggle may have changed in
// between, so the knob is first placed at once, and just later changes slide.
void SwitchKnob::OnEnabled()
{
    if (!m_toggle)
        return;
    Follow(m_toggle->IsOn(), 0);
    m_listener = m_toggle->OnChange().Add([this](bool on) { Follow(on, 0.15f); });
}

// Removes the listener by the id kept in OnEnabled, since its lambda holds this component, and
// stops a slide that is still under way.
void SwitchKnob::OnDisabled()
{
    if (m_toggle)
        m_toggle->OnChange().Remove(m_listener);
    m_tween.Kill();
}

void SwitchKnob::Follow(bool on, float duration)
{
    auto* rect = m_knob ? m_knob->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    // Two tweens writing the same rectangle would fight, so the old one ends first. The new one
    // reads the position through its getter, so a switch flipped in mid-slide turns back from
    // where the knob is.
    m_tween.Kill();
    const Engine::Vec2 target = on ? m_onPosition : m_offPosition;
    if (duration <= 0) {
        rect->SetAnchoredPosition(target);
        return;
    }
    m_tween = Engine::Tween(*this)
                  .To([rect] { return rect->AnchoredPosition(); },
                      [rect](Engine::Vec2 position) { rect->SetAnchoredPosition(position); }, target, duration)
                  .Ease(Engine::Ease::OutBack)
                  .Unscaled();
}

void CounterView::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("icon", m_icon);
    binder.Field("plus", m_plus);
    binder.Field("value", m_value);
    binder.Event("onPlus", m_onPlus);
    binder.Ref("iconImage", m_iconImage);
    binder.Ref("valueLabel", m_valueLabel);
    binder.Ref("plusButton", m_plusButton, false);
}

void CounterView::OnCreate()
{
    CanvasElement::OnCreate();
    if (m_iconImage && m_icon)
        m_iconImage->SetSprite(m_icon);
    if (m_plusButton) {
        m_plusButton->SetActive(m_plus);
        // The click looks at m_onPlus when it happens, not here, so a plus without a handler does
        // nothing.
        if (auto* button = m_plusButton->GetComponent<Engine::Button>())
            button->OnClick().Add([this] {
                if (m_onPlus)
                    m_onPlus();
            });
    }
    SetValue(m_value);
}

// The first call, normally the one from OnCreate, only shows the number; m_shown keeps it from
// counting as a change. The comparison must come before m_value is overwritten.
void CounterView::SetValue(int value)
{
    const bool changed = m_shown && value != m_value;
    m_value = value;
    m_shown = true;
    if (!m_valueLabel)
        return;
    m_valueLabel->SetText(Engine::FormatComposite("{0:n0}", value));
    // A hop already running is left to finish, so a quick run of changes updates the number each
    // time without stacking scale punches on the label.
    if (!changed || m_hop.IsActive())
        return;
    m_hop = Engine::Tween(m_valueLabel->Owner()).PunchScale(Engine::Vec3(0.18f, 0.18f, 0), 0.3f, 6, 0.5f).Unscaled();
}

void CountBadge::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("text", m_text);
    binder.Ref("label", m_label);
}

void CountBadge::OnCreate()
{
    CanvasElement::OnCreate();
    if (!m_text.empty())
        SetText(m_text);
}

// Zero and negative counts hide the badge's object, and a later positive count brings it back.
// SetText alone does not touch the visibility.
void CountBadge::SetCount(int count)
{
    Owner().SetActive(count > 0);
    SetText(Engine::FormatComposite("{0:n0}", count));
}

void CountBadge::SetText(std::string_view text)
{
    m_text.assign(text);
    if (m_label)
        ShowText(*m_label, text);
}

void BusySpinner::Bind(Engine::Binder& binder)
{
    binder.Field("frames", m_frames);
    binder.Field("framesPerSecond", m_framesPerSecond);
}

void BusySpinner::OnCreate()
{
    m_image = Owner().GetComponent<Engine::UIImage>();
    m_startTime = Engine::Time::RealNow();
}

// The frame comes from the time elapsed, not from a step per call, so a slow frame skips pictures
// instead of slowing the ring. With 8 frames at 12 per second, one second gives 12, and 12 % 8
// shows frame 4. The empty test also guards that remainder against a division by zero.
void BusySpinner::OnFrame()
{
    if (!m_image || m_frames.empty())
        return;
    const auto frame = static_cast<size_t>((Engine::Time::RealNow() - m_startTime) * m_framesPerSecond);
    const Engine::Sprite* sprite = m_frames[frame % m_frames.size()];
    if (sprite != m_image->Sprite())
        m_image->SetSprite(sprite);
}

} // namespace ZorvFrame::UI
