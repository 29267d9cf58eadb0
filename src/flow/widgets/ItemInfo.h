#pragma once

// One item or booster as the screens show it: its icon, how many the player holds, a lock until its level is
// reached, and a press that the screen that holds it answers.

#include "content/Rewards.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace Engine {
class Button;
class Label;
class UIImage;
struct Sprite;
} // namespace Engine

namespace ZorvKel3 {

class ItemInfo : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void SetItem(ItemType type);
    void UpdateData();
    void UpdateAmount();
    // Whether the entry would take a press now; it changes no button.
    bool SetInteractable(bool interactable) const;
    void DoHighlight();
    void Unlock();

    ItemType Type() const { return m_itemType; }
    const ItemDef* Item() const;
    bool IsUnlock() const;
    bool IsInfinityMode = false;

    std::function<void(ItemInfo&)> OnPressed;

private:
    ItemType m_itemType = ItemType::None;
    Engine::Object* m_icon = nullptr;
    const Engine::Sprite* m_iconSprite = nullptr;
    float m_iconRotation = 0;
    Engine::Object* m_amountGroup = nullptr;
    Engine::Label* m_amountText = nullptr;
    Engine::Object* m_lockGroup = nullptr;
    Engine::Button* m_button = nullptr;
};

} // namespace ZorvKel3
