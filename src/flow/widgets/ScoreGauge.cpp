/*
 * Turns a level's star scores into positions along the bar, then animates the number, the bar and
 * the stars as the score changes. Prepare must run for each level before UpdateScore, since it
 * stores the thresholds and the maximum that every update divides by, and hides the stars that
 * updates light again.
 */
#include "flow/widgets/ScoreGauge.h"

#include "board/Playboard.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/Progress.h"

#include <algorithm>

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<ScoreGauge>("ScoreGauge");

} // namespace

void ScoreGauge::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Ref("scorePoints", m_scorePoints);
    binder.Ref("scoreSlider", m_scoreSlider);
    binder.Field("maxPosition", m_maxPosition);
    binder.Ref("starAnchors", m_starAnchors);
    binder.Ref("starIndicators", m_starIndicators);
}

void ScoreGauge::Prepare(const Playboard& board)
{
    IsFull = false;
    m_scoreSlider->InitValue(0);
    const LevelData& level = board.LevelData();
    m_thresholds = {level.Star1Score(), level.Star2Score(), level.Star3Score()};
    m_maxScore = level.Star3Score();
    // A level without a three-star score keeps its stars at the bar's end rather than dividing by zero.
    for (size_t index = 0; index < m_starAnchors.size() && index < m_thresholds.size(); ++index) {
        // With m_maxPosition at 600 and star scores of 1000, 2000 and 4000, the anchors land at
        // 150, 300 and 600.
        const float at =
            m_maxScore > 0
                ? m_maxPosition * std::clamp(static_cast<float>(m_thresholds[index]) / m_maxScore, 0.0f, 1.0f)
                : m_maxPosition;
        if (auto* rect = m_starAnchors[index]->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({at, 0});
    }
    m_scorePoints->InitValue(0);
    for (Engine::UIImage* star : m_starIndicators)
        star->Owner().SetActive(false);
}

void ScoreGauge::UpdateScore(int score)
{
    m_scorePoints->SetValue(score, 0.25f);
    Engine::Object& number = m_scorePoints->Owner();
    // The earlier tween is killed before LocalPosition is read, because a position taken in
    // mid-jump would become the place where the new jump lands.
    Engine::Tweens::Kill(number, true);
    Engine::Tween(number).LocalJump(number.LocalPosition(), 5, 1, 0.25f);
    // Only the bar uses the capped score: 5000 against a maximum of 4000 fills it to 1 and sets
    // IsFull, while the number still shows 5000.
    const int capped = m_maxScore > 0 ? std::min(score, m_maxScore) : 0;
    m_scoreSlider->SetValue(m_maxScore > 0 ? static_cast<float>(capped) / m_maxScore : 0, 0.2f);
    IsFull = m_maxScore > 0 && capped >= m_maxScore;
    for (size_t index = 0; index < m_thresholds.size() && index < m_starIndicators.size(); ++index) {
        // The active check lights each star once, so later updates do not restart its animation. A
        // score that passes two thresholds at once lights both in this call.
        if (score >= m_thresholds[index] && !m_starIndicators[index]->Owner().ActiveSelf())
            ActivateStar(*m_starIndicators[index]);
    }
}

void ScoreGauge::ActivateStar(Engine::UIImage& image)
{
    Engine::Object& star = image.Owner();
    star.SetActive(true);
    star.SetLocalScale(3);
    star.SetLocalRotation(180);
    Engine::Tween(star).Scale(1, 0.5f).Ease(Engine::Ease::OutBack);
    Engine::Tween(star).LocalRotate(0, 0.5f);
}

} // namespace ZorvKel3
