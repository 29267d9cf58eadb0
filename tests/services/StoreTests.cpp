/*
 * Tests the purchase flow of TestStore with a sheet that the test itself answers. Buy opens the
 * sheet and hands it a callback; the answer, or the loss of that callback, settles the purchase,
 * and the buyer hears the outcome one frame later. Confirmed purchases are written to a file in
 * the twins' data folder, which a second store reads back. Only one purchase can be open at a
 * time.
 */
#include "services/Store.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>

namespace ZorvKel3 {
namespace {

// Plays the player in front of the purchase sheet. It notes what was shown and keeps the callback
// until the test calls Answer or TearDown.
class AnsweringSheet : public StoreSheetView {
public:
    bool CanShow() const override { return true; }
    void Open(const StoreItem& item, const std::string& priceText, std::function<void(bool)> answer) override
    {
        shown.push_back(item.id + " " + priceText);
        m_answer = std::move(answer);
    }
    // The member is emptied before the callback runs, so each sheet answers once and a new one
    // opened from inside the callback would not be wiped out. Calling it with no open sheet throws
    // std::bad_function_call.
    void Answer(bool confirm) { std::exchange(m_answer, {})(confirm); }
    // The sheet is torn down without an answer.
    void TearDown() { m_answer = {}; }

    std::vector<std::string> shown;

private:
    std::function<void(bool)> m_answer;
};

TEST(TestStore, RecordsConfirmedPurchasesSoThatOneTimeOffersLast)
{
    Testing::ServiceTwins twins;
    const StoreItem noAds{"no_ads", "velloran.no_ads", 2, false};
    const StoreItem coins{"coins_100", "velloran.coins_100", 0.99, true};
    {
        TestStore store(twins.DataFolder() / TestStore::FILE_NAME);
        EXPECT_FALSE(store.IsReady()) << "no sheet to confirm on";
        // A request that returns false has ended there: its callback must never run, neither now
        // nor on a later frame.
        EXPECT_FALSE(store.Buy(noAds, [](bool) { FAIL() << "a refused request never answers"; }));

        Engine::ScopedCurrent<StoreSheetView, AnsweringSheet> sheet;
        EXPECT_TRUE(store.IsReady());
        EXPECT_EQ(store.PriceText(noAds), "$2.00");

        std::vector<bool> outcomes;
        EXPECT_TRUE(store.Buy(coins, [&](bool ok) { outcomes.push_back(ok); }));
        // This request is refused while the coin sheet is still open, which is why the single
        // answer below leaves just one entry in the outcomes.
        EXPECT_FALSE(store.Buy(noAds, [&](bool ok) { outcomes.push_back(ok); })) << "one purchase at a time";
        sheet->Answer(false);
        twins.World().Frame();
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_EQ(store.PurchaseCount("coins_100"), 0);

        EXPECT_TRUE(store.Buy(noAds, [&](bool ok) { outcomes.push_back(ok); }));
        sheet->Answer(true);
        EXPECT_EQ(outcomes.size(), 1u) << "the answer comes a frame later";
        twins.World().Frame();
        EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
        EXPECT_EQ(sheet->shown, (std::vector<std::string>{"coins_100 $0.99", "no_ads $2.00"}));

        EXPECT_TRUE(store.Buy(coins, [&](bool ok) { outcomes.push_back(ok); }));
        sheet->Answer(true);
        twins.World().Frame();
        EXPECT_FALSE(store.IsPurchased("coins_100")) << "coins are used up";
    }
    // The first store is gone, so these answers come from the file. The count of 1 for the coins
    // shows that the cancelled attempt was not recorded, and that a used-up item still counts as
    // bought once.
    TestStore reopened(twins.DataFolder() / TestStore::FILE_NAME);
    IAPProduct offer;
    offer.m_id = "starter_pack";
    offer.m_androidProductId = "velloran.starter.android";
    offer.m_price = 4.5;
    offer.m_consumable = false;
    EXPECT_EQ(reopened.PriceText(offer), "$4.50");
    // An IAPProduct turns into a StoreItem that carries the Android product id, as the twins run
    // as Android here.
    EXPECT_EQ(StoreItem::Of(offer).storeId, "velloran.starter.android");
    EXPECT_TRUE(reopened.IsPurchased("no_ads"));
    EXPECT_EQ(reopened.PurchaseCount("coins_100"), 1);
}

TEST(TestStore, ASheetTornDownWithoutAnswerCancelsThePurchase)
{
    Testing::ServiceTwins twins;
    TestStore store(twins.DataFolder() / TestStore::FILE_NAME);
    Engine::ScopedCurrent<StoreSheetView, AnsweringSheet> sheet;
    const StoreItem coins{"coins_100", "velloran.coins_100", 0.99, true};
    std::vector<bool> outcomes;
    ASSERT_TRUE(store.Buy(coins, [&](bool ok) { outcomes.push_back(ok); }));
    // Dropping the callback unanswered is the only sign the store gets, and it must take it as a
    // refusal. Otherwise the purchase would stay open and block every later one.
    sheet->TearDown();
    twins.World().Frame();
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    EXPECT_TRUE(store.Buy(coins, [&](bool ok) { outcomes.push_back(ok); })) << "the next purchase is taken";
    sheet->Answer(true);
    // Answer has already moved the callback out and destroyed it after the call, so nothing is
    // left to drop. Neither that destruction nor this call may add a second outcome.
    sheet->TearDown();
    twins.World().Frame();
    EXPECT_EQ(outcomes, (std::vector<bool>{false, true})) << "an answered sheet answers once";
    EXPECT_EQ(store.PurchaseCount("coins_100"), 1);
}

} // namespace
} // namespace ZorvKel3
