/*
 * Runs short-lived floating items, above all numbers that pop up, rest, fade and rise. The driver
 * wakes or creates an item, and Activate loads its state and marks it valid. Each late frame the
 * item advances its own phases and countdown, and finishing merely clears IsValid; the driver
 * notices that in its own late frame, deactivates the item and pools it for reuse. Subclasses move
 * an item through m_position, which the base writes to the object each frame.
 */
#include "framework/ui/Floating.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextRenderer.h"
#include "framework/ui/Tweener.h"

#include <cmath>

namespace ZorvFrame::UI {

namespace {

const bool REGISTERED = Engine::RegisterComponent<FloatingManager>("FloatingManager") &&
                        Engine::RegisterComponent<FloatingDigit>("FloatingDigit") &&
                        Engine::RegisterComponent<FloatingDigitDriver>("FloatingDigitDriver");

// easeOutBack from `start` to `end` at v in 0 to 1, with the usual overshoot of 1.70158.
float EaseOutBack(float start, float end, float v)
{
    // At v = 0 the bracket gives 0 and at v = 1 it gives 1, so both ends are exact. In between it
    // peaks near 1.1: from 4 to 1, the value dips to about 0.7 before settling.
    constexpr float OVERSHOOT = 1.70158f;
    v -= 1;
    return start + (end - start) * (v * v * ((OVERSHOOT + 1) * v + OVERSHOOT) + 1);
}

} // namespace

Engine::Camera* FloatingManager::MainCamera()
{
    return IsValidInstance() ? Instance()->m_mainCamera.Get() : nullptr;
}

Engine::Camera* FloatingManager::UICamera()
{
    return IsValidInstance() ? Instance()->m_uiCamera.Get() : nullptr;
}

void Floating::Bind(Engine::Binder& binder)
{
    binder.Field("autoDisappear", m_autoDisappear);
    binder.Field("duration", m_duration);
    binder.Field("autoPlayTweener", m_autoPlayTweener);
}

void Floating::OnCreate()
{
    std::vector<Tweener*> tweeners;
    Owner().GetComponentsInChildren(tweeners, true);
    for (Tweener* tweener : tweeners)
        m_tweenerArray.emplace_back(*tweener);
}

Engine::Vec3 Floating::CalcPosition(Engine::Vec3 worldPosition)
{
    return {worldPosition.x, worldPosition.y, 0};
}

int Floating::GetOrderValue()
{
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(Owner().Position().y);
}

bool Floating::IsInUICamera(Engine::Vec3 position) const
{
    if (!m_uiCamera)
        return false;
    // The position is measured from the screen's centre: on a 1080 x 1920 screen, x may reach 540
    // either way and y 960. Before the first Activate there is no camera, so the answer is false.
    const Engine::Vec2 half = Engine::Camera::ScreenSize() / 2.0f;
    return std::abs(position.x) <= half.x && std::abs(position.y) <= half.y;
}

void Floating::Activate(Engine::Vec3 position)
{
    IsValid = true;
    m_uiCamera = FloatingManager::UICamera();
    m_position = position;
    Owner().SetLocalPosition(CalcPosition(position));
    if (!m_autoPlayTweener)
        return;
    for (const Engine::Handle<Tweener>& tweener : m_tweenerArray) {
        if (tweener) {
            tweener->ResetToBeginning();
            tweener->PlayForward();
        }
    }
    m_tweenDuration = m_duration;
}

void Floating::OnLateFrame()
{
    Owner().SetLocalPosition(CalcPosition(m_position));
    // A remaining time of zero means no countdown is running, so such an item stays until
    // something else releases it.
    if (!m_autoDisappear || m_tweenDuration <= 0)
        return;
    m_tweenDuration -= Engine::Time::DeltaTime();
    if (m_tweenDuration <= 0) {
        m_tweenDuration = 0;
        Release();
    }
}

void FloatingDigit::Bind(Engine::Binder& binder)
{
    Floating::Bind(binder);
    binder.Field("baseScale", m_baseScale);
}

void FloatingDigit::OnCreate()
{
    Floating::OnCreate();
    m_valueText = Owner().GetComponentInChildren<Engine::TextRenderer>(true);
}

void FloatingDigit::Activate(Engine::Vec3 position, const std::string& text, Engine::Color color, float baseScale,
                             int depth)
{
    Floating::Activate(position);
    m_color = color.WithAlpha(1);
    m_baseScale = baseScale;
    m_text = text;
    m_disappear = false;
    if (m_valueText) {
        m_valueText->SetText(Engine::FormatComposite("{0:n0}", m_text));
        m_valueText->SetColor(m_color);
        // A later number lies over an earlier one.
        m_valueText->SetOrderInLayer(depth);
    }
    // Matches the first value of the slam in OnLateFrame, so the size does not jump on the first
    // frame.
    Owner().SetLocalScale(m_baseScale * 4);
    m_activateTime = Engine::Time::Now();
}

// Age is measured from m_activateTime, which is restarted when the slam ends, so each phase counts
// from zero. After 0.25 s of slam come 0.5 s at rest and 0.5 s of fading and rising, 1.25 s in
// all.
void FloatingDigit::OnLateFrame()
{
    if (IsValid) {
        const auto age = static_cast<float>(Engine::Time::Now() - m_activateTime);
        if (!m_disappear) {
            float rate = 1;
            if (age > POP_SECONDS) {
                m_disappear = true;
                m_activateTime = Engine::Time::Now();
            } else {
                rate = EaseOutBack(4, 1, age / POP_SECONDS);
            }
            Owner().SetLocalScale(m_baseScale * rate);
        } else if (age > FADE_PHASE_SECONDS) {
            Release();
        } else if (age > 0.5f) {
            // Alpha falls from 1 at age 0.5 to 0 at age 1; at 0.75 it is 0.5.
            if (m_valueText)
                m_valueText->SetColor(m_color.WithAlpha(1 - (age - 0.5f) * 2));
            m_position.y += 2 * Engine::Time::DeltaTime();
        }
    }
    // Called last so that the rise added to m_position shows in the same frame.
    Floating::OnLateFrame();
}

const Engine::Template& FloatingDigit::DefaultTemplate()
{
    static const Engine::CodeTemplate prefab("FloatingDigit", [](Engine::Object& root) {
        auto& text = root.AddComponent<Engine::TextRenderer>();
        Engine::TextStyle style;
        style.size = 64;
        style.outlineWidth = 6;
        style.outlineColor = {0.24f, 0.13f, 0.05f, 1};
        style.wrap = false;
        style.shrinkToFit = false;
        text.SetStyle(style);
        // Above the pieces, their covers and their bursts.
        text.SetSortingLayer(30);
        auto& digit = root.AddComponent<FloatingDigit>();
        // Equals POP_SECONDS plus FADE_PHASE_SECONDS, so the base countdown does not cut the fade
        // short.
        digit.SetDuration(1.25f);
    });
    return prefab;
}

FloatingDigit* FloatingDigitDriver::Activate(Engine::Vec3 position, int number, Engine::Color color, float scale)
{
    return Activate(position, std::to_string(number), color, scale);
}

FloatingDigit* FloatingDigitDriver::Activate(Engine::Vec3 position, const std::string& text, Engine::Color color,
                                             float scale)
{
    FloatingDigit* digit = FloatingDriver::Activate();
    if (!digit)
        return nullptr;
    // The depth goes up with each number handed out, pooled or new; with a start depth of 0 the
    // first gets 1.
    ++m_depth;
    digit->Activate(position, text, color, scale, m_depth);
    return digit;
}

} // namespace ZorvFrame::UI
