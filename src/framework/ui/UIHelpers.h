#pragma once

// Small helpers of layer templates: a hop now and then that draws the eye, children shown one after another, a
// lean with the device's tilt, a rotation that stays upright, an image's fitter that takes its sprite's
// proportions, a background set below the camera's centre, blends of two gradients, and a text bent along a curve.

#include "engine/text/TextLayout.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace Engine {
class Label;
}

namespace ZorvFrame::UI {

class JumppingIndicator : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnFirstFrame() override;
    void OnFrame() override;

    bool IsActive = false;

private:
    bool m_activaAtStart = true;
    bool m_isRandom = false;
    float m_interval = 3;
    Engine::Sequence m_tweener;
    double m_latestJumingTime = 0;
};

class DelayedActive : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    // Shows the targets one by one: all of them with no limit, else targets 0 to the limit.
    void Activate(int limit = 0);
    void SetTargets(const std::vector<Engine::Object*>& targets)
    {
        m_targetObjects.assign(targets.begin(), targets.end());
    }
    void SetTiming(float delayAtStart, float interval)
    {
        m_delayAtStart = delayAtStart;
        m_interval = interval;
    }
    void SetAutoActivate(bool autoActivate) { m_autoActivate = autoActivate; }

private:
    void DeactivateAll();

    // Handles, since a target may go before this component does (a scene ends in any order).
    std::vector<Engine::Handle<Engine::Object>> m_targetObjects;
    float m_delayAtStart = 0;
    float m_interval = 1;
    bool m_autoActivate = false;
    float m_delayTime = 0;
    int m_activeIndex = 0;
    int m_limit = 0;
    float m_activeTime = 0;
    bool m_running = false;
};

// Leans its object with the device's tilt, easing toward it. Turns about the screen's own axes show as the
// picture narrowing along them, as an orthographic view of a turned card would.
class MobileTilter : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnFixedStep() override;
    void OnFrame() override;
    void Reset();

    // The current lean as Euler angles in degrees.
    Engine::Vec3 CurrentAngles() const;

private:
    void Apply();

    float m_rotationSpeed = 10;
    Engine::Vec3 m_offset{0};
    Engine::Vec3 m_readyOffset{0};
    float m_maxRotationAngle = 20;
    glm::quat m_targetRotation{1, 0, 0, 0};
    glm::quat m_currentRotation{1, 0, 0, 0};
    Engine::Vec3 m_baseScale{1};
};

class RotateLock : public Engine::Component {
public:
    void OnLateFrame() override { Owner().SetRotation(0); }
};

class ImageSizer : public Engine::Component {
public:
    void OnFirstFrame() override;
};

class BackgroundSprite : public Engine::Component {
public:
    void OnCreate() override;
};

class GradientExt {
public:
    static Engine::Gradient Lerp(const Engine::Gradient& a, const Engine::Gradient& b, float t)
    {
        return Lerp(a, b, t, false, false);
    }
    static Engine::Gradient LerpNoAlpha(const Engine::Gradient& a, const Engine::Gradient& b, float t)
    {
        return Lerp(a, b, t, true, false);
    }
    static Engine::Gradient LerpNoColor(const Engine::Gradient& a, const Engine::Gradient& b, float t)
    {
        return Lerp(a, b, t, false, true);
    }
    static Engine::Gradient Lerp(const Engine::Gradient& a, const Engine::Gradient& b, float t, bool noAlpha,
                                 bool noColor);
};

// Bends its label's text along a curve, as a title arched over a ribbon: each letter rises by the curve's value at
// its place along the text, times the scale, and turns with the curve's slope there. It bends the text on its first
// frame and again whenever the text is shaped anew.
class ArchedText : public Engine::Component {
public:
    void Bind(Engine::Binder& binder) override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

    void UpdateCurveMesh();

    Engine::Curve vertexCurve = Engine::Curve::Smooth({{0, 0}, {0.5f, 0.25f}, {1, 0}});
    float curveScale = 100;

private:
    Engine::Label* m_tmpText = nullptr;
    std::vector<Engine::TextLetter> m_bentLetters;
};

} // namespace ZorvFrame::UI
