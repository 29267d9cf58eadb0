/*
 * Adapts the interfaces that the services draw through to the game's own layers. A service calls
 * the current view, the adapter opens or changes a layer, and the player's answer comes back
 * through the callback handed along with the call. The advertisement adapter also keeps a handle
 * to its open card, because the countdown and the close arrive in later calls. InstallServiceViews
 * makes one adapter of each kind the current one.
 */
#include "flow/screens/services/ServiceViews.h"

#include "flow/screens/services/UIAchievements.h"
#include "flow/screens/services/UIAdCard.h"
#include "flow/screens/services/UILeaderboards.h"
#include "flow/screens/services/UIStoreSheet.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "services/ServiceScreens.h"
#include "services/Store.h"
#include "services/backends/AdCardView.h"

#include <string>

namespace ZorvKel3 {

namespace {

using ZorvFrame::UI::UIManager;

// Asked anew at each call, since a service may call while no manager exists; the callers then skip
// the drawing.
UIManager* LiveManager()
{
    return UIManager::IsValidInstance() ? UIManager::Instance() : nullptr;
}

class GameServiceScreens : public ServiceScreens {
public:
    void ShowProgress(bool show) override
    {
        if (UIManager* manager = LiveManager())
            manager->ShowProgress(show, false);
    }
    // The timed notice shows its text as given, so it is localised here.
    void OpenNotice(std::string_view textId) override { OpenSimpleNoti(textId); }
    void OpenToast(std::string_view textId) override { OpenSimpleNoti(textId); }
    std::string Text(std::string_view textId) override { return ZorvFrame::TextTable::Localize(textId); }
    bool OpenLeaderboards() override { return UILeaderboards::OPEN() != nullptr; }
    bool OpenAchievements() override { return UIAchievements::OPEN() != nullptr; }

private:
    static void OpenSimpleNoti(std::string_view textId)
    {
        if (UIManager* manager = LiveManager())
            manager->Open("SimpleNoti", {ZorvFrame::TextTable::Localize(textId)});
    }
};

class GameAdCardView : public AdCardView {
public:
    bool CanShow() const override { return LiveManager() != nullptr; }
    void Open(const AdCard& card, std::function<void()> closePressed) override
    {
        // OPEN may return null, so the later calls ask the handle for the card each time and skip
        // the work when there is none.
        m_card = UIAdCard::OPEN(card, std::move(closePressed));
    }
    void SetRemaining(float seconds) override
    {
        if (UIAdCard* card = m_card.Get())
            card->SetRemaining(seconds);
    }
    void Close() override
    {
        // A card already being destroyed is left alone. Otherwise it is dismissed rather than
        // closed, because Close would report to the service a press that the player never made.
        if (UIAdCard* card = m_card.Get(); card && !card->Owner().IsDestroying())
            card->Dismiss();
        m_card = {};
    }
    void ShowBanner(const AdCard& card, BannerPlace place) override { UIAdStrip::Show(card, place); }
    void HideBanner(AdFormat format) override { UIAdStrip::Hide(format); }

private:
    Engine::Handle<UIAdCard> m_card;
};

class GameStoreSheet : public StoreSheetView {
public:
    bool CanShow() const override { return LiveManager() != nullptr; }
    void Open(const StoreItem& item, const std::string& priceText, std::function<void(bool)> answer) override
    {
        // A sheet that cannot open drops the answer, which the store takes as cancelled.
        UIStoreSheet::OPEN(item, priceText, std::move(answer));
    }
};

// Every program that holds the game's screens draws the services with them from its start.
const bool INSTALLED = (InstallServiceViews(), true);

} // namespace

void InstallServiceViews()
{
    // Calling this again replaces all three adapters with new ones; the new card adapter starts
    // with an empty handle and does not know of a card that an earlier one opened.
    ServiceScreens::SetCurrent(std::make_unique<GameServiceScreens>());
    AdCardView::SetCurrent(std::make_unique<GameAdCardView>());
    StoreSheetView::SetCurrent(std::make_unique<GameStoreSheet>());
}

} // namespace ZorvKel3
