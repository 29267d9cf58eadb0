#pragma once

// The game's own advertisement cards, drawn for the advertisement service on this machine: a friend from the
// orchard with a tip, marked as a placeholder, so nobody takes it for another company's. The full-screen card
// ("AdCard") closes when the player likes; a rewarded one counts its seconds down toward the reward. The strips
// ("AdBanner" along the bottom, "AdMiddle" in the middle) show the same kind of card small.

#include "engine/scene/Handle.h"
#include "framework/ui/UILayer.h"
#include "services/backends/AdCardView.h"

#include <functional>
#include <vector>

namespace Engine {
class Label;
class UIImage;
struct Sprite;
} // namespace Engine

namespace ZorvFrame::UI {
class ProgressBar;
}

namespace ZorvKel3 {

// What the cards of both sizes share: the friend and the tip that a card names.
class UIAdLayer : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;

protected:
    void ShowCard(const AdCard& card);

private:
    std::vector<const Engine::Sprite*> m_characters;
    Engine::UIImage* m_character = nullptr;
    Engine::Label* m_tipTitle = nullptr;
    Engine::Label* m_tipText = nullptr;
};

class UIAdCard : public UIAdLayer {
public:
    static constexpr const char* LAYER = "AdCard";
    // Opens the card; `closePressed` runs once when the player closes it (its button or the back key).
    static UIAdCard* OPEN(const AdCard& card, std::function<void()> closePressed);

    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void Close() override;
    // A card that goes with its scene is closed for its advertisement, which would otherwise wait for ever.
    void OnDestroyed() override;

    // The seconds left of a rewarded card.
    void SetRemaining(float seconds);
    // Closes the card for its advertisement, which has ended, without telling it that the player closed it.
    void Dismiss();

private:
    AdCard m_card;
    std::function<void()> m_closePressed;
    Engine::Label* m_countdown = nullptr;
    ZorvFrame::UI::ProgressBar* m_timer = nullptr;
    int m_shownSeconds = -1;
};

// The banner and the middle rectangle: notices over the screens that take no presses away from them.
class UIAdStrip : public UIAdLayer {
public:
    static constexpr const char* BANNER_LAYER = "AdBanner";
    static constexpr const char* MIDDLE_LAYER = "AdMiddle";

    static void Show(const AdCard& card, BannerPlace place);
    static void Hide(AdFormat format);

    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void Place(BannerPlace place);

private:
    Engine::Object* m_strip = nullptr;
    static inline Engine::Handle<UIAdStrip> s_banner;
    static inline Engine::Handle<UIAdStrip> s_middle;
};

} // namespace ZorvKel3
