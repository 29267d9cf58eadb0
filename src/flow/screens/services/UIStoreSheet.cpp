/*
 * Asks the player to confirm a purchase and passes the answer to the callback given at opening.
 * The buttons go through Answer and other ways of closing through Close; both empty m_answer
 * before calling it, so the callback runs at most once.
 */
#include "flow/screens/services/UIStoreSheet.h"

#include "content/ContentsSetting.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"

#include <utility>

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UIStoreSheet>("UIStoreSheet");

// The catalogue's name of a product, or its identifier when the catalogue has none.
std::string ProductName(const std::string& id)
{
    // Without the settings, or with no product of that identifier, the search falls through to the
    // identifier itself.
    if (const ContentsSetting* contents = ContentsSetting::Instance()) {
        for (const IAPProduct& product : contents->m_iapProducts) {
            if (product.m_id == id)
                return ZorvFrame::TextTable::Localize(product.m_nameTag);
        }
    }
    return id;
}

} // namespace

UIStoreSheet* UIStoreSheet::OPEN(const StoreItem& item, const std::string& priceText, std::function<void(bool)> answer)
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    return ZorvFrame::UI::UIManager::Instance()->Open<UIStoreSheet>(LAYER, {item, priceText, std::move(answer)});
}

void UIStoreSheet::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Ref("productName", m_productName);
    binder.Ref("priceText", m_priceText);
    binder.Handler("OnConfirm", &UIStoreSheet::OnConfirm);
    binder.Handler("OnCancel", &UIStoreSheet::OnCancel);
}

void UIStoreSheet::OnOpen()
{
    UILayer::OnOpen();
    m_productName->SetText(ProductName(Argument<StoreItem>(0).id));
    m_priceText->SetText(Argument<std::string>(1));
    m_answer = Argument<std::function<void(bool)>>(2);
}

void UIStoreSheet::Answer(bool confirmed)
{
    // Has to be taken out before Close, which answers false for a callback it still finds;
    // otherwise a confirmed purchase would be reported as cancelled.
    std::function<void(bool)> answer = std::exchange(m_answer, nullptr);
    Close();
    if (answer)
        answer(confirmed);
}

void UIStoreSheet::Close()
{
    // Closed in any other way, the sheet cancels.
    if (std::function<void(bool)> answer = std::exchange(m_answer, nullptr)) {
        // The layer is closed first, so the callback runs with the sheet already on its way out.
        UILayer::Close();
        answer(false);
        return;
    }
    UILayer::Close();
}

} // namespace ZorvKel3
