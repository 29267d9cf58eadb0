/*
 * Shows advertisement cards at full-screen and strip size, both drawn by the shared ShowCard. A
 * full-screen card takes its data and callback from the opening arguments, is then fed the
 * remaining seconds from outside, and reports its end through m_closePressed at most once, whether
 * it is closed or destroyed. Strips are reached through the static Show and Hide, which keep one
 * handle for the middle format and one for the other formats, so a strip that is still open is
 * redrawn instead of opened twice.
 */
#include "flow/screens/services/UIAdCard.h"

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/Progress.h"
#include "framework/ui/UIManager.h"

#include <cmath>
#include <utility>

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<UIAdCard>("UIAdCard") && Engine::RegisterNode<UIAdStrip>("UIAdStrip");

using ZorvFrame::TextTable;
using ZorvFrame::UI::UIManager;

} // namespace

void UIAdLayer::Bind(Engine::Binder& binder)
{
    UILayer::Bind(binder);
    binder.Field("characters", m_characters);
    binder.Ref("character", m_character, false);
    binder.Ref("tipTitle", m_tipTitle);
    binder.Ref("tipText", m_tipText, false);
}

void UIAdLayer::ShowCard(const AdCard& card)
{
    // The character number wraps round the sprites: with 4 of them, number 6 shows the one at
    // index 2. The emptiness check also keeps the remainder from dividing by zero.
    if (m_character && !m_characters.empty())
        m_character->SetSprite(m_characters[static_cast<size_t>(card.character) % m_characters.size()]);
    m_tipTitle->SetText(TextTable::Localize(fmt::format("ad_tip_title_{}", card.tip)));
    if (m_tipText)
        m_tipText->SetText(TextTable::Localize(fmt::format("ad_tip_{}", card.tip)));
}

UIAdCard* UIAdCard::OPEN(const AdCard& card, std::function<void()> closePressed)
{
    if (!UIManager::IsValidInstance())
        return nullptr;
    return UIManager::Instance()->Open<UIAdCard>(LAYER, {card, std::move(closePressed)});
}

void UIAdCard::Bind(Engine::Binder& binder)
{
    UIAdLayer::Bind(binder);
    binder.Ref("countdown", m_countdown);
    binder.Ref("timer", m_timer);
}

void UIAdCard::OnOpen()
{
    UIAdLayer::OnOpen();
    m_card = Argument<AdCard>(0);
    m_closePressed = Argument<std::function<void()>>(1);
    ShowCard(m_card);
    // A duration above zero is what makes a card rewarded. Other cards hide the countdown and the
    // bar, and SetRemaining returns early for them, before it would divide by the duration.
    const bool rewarded = m_card.duration > 0;
    m_countdown->Owner().SetActive(rewarded);
    m_timer->Owner().SetActive(rewarded);
    // No count of seconds equals -1, so the first SetRemaining after opening always writes the
    // label.
    m_shownSeconds = -1;
    if (rewarded)
        SetRemaining(m_card.duration);
}

void UIAdCard::SetRemaining(float seconds)
{
    if (m_card.duration <= 0)
        return;
    // The bar fills as time runs out: with 12.5 of 20 seconds left it stands at 0.375 and the
    // label says 13. Rounding up keeps the earned text back until nothing is left; a negative time
    // counts as zero.
    m_timer->InitValue(1 - std::max(seconds, 0.0f) / m_card.duration);
    // The label changes once a second, so it is shaped once a second.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    if (whole == m_shownSeconds)
        return;
    m_shownSeconds = whole;
    m_countdown->SetText(whole > 0 ? TextTable::FormattedLocalize("ad_reward_in", whole)
                                   : TextTable::Localize("ad_reward_earned"));
}

void UIAdCard::Close()
{
    if (IsClosing)
        return;
    // Taken out of the member first, so that OnDestroyed, coming later, finds nothing to call. It
    // runs last, when the layer's own close has already been started.
    std::function<void()> pressed = std::exchange(m_closePressed, nullptr);
    UILayer::Close();
    if (pressed)
        pressed();
}

void UIAdCard::OnDestroyed()
{
    UIAdLayer::OnDestroyed();
    // Still set only if the card goes without Close or Dismiss having run.
    if (std::function<void()> pressed = std::exchange(m_closePressed, nullptr))
        pressed();
}

void UIAdCard::Dismiss()
{
    // Emptied before Close, which then shuts the layer without reporting a press.
    m_closePressed = nullptr;
    Close();
}

void UIAdStrip::Show(const AdCard& card, BannerPlace place)
{
    if (!UIManager::IsValidInstance())
        return;
    const bool middle = card.format == AdFormat::Middle;
    // A reference, so the assignment below updates the shared handle itself.
    Engine::Handle<UIAdStrip>& held = middle ? s_middle : s_banner;
    // A notice is not on the popup stack, so opening it again would make a second one.
    if (!held || held->IsClosing) {
        UIAdStrip* strip = UIManager::Instance()->Open<UIAdStrip>(middle ? MIDDLE_LAYER : BANNER_LAYER, {card});
        held = strip ? Engine::Handle<UIAdStrip>(*strip) : Engine::Handle<UIAdStrip>();
    } else {
        held->ShowCard(card);
    }
    if (held)
        held->Place(place);
}

void UIAdStrip::Hide(AdFormat format)
{
    Engine::Handle<UIAdStrip>& held = format == AdFormat::Middle ? s_middle : s_banner;
    if (UIAdStrip* strip = held.Get())
        strip->Close();
    // Forgotten at once, so the next Show opens a new strip.
    held = {};
}

void UIAdStrip::Bind(Engine::Binder& binder)
{
    UIAdLayer::Bind(binder);
    binder.Ref("strip", m_strip);
}

void UIAdStrip::OnOpen()
{
    UIAdLayer::OnOpen();
    ShowCard(Argument<AdCard>(0));
}

void UIAdStrip::Place(BannerPlace place)
{
    auto* rect = m_strip->GetComponent<Engine::RectTransform>();
    if (!rect || place == BannerPlace::Custom)
        return;
    // The banner row lies along the bottom of the screen; a centred card in the middle of it.
    const Engine::Vec2 anchor = place == BannerPlace::Bottom ? Engine::Vec2(0.5f, 0) : Engine::Vec2(0.5f, 0.5f);
    // Anchors and pivot share one point, so the strip's bottom edge is placed from its parent's
    // bottom edge, or centre from centre. A custom place keeps the layout's own position.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
}

} // namespace ZorvKel3
