/*
 * Steps a shown value toward its target a little each frame and hands it to the widget that draws
 * it. LinearProgress does the stepping for floats and calls the virtual Show, which the bar, the
 * image and the slider implement; ProgressivePoint does the same for whole numbers with its own
 * carry of fractions. InitValue places a value without movement, while SetValue starts a run that
 * OnFrame carries on until the target is reached.
 */
#include "framework/ui/Progress.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ZorvFrame::UI {

namespace {

const bool REGISTERED = Engine::RegisterComponent<ProgressBar>("ProgressBar") &&
                        Engine::RegisterComponent<ProgressiveImage>("ProgressiveImage") &&
                        Engine::RegisterComponent<ProgressiveSlider>("ProgressiveSlider") &&
                        Engine::RegisterComponent<ProgressivePoint>("ProgressivePoint");

} // namespace

void LinearProgress::Bind(Engine::Binder& binder)
{
    binder.Field("duration", m_duration);
}

// Also drops a run in progress, so the next OnFrame does not move away from the value given here.
void LinearProgress::InitValue(float value)
{
    m_progressing = false;
    m_curValue = m_dstValue = value;
    Show(value);
}

// The whole distance is kept in m_diffValue, which fixes the speed for the run: 0.2 to 0.8 over 2
// seconds moves 0.3 per second. The starting value is shown at once, before the first step.
void LinearProgress::SetValue(float curValue, float dstValue, float duration)
{
    m_curValue = curValue;
    m_dstValue = dstValue;
    m_diffValue = dstValue - curValue;
    if (m_diffValue == 0)
        return;
    m_duration = duration;
    m_progressing = true;
    Show(m_curValue);
}

void LinearProgress::OnFrame()
{
    if (!m_progressing)
        return;
    const float before = m_curValue;
    // The floor on the duration avoids a division by zero; a duration of 0 makes the step so large
    // that the first frame with time in it lands on the target.
    m_curValue += m_diffValue * Engine::Time::DeltaTime() / std::max(m_duration, 1e-6f);
    // The direction is taken from the value before the step, because after it the value may
    // already lie beyond the target. Such an overshoot is cut back to the exact target and ends
    // the run.
    const bool rising = m_dstValue > before;
    if ((rising && m_curValue >= m_dstValue) || (!rising && m_curValue <= m_dstValue)) {
        m_curValue = m_dstValue;
        m_progressing = false;
    }
    Show(m_curValue);
}

void ProgressBar::Bind(Engine::Binder& binder)
{
    LinearProgress::Bind(binder);
    binder.Ref("slider", m_slider, false);
    binder.Ref("sliderRect", m_sliderRect, false);
    binder.Ref("text", m_text, false);
    binder.Field("value", m_value);
}

void ProgressBar::SetValue(float dstValue, float duration)
{
    // The constructor sets -1 to mark a bar that has no value yet, so the first target is shown
    // without sliding up from an invented start. Later calls slide from the value now shown, even
    // in the middle of a run.
    if (m_curValue < 0) {
        m_curValue = m_dstValue = dstValue;
        m_progressing = false;
        Show(dstValue);
        return;
    }
    LinearProgress::SetValue(m_curValue, dstValue, duration);
}

void ProgressBar::SetText(const std::string& text)
{
    if (m_text)
        m_text->SetText(text);
}

// The length is set through the rectangle's right anchor, a share of its parent's width, so it
// holds when the parent is resized. Values above 1 stop at the full width; the anchor's height
// comes from the bound m_value. An explicit sliderRect wins over the slider image's own object.
void ProgressBar::Show(float value)
{
    Engine::Object* target = m_sliderRect ? m_sliderRect : m_slider ? &m_slider->Owner() : nullptr;
    auto* rect = target ? target->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect)
        rect->SetAnchorMax({std::min(value, 1.0f), m_value.y});
}

void ProgressiveImage::Bind(Engine::Binder& binder)
{
    LinearProgress::Bind(binder);
    binder.Ref("slider", m_slider, false);
    binder.Field("minValue", m_minValue);
    binder.Field("maxValue", m_maxValue);
}

// A slider named in the template is kept; otherwise the image on the same object is used.
void ProgressiveImage::OnCreate()
{
    if (!m_slider)
        m_slider = Owner().GetComponent<Engine::UIImage>();
}

void ProgressiveImage::Show(float value)
{
    if (m_slider)
        m_slider->SetFillAmount((m_maxValue - m_minValue) * value);
}

void ProgressiveSlider::Bind(Engine::Binder& binder)
{
    LinearProgress::Bind(binder);
    binder.Ref("slider", m_slider, false);
}

void ProgressiveSlider::OnCreate()
{
    if (!m_slider)
        m_slider = Owner().GetComponent<Engine::Slider>();
    // The range is fixed to 0 to 1 so that Show can pass the progress value on unscaled.
    if (m_slider)
        m_slider->SetRange(0, 1);
}

void ProgressiveSlider::Show(float value)
{
    if (m_slider)
        m_slider->SetValue(value, false);
}

void ProgressivePoint::Bind(Engine::Binder& binder)
{
    binder.Ref("text", m_text, false);
    binder.Field("suffix", m_suffix);
    binder.Field("duration", m_duration);
}

void ProgressivePoint::OnCreate()
{
    if (!m_text)
        m_text = Owner().GetComponent<Engine::Label>();
}

void ProgressivePoint::InitValue(int value)
{
    m_progressing = false;
    m_curValue = m_dstValue = value;
    Show();
}

// Clears the fraction left over from an earlier run, so it cannot bring the first step of this one
// forward. Equal values still start a run, which the next OnFrame ends.
void ProgressivePoint::SetValue(int curValue, int dstValue, float duration)
{
    m_curValue = curValue;
    m_dstValue = dstValue;
    m_duration = duration;
    m_diffValue = std::abs(dstValue - curValue);
    m_deltaPoint = 0;
    m_progressing = true;
    Show();
}

void ProgressivePoint::OnFrame()
{
    if (!m_progressing)
        return;
    if (m_curValue == m_dstValue) {
        m_progressing = false;
        return;
    }
    const int direction = m_curValue < m_dstValue ? 1 : -1;
    // Whole points are taken out and the fraction is kept for later frames. From 100 to 160 over 2
    // seconds is 30 points a second: a frame of 0.05 s adds 1.5, so the number moves to 101 and
    // 0.5 stays; the next frame makes 2.0 and moves it to 103. Without the carry, short frames
    // would lose points or never move at all.
    m_deltaPoint += Engine::Time::DeltaTime() * static_cast<float>(m_diffValue) / std::max(m_duration, 1e-6f);
    if (m_deltaPoint >= 1) {
        const float whole = std::floor(m_deltaPoint);
        m_deltaPoint -= whole;
        m_curValue += direction * static_cast<int>(whole);
        if ((direction > 0 && m_curValue >= m_dstValue) || (direction < 0 && m_curValue <= m_dstValue)) {
            m_curValue = m_dstValue;
            m_progressing = false;
        }
        // The label is rewritten only on frames where the number moved.
        Show();
    }
}

void ProgressivePoint::Show()
{
    if (!m_text)
        return;
    std::string text = Engine::FormatComposite("{0:n0}", m_curValue);
    if (!m_suffix.empty())
        text += m_suffix;
    m_text->SetText(std::move(text));
}

} // namespace ZorvFrame::UI
