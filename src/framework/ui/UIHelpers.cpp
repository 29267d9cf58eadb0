/*
 * The components here don't call one another: the engine drives them through their lifecycle
 * methods, and what they remember between calls sits in their own members. The hop and the
 * one-by-one reveal wait on Engine::Time and act in OnFrame. The tilt picks a goal in the fixed
 * step and eases toward it in each frame, while the arched text compares letter placements late in
 * the frame and bends again when they differ. The sizer and the background act once, and the
 * gradient blend is a plain function without state.
 */
#include "framework/ui/UIHelpers.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/ui/Accelerometer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

namespace ZorvFrame::UI {

namespace {

// The registrations run while this constant is initialised. They are chained with &&, so one that
// returns false keeps those after it from running.
const bool REGISTERED =
    Engine::RegisterComponent<JumppingIndicator>("JumppingIndicator") &&
    Engine::RegisterComponent<DelayedActive>("DelayedActive") && Engine::RegisterComponent<RotateLock>("RotateLock") &&
    Engine::RegisterComponent<ImageSizer>("ImageSizer") &&
    Engine::RegisterComponent<BackgroundSprite>("BackgroundSprite") &&
    Engine::RegisterComponent<MobileTilter>("MobileTilter") && Engine::RegisterComponent<ArchedText>("ArchedText");

// Compares placement only, and exactly: one side is a stored copy of the other, so unchanged
// letters match without a tolerance. Lists of different lengths are unequal.
bool SameLetters(const std::vector<Engine::TextLetter>& a, const std::vector<Engine::TextLetter>& b)
{
    return std::ranges::equal(a, b, [](const Engine::TextLetter& x, const Engine::TextLetter& y) {
        return x.left == y.left && x.right == y.right && x.baseline == y.baseline;
    });
}

// Degrees about x, y and z; glm builds the quaternion from radians.
glm::quat Euler(Engine::Vec3 degrees)
{
    return glm::quat(glm::radians(degrees));
}

} // namespace

void JumppingIndicator::Bind(Engine::Binder& binder)
{
    binder.Field("activaAtStart", m_activaAtStart);
    binder.Field("isRandom", m_isRandom);
    binder.Field("interval", m_interval);
}

void JumppingIndicator::OnFirstFrame()
{
    IsActive = m_activaAtStart;
    m_latestJumingTime = Engine::Time::Now();
    // Indicators that start together hop out of step.
    if (IsActive && m_isRandom)
        m_latestJumingTime -= Engine::Random::Game().Range(0.0f, m_interval);
}

// Starts a hop once the interval has passed since the last one. The random head start from
// OnFirstFrame only shortens the first wait.
void JumppingIndicator::OnFrame()
{
    if (!IsActive || Engine::Time::Now() - m_latestJumingTime < m_interval)
        return;
    m_latestJumingTime = Engine::Time::Now();
    // The sequence takes 0.5 + 0.3 = 0.8 seconds, so a shorter interval can find it still active.
    // Restarting it keeps the rest position it was built with; reading the position now could take
    // a point in mid-air as the new rest.
    if (m_tweener.IsActive()) {
        m_tweener.Restart();
        return;
    }
    const Engine::Vec3 rest = Owner().LocalPosition();
    m_tweener = Engine::Tween(*this).Sequence();
    m_tweener.Append(Engine::Tween(Owner()).LocalJump(rest, 10, 1, 0.5f))
        .Append(Engine::Tween(Owner()).LocalJump(rest, 5, 1, 0.3f));
}

void DelayedActive::Bind(Engine::Binder& binder)
{
    binder.Ref("targetObjects", m_targetObjects, false);
    binder.Field("delayAtStart", m_delayAtStart);
    binder.Field("interval", m_interval);
    binder.Field("autoActivate", m_autoActivate);
}

void DelayedActive::DeactivateAll()
{
    for (const Engine::Handle<Engine::Object>& target : m_targetObjects) {
        if (target)
            target->SetActive(false);
    }
}

void DelayedActive::OnEnabled()
{
    DeactivateAll();
    m_running = false;
    if (m_autoActivate)
        Activate(0);
}

void DelayedActive::OnDisabled()
{
    DeactivateAll();
    m_running = false;
}

// Starts the count from the first target again, dropping any run in progress. It hides nothing
// itself; that is done on enabling and disabling.
void DelayedActive::Activate(int limit)
{
    m_limit = limit;
    m_activeIndex = 0;
    m_delayTime = m_delayAtStart;
    m_activeTime = m_interval;
    m_running = true;
}

// Spends the frame's time on the start delay first, then on the interval, and shows at most one
// target a frame. The interval also runs before the first target: with a delay of 0.5 and an
// interval of 1, targets appear at about 1.5, 2.5 and 3.5 seconds.
void DelayedActive::OnFrame()
{
    if (!m_running)
        return;
    float dt = Engine::Time::DeltaTime();
    if (m_delayTime > 0) {
        const float used = std::min(dt, m_delayTime);
        m_delayTime -= used;
        // What the delay did not use goes to the interval: with 0.05 of delay left and a frame of
        // 0.2, the interval gets 0.15.
        dt -= used;
        if (m_delayTime > 0)
            return;
    }
    m_activeTime -= dt;
    // The small tolerance keeps a rounding remainder from putting the target off by a frame.
    if (m_activeTime > 1e-5f)
        return;
    const auto count = static_cast<int>(m_targetObjects.size());
    // A target that is gone still takes up its turn, so the others keep their timing.
    if (m_activeIndex < count && m_targetObjects[static_cast<size_t>(m_activeIndex)])
        m_targetObjects[static_cast<size_t>(m_activeIndex)]->SetActive(true);
    ++m_activeIndex;
    // The index has already moved on, hence <=: a limit of 2 goes on at 1 and 2 and stops at 3,
    // after targets 0, 1 and 2. An empty list stops here at its first turn.
    const bool more = m_limit > 0 ? m_activeIndex <= m_limit && m_activeIndex < count : m_activeIndex < count;
    if (more)
        m_activeTime += m_interval;
    else
        m_running = false;
}

void MobileTilter::Bind(Engine::Binder& binder)
{
    binder.Field("rotationSpeed", m_rotationSpeed);
    binder.Field("offset", m_offset);
    binder.Field("readyOffset", m_readyOffset);
    binder.Field("maxRotationAngle", m_maxRotationAngle);
}

void MobileTilter::OnCreate()
{
    // Apply multiplies this scale afresh each time, so the narrowing does not build up from frame
    // to frame.
    m_baseScale = Owner().LocalScale();
    m_targetRotation = m_currentRotation = Euler({0, 0, Owner().LocalRotation()});
}

void MobileTilter::OnFixedStep()
{
    const float tilt = Engine::Accelerometer::Current().Acceleration().y;
    // With no offset, a maximum of 20 and a reading of 0.5, the goal is -10 degrees about x.
    m_targetRotation = Euler({m_offset.x - m_maxRotationAngle * tilt, m_offset.y, m_offset.z});
}

void MobileTilter::OnFrame()
{
    // The share of the remaining turn made in this frame: 0.02 seconds at speed 10 gives 0.2. The
    // clamp makes a long frame land on the goal instead of passing it.
    const float step = Engine::Clamp01(Engine::Time::DeltaTime() * m_rotationSpeed);
    m_currentRotation = glm::slerp(m_currentRotation, m_targetRotation, step);
    Apply();
}

void MobileTilter::Reset()
{
    // Setting both rotations skips the easing; the next fixed step sets a new goal from the
    // device.
    m_targetRotation = m_currentRotation = Euler(m_readyOffset);
    Apply();
}

Engine::Vec3 MobileTilter::CurrentAngles() const
{
    return glm::degrees(glm::eulerAngles(m_currentRotation));
}

void MobileTilter::Apply()
{
    const Engine::Vec3 angles = glm::eulerAngles(m_currentRotation);
    Owner().SetLocalRotation(glm::degrees(angles.z));
    // A turn about y narrows the width and one about x the height: 20 degrees about x leaves about
    // 0.94 of the height. The angles are still in radians here, as std::cos needs.
    Owner().SetLocalScale(m_baseScale * Engine::Vec3(std::cos(angles.y), std::cos(angles.x), 1));
}

void ArchedText::Bind(Engine::Binder& binder)
{
    binder.Field("vertexCurve", vertexCurve);
    binder.Field("curveScale", curveScale);
}

void ArchedText::OnFirstFrame()
{
    m_tmpText = Owner().GetComponent<Engine::Label>();
    UpdateCurveMesh();
}

void ArchedText::OnLateFrame()
{
    if (m_tmpText && !SameLetters(m_tmpText->Letters(), m_bentLetters))
        UpdateCurveMesh();
}

// Gives the label one rise and one turn per letter, in the order of its letters. The copy of the
// letters taken here is what OnLateFrame compares with.
void ArchedText::UpdateCurveMesh()
{
    if (!m_tmpText)
        return;
    m_bentLetters = m_tmpText->Letters();
    std::vector<Engine::Label::LetterBend> bend;
    if (m_bentLetters.empty()) {
        // Clears the bend left by an earlier text.
        m_tmpText->SetBend({});
        return;
    }
    float minX = m_bentLetters.front().left;
    float maxX = m_bentLetters.front().right;
    for (const Engine::TextLetter& letter : m_bentLetters) {
        minX = std::min(minX, letter.left);
        maxX = std::max(maxX, letter.right);
    }
    // The lower bound avoids a division by zero when the letters have no width.
    const float width = std::max(maxX - minX, 1e-6f);
    for (const Engine::TextLetter& letter : m_bentLetters) {
        const float middle = (letter.left + letter.right) / 2;
        // The letter's middle as a share of the text's width: for text from 0 to 200, a letter
        // from 40 to 60 stands at 0.25.
        const float x0 = (middle - minX) / width;
        const float y0 = vertexCurve.Evaluate(x0) * curveScale;
        const float y1 = vertexCurve.Evaluate(x0 + 0.0001f) * curveScale;
        // The slope comes from a tiny step along the curve, its width scaled back to the text's
        // units so that both sides match.
        const Engine::Vec2 slope = Engine::Normalized(Engine::Vec2(width * 0.0001f, y1 - y0));
        // Clamped because rounding can push the value just past 1, where acos gives no number.
        const float angle = glm::degrees(std::acos(std::clamp(slope.x, -1.0f, 1.0f)));
        // acos cannot tell rising from falling, so the sign of the rise decides: a 45 degree climb
        // stays 45, the same fall becomes 315, and a flat spot gives 360, a full turn.
        bend.push_back({y0, y1 - y0 > 0 ? angle : 360 - angle});
    }
    m_tmpText->SetBend(std::move(bend));
}

void ImageSizer::OnFirstFrame()
{
    auto* fitter = Owner().GetComponent<Engine::AspectFitter>();
    auto* image = Owner().GetComponent<Engine::UIImage>();
    // The height check keeps the division valid; a sprite of 200 by 100 gives a ratio of 2. If any
    // part is absent, the fitter keeps its own ratio.
    if (fitter && image && image->Sprite() && image->Sprite()->size.y > 0)
        fitter->SetAspectRatio(image->Sprite()->size.x / image->Sprite()->size.y);
}

void BackgroundSprite::OnCreate()
{
    const Engine::Camera* camera = Engine::Camera::Main();
    Owner().SetLocalPosition({0, camera ? -camera->OrthographicSize() : 0, 0});
}

// Samples both gradients at the key times they have between them and blends the samples by t. Keys
// at 0 and 1 in one and 0 and 0.5 in the other give samples at 0, 1 and 0.5. The flags choose
// whose key times are used; colour and alpha are both written at each time.
Engine::Gradient GradientExt::Lerp(const Engine::Gradient& a, const Engine::Gradient& b, float t, bool noAlpha,
                                   bool noColor)
{
    std::vector<float> times;
    const auto add = [&times](float time) {
        if (std::ranges::find(times, time) == times.end())
            times.push_back(time);
    };
    if (!noColor) {
        for (const auto& key : a.ColorKeys())
            add(key.time);
        for (const auto& key : b.ColorKeys())
            add(key.time);
    }
    if (!noAlpha) {
        for (const auto& key : a.AlphaKeys())
            add(key.time);
        for (const auto& key : b.AlphaKeys())
            add(key.time);
    }
    t = Engine::Clamp01(t);
    std::vector<Engine::Gradient::ColorKey> colors;
    std::vector<Engine::Gradient::AlphaKey> alphas;
    for (const float time : times) {
        const Engine::Color blended = Engine::Lerp(a.Evaluate(time), b.Evaluate(time), t);
        // Alpha travels in its own keys, so the colour key is made opaque.
        colors.push_back({time, blended.WithAlpha(1)});
        alphas.push_back({time, blended.a});
    }
    return {std::move(colors), std::move(alphas)};
}

} // namespace ZorvFrame::UI
