/*
 * Runs test purchases from the sheet to the database. Buy opens the current StoreSheetView, its
 * answer is posted to the main thread, and Finish records the purchase and reports the outcome.
 * One purchase runs at a time, guarded by m_inFlight from Buy until Finish. The recorded rows are
 * what IsPurchased and PurchaseCount read.
 */
#include "services/Store.h"

#include "engine/platform/Clock.h"
#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "framework/core/Log.h"

#include <fmt/format.h>

#include <utility>

namespace ZorvKel3 {

namespace {

// Creates the table only when it is absent, so earlier purchases survive a restart.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS purchases (number INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL,"
    " store_id TEXT NOT NULL, consumable INTEGER NOT NULL, time TEXT NOT NULL);";

// CanShow keeps TestStore from being ready, so its Buy refuses before it reaches this sheet.
class NoSheet : public StoreSheetView {
public:
    bool CanShow() const override { return false; }
    void Open(const StoreItem& /*item*/, const std::string& /*priceText*/, std::function<void(bool)> answer) override
    {
        answer(false);
    }
};

} // namespace

StoreItem StoreItem::Of(const IAPProduct& product)
{
    const bool ios = Engine::Settings::Current().platform == Engine::Platform::Ios;
    return {product.m_id, ios ? product.m_iosProductId : product.m_androidProductId, product.m_price,
            product.m_consumable};
}

TestStore::TestStore(const std::filesystem::path& file) : m_database("test store", file, SCHEMA) {}

bool TestStore::IsReady() const
{
    return m_database.Available() && StoreSheetView::Current().CanShow();
}

// Rounds to two decimals: 5 becomes "$5.00".
std::string TestStore::PriceText(const StoreItem& item) const
{
    return fmt::format("${:.2f}", item.price);
}

bool TestStore::Buy(const StoreItem& item, Outcome outcome)
{
    if (!IsReady() || m_inFlight)
        return false;
    m_inFlight = true;
    Log::Trace(fmt::format("[STORE] Test purchase of {}", item.id));
    // The answer comes a frame later, as a store's would.
    auto deliver = [this, lifetime = std::weak_ptr<int>(m_lifetime), item,
                    outcome = std::move(outcome)](bool confirmed) {
        // The weak pointer expires with the store. It is tested before any member is used, because
        // the posted task may outlive the store; the caller then gets false.
        Engine::MainThread::Post([this, lifetime, item, outcome, confirmed] {
            if (lifetime.expired()) {
                if (outcome)
                    outcome(false);
                return;
            }
            Finish(item, confirmed, outcome);
        });
    };
    // A sheet torn down without answering drops its answer: the purchase then ends as cancelled, so that it does
    // not block every later one.
    struct PendingAnswer {
        std::function<void(bool)> deliver;
        bool answered = false;
        ~PendingAnswer()
        {
            if (!answered)
                deliver(false);
        }
    };
    auto pending = std::make_shared<PendingAnswer>();
    // Must be set before the sheet opens, since both an immediate answer and the destructor call
    // it.
    pending->deliver = std::move(deliver);
    StoreSheetView::Current().Open(item, PriceText(item), [pending](bool confirmed) {
        // The exchange returns the old value, so the first answer passes and a second one stops
        // here. It also keeps the destructor from sending a cancellation.
        if (std::exchange(pending->answered, true))
            return;
        pending->deliver(confirmed);
    });
    return true;
}

void TestStore::Finish(const StoreItem& item, bool confirmed, const Outcome& outcome)
{
    // Cleared before the outcome is called, so the callback can start another purchase.
    m_inFlight = false;
    bool purchased = false;
    if (confirmed) {
        // Success depends on the row being written: a confirmed purchase that cannot be stored is
        // reported as false.
        purchased = m_database.Run("INSERT INTO purchases (id, store_id, consumable, time) VALUES (?, ?, ?, ?)",
                                   {item.id, item.storeId, static_cast<std::int64_t>(item.consumable ? 1 : 0),
                                    Engine::Clock::Current().Local().Format()});
        if (!purchased)
            Log::Error("[STORE] The purchase of " + item.id + " could not be recorded, so it did not happen.");
    }
    if (outcome)
        outcome(purchased);
}

// Consumables are left out, since buying one does not make it owned. A failed query counts as not
// purchased.
bool TestStore::IsPurchased(std::string_view id) const
{
    const auto rows =
        m_database.Query("SELECT 1 FROM purchases WHERE id = ? AND consumable = 0 LIMIT 1", {std::string(id)});
    return rows && !rows->empty();
}

// Counts consumable and lasting purchases alike, and gives 0 when the query fails.
int TestStore::PurchaseCount(std::string_view id) const
{
    const auto rows = m_database.Query("SELECT count(*) FROM purchases WHERE id = ?", {std::string(id)});
    return rows && !rows->empty() ? std::stoi(rows->front().front()) : 0;
}

std::unique_ptr<Store> Store::MakeDefault()
{
    return std::make_unique<TestStore>(Engine::Folders::Current().Data() / TestStore::FILE_NAME);
}

std::unique_ptr<StoreSheetView> StoreSheetView::MakeDefault()
{
    return std::make_unique<NoSheet>();
}

} // namespace ZorvKel3
