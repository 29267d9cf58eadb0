#pragma once

// A slimer eats the pieces of its colour that burst in a match with it. Once full it wakes, and a tap on it lets the
// player throw it onto any cell, where it bursts like a bomb.

#include "pieces/elements/Colorable.h"

#include <vector>

namespace Engine {
class Template;
}

namespace ZorvKel3::Elements {

class Slimer : public Colorable {
public:
    static constexpr int MAX_EAT_COUNT = 8;
    static constexpr float THROW_DURATION = 0.6f;

    void OnCreate() override;
    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    void SetSprite(int index) override;
    void Copy(const Element& source) override;

    bool IsMatchable() const override { return true; }
    bool IsDropable() const override { return false; }
    bool IsBurstable() const override { return false; }

    // Eats every piece of its colour among the cells.
    void Feed(const std::vector<Slots::Slot*>& foodList);
    void Feed(Slots::Slot* slot);
    void SetDefFood(int food);
    int EatCount() const { return m_eatCount; }
    bool IsFull() const { return m_eatCount > MAX_EAT_COUNT - 1; }
    void SetFocused(bool isFocused);
    // The leap onto the target cell; the seconds it takes.
    float Throw(Slots::Slot* targetSlot);

    void SetFaceSprites(const std::array<const Engine::Sprite*, COLORS>& sprites) { m_faceSprites = sprites; }
    // The morsel that flies from each eaten piece; none for the effects' own.
    void SetTrailPrefab(const Engine::Template* prefab) { m_trailPrefab = prefab; }

private:
    bool IsFood(const Slots::Slot* slot) const;
    bool Eat(Slots::Slot* slot);
    void Full();
    void ShowEating();

    Engine::SpriteRenderer* m_faceRenderer = nullptr;
    Engine::Object* m_sleepingIndicator = nullptr;
    Engine::Object* m_fullIndicator = nullptr;
    Engine::Object* m_focusIndicator = nullptr;
    std::array<const Engine::Sprite*, COLORS> m_faceSprites{};
    const Engine::Template* m_trailPrefab = nullptr;
    Engine::Vec3 m_focusIndicatorScale{1};
    int m_eatCount = 0;
};

} // namespace ZorvKel3::Elements
