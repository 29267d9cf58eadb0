#pragma once

// Widgets that move a shown value smoothly toward a target: a bar's fill, an image's fill amount, a slider, and a
// number that counts up or down.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Binder;
class Label;
class RectTransform;
class Slider;
class UIImage;
} // namespace Engine

namespace ZorvFrame::UI {

// The shared stepping of the float widgets; Show puts the value on screen.
class LinearProgress : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnFrame() override;

    void InitValue(float value);
    void SetValue(float curValue, float dstValue, float duration);
    virtual void SetValue(float dstValue, float duration) { SetValue(m_curValue, dstValue, duration); }
    float Value() const { return m_curValue; }
    bool IsProgressing() const { return m_progressing; }

protected:
    virtual void Show(float value) = 0;

    float m_duration = 1;
    bool m_progressing = false;
    float m_curValue = 0;
    float m_dstValue = 0;
    float m_diffValue = 0;
};

class ProgressBar : public LinearProgress {
public:
    ProgressBar() { m_curValue = -1; }
    void Bind(Engine::Binder& binder) override;

    // A bar never set jumps to its first value.
    void SetValue(float dstValue, float duration) override;
    using LinearProgress::SetValue;
    void SetText(const std::string& text);

protected:
    void Show(float value) override;

private:
    Engine::UIImage* m_slider = nullptr;
    Engine::Object* m_sliderRect = nullptr;
    Engine::Label* m_text = nullptr;
    Engine::Vec2 m_value{0, 1};
};

class ProgressiveImage : public LinearProgress {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

protected:
    void Show(float value) override;

private:
    Engine::UIImage* m_slider = nullptr;
    float m_minValue = 0;
    float m_maxValue = 1;
};

class ProgressiveSlider : public LinearProgress {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

protected:
    void Show(float value) override;

private:
    Engine::Slider* m_slider = nullptr;
};

class ProgressivePoint : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFrame() override;

    void InitValue(int value);
    void SetValue(int curValue, int dstValue, float duration);
    void SetValue(int dstValue, float duration) { SetValue(m_curValue, dstValue, duration); }
    int Value() const { return m_curValue; }

private:
    void Show();

    Engine::Label* m_text = nullptr;
    std::string m_suffix;
    float m_duration = 1;
    bool m_progressing = false;
    int m_curValue = 0;
    int m_dstValue = 0;
    int m_diffValue = 0;
    float m_deltaPoint = 0;
};

} // namespace ZorvFrame::UI
