/*
 * Holds the row and list handling shared by the service screens. A screen clears the list, adds
 * rows made from the template named in its layout, fills them through the setters, and finally
 * switches the empty line on or off.
 */
#include "flow/screens/services/UIServiceList.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"
#include "framework/ui/Kit.h"
#include "framework/ui/Progress.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<ServiceRow>("ServiceRow");

} // namespace

void ServiceRow::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    // References bound with false may be missing from a layout, so one row class serves both
    // scores and achievements; their setters check for null. The name is used unchecked and has to
    // be there.
    binder.Ref("rank", m_rank, false);
    binder.Ref("name", m_name);
    binder.Ref("score", m_score, false);
    binder.Ref("gauge", m_gauge, false);
    binder.Ref("mark", m_mark, false);
    binder.Ref("highlight", m_highlight, false);
}

void ServiceRow::SetRank(int rank)
{
    if (m_rank)
        m_rank->SetCount(rank);
}

void ServiceRow::SetName(const std::string& name)
{
    m_name->SetText(name);
}

void ServiceRow::SetScore(long long score)
{
    if (m_score)
        m_score->SetText(Engine::FormatComposite("{0:n0}", score));
}

void ServiceRow::SetProgress(float progress, const std::string& text)
{
    if (!m_gauge)
        return;
    m_gauge->InitValue(progress);
    m_gauge->SetText(text);
}

void ServiceRow::SetMarked(bool marked)
{
    if (m_mark)
        m_mark->SetActive(marked);
    if (m_highlight)
        m_highlight->SetActive(marked);
}

void UIServiceList::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Field("rowTemplate", m_rowTemplate);
    binder.Ref("list", m_list);
    binder.Ref("empty", m_empty);
}

void UIServiceList::ClearRows()
{
    // Counts down so that removing a row cannot shift those still to visit: three rows go as 2, 1,
    // 0, and an empty list skips the loop.
    for (size_t index = m_list->ChildCount(); index-- > 0;) {
        Engine::Object& row = m_list->Child(index);
        // Gone from the layout at once; destroyed at the frame's end.
        row.SetActive(false);
        row.Destroy();
    }
}

ServiceRow* UIServiceList::AddRow()
{
    Engine::Object* row = Engine::TemplateLibrary::Current().Instantiate(m_rowTemplate, m_list);
    // Null when no row could be made or the template lacks a ServiceRow; callers stop filling
    // then.
    return row ? row->GetComponent<ServiceRow>() : nullptr;
}

void UIServiceList::ShowEmpty(bool empty)
{
    m_empty->SetActive(empty);
}

} // namespace ZorvKel3
