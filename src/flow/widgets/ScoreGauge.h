#pragma once

// The play HUD's score: a counting number over a bar that fills toward the level's three-star score, with a star
// at each of the three thresholds that lights up as the score reaches it.

#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {
class UIImage;
}

namespace ZorvFrame::UI {
class ProgressiveImage;
class ProgressivePoint;
} // namespace ZorvFrame::UI

namespace ZorvKel3 {

class Playboard;

class ScoreGauge : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;

    void Prepare(const Playboard& board);
    void UpdateScore(int score);
    void ActivateStar(Engine::UIImage& image);
    bool IsFull = false;

private:
    ZorvFrame::UI::ProgressivePoint* m_scorePoints = nullptr;
    ZorvFrame::UI::ProgressiveImage* m_scoreSlider = nullptr;
    float m_maxPosition = 600;
    std::vector<Engine::Object*> m_starAnchors;
    std::vector<Engine::UIImage*> m_starIndicators;
    std::vector<int> m_thresholds;
    int m_maxScore = 0;
};

} // namespace ZorvKel3
