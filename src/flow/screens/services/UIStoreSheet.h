#pragma once

// The test store's sheet ("StoreSheet"): it rises from the bottom with the product, its price and the words that
// this is a test purchase and that no money is charged, and answers the store once: bought, or cancelled by its
// button, the back key or its cross.

#include "framework/ui/UILayer.h"
#include "services/Store.h"

#include <functional>
#include <string>

namespace Engine {
class Label;
}

namespace ZorvKel3 {

class UIStoreSheet : public ZorvFrame::UI::UILayer {
public:
    static constexpr const char* LAYER = "StoreSheet";
    static UIStoreSheet* OPEN(const StoreItem& item, const std::string& priceText, std::function<void(bool)> answer);

    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void Close() override;

    void OnConfirm() { Answer(true); }
    void OnCancel() { Answer(false); }

private:
    void Answer(bool confirmed);

    std::function<void(bool)> m_answer;
    Engine::Label* m_productName = nullptr;
    Engine::Label* m_priceText = nullptr;
};

} // namespace ZorvKel3
