#pragma once

// What the games service's screens share: a list that rows are made into from a template, with a line for when it
// is empty, and the row itself: a rank or a mark, a name, and a number or a gauge.

#include "engine/ui/RectTransform.h"
#include "framework/ui/UILayer.h"

#include <string>

namespace Engine {
class Label;
} // namespace Engine

namespace ZorvFrame::UI {
class CountBadge;
class ProgressBar;
} // namespace ZorvFrame::UI

namespace ZorvKel3 {

class ServiceRow : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;

    void SetRank(int rank);
    void SetName(const std::string& name);
    void SetScore(long long score);
    void SetProgress(float progress, const std::string& text);
    void SetMarked(bool marked);

private:
    ZorvFrame::UI::CountBadge* m_rank = nullptr;
    Engine::Label* m_name = nullptr;
    Engine::Label* m_score = nullptr;
    ZorvFrame::UI::ProgressBar* m_gauge = nullptr;
    Engine::Object* m_mark = nullptr;
    Engine::Object* m_highlight = nullptr;
};

class UIServiceList : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;

protected:
    void ClearRows();
    ServiceRow* AddRow();
    void ShowEmpty(bool empty);

private:
    std::string m_rowTemplate;
    Engine::Object* m_list = nullptr;
    Engine::Object* m_empty = nullptr;
};

} // namespace ZorvKel3
