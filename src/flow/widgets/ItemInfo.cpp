/*
 * Draws an item slot: its icon, the amount held, and a lock while the item is not usable. The slot
 * keeps only its type and the infinity flag; amount and lock are read from Player at each update,
 * which follows enabling, a change of type, an unlock or an UpdateAssets message.
 */
#include "flow/widgets/ItemInfo.h"

#include "content/ContentsSetting.h"
#include "content/EventMessenger.h"
#include "content/Player.h"
#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteValue.h"

namespace ZorvKel3 {

namespace {

const bool REGISTERED = Engine::RegisterNode<ItemInfo>("ItemInfo");

} // namespace

void ItemInfo::Bind(Engine::Binder& binder)
{
    CanvasElement::Bind(binder);
    binder.Field("itemType", m_itemType);
    binder.Ref("icon", m_icon);
    binder.Field("iconSprite", m_iconSprite);
    // One drawing serves both ways of a line item: the icon turns, the slot does not.
    binder.Field("iconRotation", m_iconRotation);
    binder.Ref("amountGroup", m_amountGroup);
    binder.Ref("amountText", m_amountText);
    binder.Ref("lockGroup", m_lockGroup);
    binder.Ref("button", m_button);
}

void ItemInfo::OnCreate()
{
    CanvasElement::OnCreate();
    if (auto* image = m_icon->GetComponent<Engine::UIImage>(); image && m_iconSprite)
        image->SetSprite(m_iconSprite);
    m_icon->SetLocalRotation(m_iconRotation);
    // OnPressed is looked up at each press, so it may be set or changed after creation; while
    // unset, a press does nothing.
    m_button->OnClick().Add([this] {
        if (OnPressed)
            OnPressed(*this);
    });
}

void ItemInfo::OnEnabled()
{
    CanvasElement::OnEnabled();
    EventMessenger::AddListener(Message::UpdateAssets, Listener(this, &ItemInfo::UpdateAmount));
    // Catches up on changes made while the slot was disabled and not listening.
    UpdateData();
}

void ItemInfo::OnDisabled()
{
    // Infinity lasts only until the slot is disabled; enabled again, it shows the real count.
    IsInfinityMode = false;
    EventMessenger::RemoveListener(Message::UpdateAssets, Listener(this, &ItemInfo::UpdateAmount));
    CanvasElement::OnDisabled();
}

const ItemDef* ItemInfo::Item() const
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    return contents ? contents->FindItem(m_itemType) : nullptr;
}

bool ItemInfo::IsUnlock() const
{
    return Player::IsUsableItem(m_itemType);
}

void ItemInfo::SetItem(ItemType type)
{
    m_itemType = type;
    UpdateData();
}

void ItemInfo::UpdateData()
{
    if (!Item())
        return;
    UpdateAmount();
}

void ItemInfo::UpdateAmount()
{
    const bool usable = IsUnlock();
    m_lockGroup->SetActive(!usable);
    const int count = Player::GetItemCount(m_itemType);
    m_amountText->SetText(IsInfinityMode ? std::string("∞") : Engine::FormatComposite("{0:n0}", count));
    // A usable item with 0 left hides its amount, but in infinity mode shows "∞"; a locked one
    // hides it whatever the count.
    m_amountGroup->SetActive(usable && (count > 0 || IsInfinityMode));
}

bool ItemInfo::SetInteractable(bool interactable) const
{
    // Only gives the answer; the button itself is not touched.
    return interactable && IsUnlock();
}

void ItemInfo::DoHighlight()
{
    // Finishes a running jump first, so that the position read next is the resting one and
    // repeated highlights do not shift the icon.
    Engine::Tweens::Complete(*m_icon);
    Engine::Tween(*m_icon).LocalJump(m_icon->LocalPosition(), 15, 1, 0.35f);
}

void ItemInfo::Unlock()
{
    Player::UnlockItem(m_itemType);
    Player::Save();
    // Set before the update so that "∞" is drawn at once; it changes the display, not the stored
    // count.
    IsInfinityMode = true;
    UpdateData();
}

} // namespace ZorvKel3
