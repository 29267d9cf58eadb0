#pragma once

// The platform's in-app store as the shop and the offers use it: whether it is ready, a product's price text, and
// buying a product with success or failure reported once. `Store::Current()` is the TestStore: a sheet that says
// TEST_PURCHASE_TEXT, on which the player confirms or cancels; no money is ever charged. Purchases are recorded in
// an SQLite file (store.sqlite in the data folder), so one-time offers and no-ads last.

#include "content/Products.h"
#include "content/ZorvKel3.h"
#include "engine/platform/Current.h"
#include "services/backends/ServiceDatabase.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ZorvKel3 {

// What the store needs of a catalogue product.
struct StoreItem {
    std::string id;      // the catalogue's identifier
    std::string storeId; // the store's identifier on the running platform
    double price = 0;    // the catalogue price, in dollars
    bool consumable = true;

    // A catalogue product, with the store's identifier of the running platform.
    static StoreItem Of(const IAPProduct& product);
};

class Store : public Engine::CurrentBackend<Store> {
public:
    using Outcome = std::function<void(bool purchased)>;

    virtual ~Store() = default;

    virtual bool IsReady() const = 0;
    virtual std::string PriceText(const StoreItem& item) const = 0;
    // False when the request was not taken (the store is not ready, or a purchase is in flight), and then the
    // outcome is never called; otherwise it is called exactly once.
    virtual bool Buy(const StoreItem& item, Outcome outcome) = 0;
    // A product that was bought and stays bought: a one-time offer or the removal of advertisements.
    virtual bool IsPurchased(std::string_view id) const = 0;

    std::string PriceText(const IAPProduct& product) const { return PriceText(StoreItem::Of(product)); }
    bool Buy(const IAPProduct& product, Outcome outcome) { return Buy(StoreItem::Of(product), std::move(outcome)); }

    static std::unique_ptr<Store> MakeDefault();
};

// The sheet of a test purchase. The screens put their view in place; without one the store is not ready.
class StoreSheetView : public Engine::CurrentBackend<StoreSheetView> {
public:
    virtual ~StoreSheetView() = default;
    virtual bool CanShow() const = 0;
    // Shows the product, its price text and TEST_PURCHASE_TEXT; `answer` gets true for confirm, false for cancel.
    // A view that goes without answering cancels: the purchase ends once the last copy of `answer` is dropped.
    virtual void Open(const StoreItem& item, const std::string& priceText, std::function<void(bool)> answer) = 0;

    static std::unique_ptr<StoreSheetView> MakeDefault();
};

class TestStore : public Store {
public:
    static constexpr const char* FILE_NAME = "store.sqlite";
    static constexpr const char* TEST_PURCHASE_TEXT = "test purchase, no money is charged";

    explicit TestStore(const std::filesystem::path& file);

    using Store::Buy;
    using Store::PriceText;

    bool IsReady() const override;
    std::string PriceText(const StoreItem& item) const override;
    bool Buy(const StoreItem& item, Outcome outcome) override;
    bool IsPurchased(std::string_view id) const override;
    int PurchaseCount(std::string_view id) const;

private:
    void Finish(const StoreItem& item, bool confirmed, const Outcome& outcome);

    mutable ServiceDatabase m_database;
    bool m_inFlight = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace ZorvKel3
