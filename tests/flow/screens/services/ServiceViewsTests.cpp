/*
 * Drives the store sheet, the advertisement card and the leaderboards from their shipped templates
 * over a fake render device, and checks what each tells the service behind it. The fixture
 * replaces global state such as the current device, the screen size and the store's view, and its
 * destructor restores or clears these. In the tests that open a layer, a service call opens it,
 * virtual time is played forward and callbacks record the answers. The layer can be found right
 * after that call, while its labels and its closing are checked after time has passed.
 */
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "flow/screens/services/ServiceViews.h"
#include "flow/screens/services/UIAdCard.h"
#include "flow/screens/services/UILeaderboards.h"
#include "flow/screens/services/UIStoreSheet.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "services/PlatformService.h"
#include "services/Store.h"
#include "support/engine/render/FakeRenderDevice.h"
#include "support/services/ServiceTwins.h"

#include <gtest/gtest.h>

namespace ZorvKel3 {
namespace {

using Engine::Object;
using ZorvFrame::UI::UIManager;

// The shipped screens over the built atlases, with the game's views in place of the services' defaults.
struct Fixture {
    // Members are built in the order of their declarations, not of this list: resources has to
    // come before the library and the text table that read from it, and twins before the
    // dispatcher that takes its world.
    Fixture() : library(resources)
    {
        previous = Engine::RenderDevice::Current();
        Engine::RenderDevice::SetCurrent(&device);
        Engine::Sprites::SetFolder(resources);
        Engine::Camera::SetScreenSize({540, 960});
        table.Initialize();
        InstallServiceViews();
        Object::Create("Camera").AddComponent<Engine::Camera>();
        manager = &Object::Create("UI").AddComponent<UIManager>();
        manager->OnInitialize();
    }
    // This body runs before any member is destroyed, so the fake device still exists while the
    // sprites are unloaded, and only then does the previous device return.
    ~Fixture()
    {
        StoreSheetView::SetCurrent(nullptr);
        Engine::Sprites::UnloadAll();
        Engine::RenderDevice::SetCurrent(previous);
        Engine::Camera::SetScreenSize({1080, 1920});
        Engine::Input::Reset();
        Engine::CanvasInput::Reset();
    }
    // Returns the first active label of that name below root, or null. A hidden label counts as
    // missing, so a null result also serves to check that a text is not shown.
    const Engine::Label* LabelIn(const Object& root, const std::string& name) const
    {
        for (const Engine::Label* label : Engine::Label::All()) {
            if (label->Owner().Name() == name && label->Owner().IsChildOf(root) && label->IsActiveAndEnabled())
                return label;
        }
        return nullptr;
    }

    // The built game's data, before the twins give the services a fresh folder of their own.
    std::filesystem::path resources = Engine::Folders::Current().resources;
    Testing::ServiceTwins twins;
    Engine::Testing::FakeRenderDevice device;
    Engine::RenderDevice* previous = nullptr;
    Engine::TemplateLibrary library;
    Engine::PointerDispatcher dispatcher{*twins.World()};
    ZorvFrame::TextTable table = ZorvFrame::TextTable::Load(resources / "text");
    UIManager* manager = nullptr;
};

TEST(ServiceViews, EveryShippedTemplateCompiles)
{
    Fixture f;
    std::vector<std::string> errors;
    for (const Engine::TemplateError& error : f.library.CheckAll())
        errors.push_back(error.ToString());
    // The streamed part is evaluated only on failure, so front() is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(ServiceViews, TheStoreSheetAnswersOnceAndCancelsWhenClosedAnyOtherWay)
{
    Fixture f;
    TestStore store(f.twins.DataFolder() / TestStore::FILE_NAME);
    ASSERT_TRUE(store.IsReady());
    const StoreItem coins{"coins_100", "velloran.coins_100", 0.99, true};
    std::vector<bool> outcomes;

    ASSERT_TRUE(store.Buy(coins, [&](bool ok) { outcomes.push_back(ok); }));
    auto* sheet = f.manager->Find<UIStoreSheet>(UIStoreSheet::LAYER);
    ASSERT_NE(sheet, nullptr);
    f.twins.World().Play(0.5f);
    EXPECT_EQ(f.LabelIn(sheet->Owner(), "price")->Text(), "$0.99");
    EXPECT_EQ(f.LabelIn(sheet->Owner(), "name")->Text(), "coins_100");
    // Both confirmations arrive in the same frame, before the sheet has had time to close. One
    // outcome and one recorded purchase show that the second was ignored.
    sheet->OnConfirm();
    sheet->OnConfirm();
    f.twins.World().Play(0.5f);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(store.PurchaseCount("coins_100"), 1);
    EXPECT_FALSE(f.manager->IsOpen(UIStoreSheet::LAYER));

    // The back key closes the sheet, which is a refusal.
    ASSERT_TRUE(store.Buy(coins, [&](bool ok) { outcomes.push_back(ok); }));
    f.twins.World().Play(0.5f);
    Engine::Input::PushBackKey();
    f.twins.World().Play(0.5f);
    EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
    EXPECT_EQ(store.PurchaseCount("coins_100"), 1);
}

TEST(ServiceViews, ARewardedCardCountsFiveSecondsDownThenPaysAndCloses)
{
    Fixture f;
    int rewards = 0;
    int closes = 0;
    AdCard card;
    card.format = AdFormat::Rewarded;
    card.tip = 3;
    card.duration = LocalAdNetwork::REWARDED_SECONDS;
    // The first callback is the reward and the second the close; counting them apart shows a close
    // without a reward.
    Object::Create("Ad").AddComponent<AdCardPlayer>().Play(card, {[&] { ++rewards; }, [&] { ++closes; }});
    auto* layer = f.manager->Find<UIAdCard>(UIAdCard::LAYER);
    ASSERT_NE(layer, nullptr);
    // After 1.2 of 5 seconds, 3.8 remain, and the label rounds up to 4. The next steps bracket the
    // end: 4.9 seconds pay nothing, 5.1 pay once.
    f.twins.World().Play(1.2f);
    EXPECT_EQ(f.LabelIn(layer->Owner(), "countdown")->Text(), "Your reward comes in 4 s");
    EXPECT_EQ(f.LabelIn(layer->Owner(), "tipTitle")->Text(), ZorvFrame::TextTable::Localize("ad_tip_title_3"));
    f.twins.World().Play(3.7f);
    EXPECT_EQ(rewards, 0);
    f.twins.World().Play(0.2f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    f.twins.World().Play(0.5f);
    EXPECT_FALSE(f.manager->IsOpen(UIAdCard::LAYER));
}

TEST(ServiceViews, AClosedCardTellsItsAdvertisementOnce)
{
    Fixture f;
    int rewards = 0;
    int closes = 0;
    AdCard card;
    card.format = AdFormat::Rewarded;
    card.duration = LocalAdNetwork::REWARDED_SECONDS;
    Object::Create("Ad").AddComponent<AdCardPlayer>().Play(card, {[&] { ++rewards; }, [&] { ++closes; }});
    f.twins.World().Play(1);
    Engine::Input::PushBackKey();
    // Six more seconds run well past the card's duration, so a countdown that survived the close
    // would show up as a reward or a second close.
    f.twins.World().Play(6);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(f.manager->IsOpen(UIAdCard::LAYER));

    // A card that goes with its screens ends its advertisement too.
    card.duration = 0;
    Object::Create("Ad").AddComponent<AdCardPlayer>().Play(card, {[&] { ++rewards; }, [&] { ++closes; }});
    f.twins.World().Play(0.5f);
    ASSERT_TRUE(f.manager->IsOpen(UIAdCard::LAYER));
    // Destroying the manager's object takes the open card with it. The counters carry on from the
    // first card, so closes goes from 1 to 2.
    f.manager->Owner().Destroy();
    f.twins.World().Play(0.5f);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(rewards, 0);
}

TEST(ServiceViews, TheLeaderboardsShowTheBestScoresWithThePlayersOwnMarked)
{
    Fixture f;
    auto& games = Object::Create("Games").AddComponent<ZorvFrame::PlatformService>();
    games.SignIn([](bool) {}, true);
    // Frames are played after signing in and again after reporting, so that both have taken effect
    // before the list is opened.
    f.twins.World().Frames(2);
    games.ReportLeaderboard("Level", 24);
    f.twins.World().Frames(2);

    games.OpenLeaderboards();
    auto* board = f.manager->Find<UILeaderboards>(UILeaderboards::LAYER);
    ASSERT_NE(board, nullptr);
    f.twins.World().Play(0.5f);
    const Object* list = board->Owner().GetComponentInChildren<Engine::ScrollView>()->Content();
    ASSERT_EQ(list->ChildCount(), 1u);
    EXPECT_EQ(f.LabelIn(list->Child(0), "name")->Text(), "alice");
    EXPECT_EQ(f.LabelIn(list->Child(0), "score")->Text(), "24");
    EXPECT_TRUE(list->Child(0).Find("highlight")->ActiveSelf());
    EXPECT_EQ(f.LabelIn(board->Owner(), "empty"), nullptr);

    // The score was reported to the other board only, so this tab has no rows and its empty label
    // must now be active.
    board->OnArcadeTab(true);
    f.twins.World().Frame();
    EXPECT_NE(f.LabelIn(board->Owner(), "empty"), nullptr);
}

} // namespace
} // namespace ZorvKel3
