#pragma once

// The uncoloured pieces that stand in the board's way or wait to be brought down: props and obstacles that break
// beside a burst, the bee that turns pieces into bombs, the collectibles that a basket takes in, and the layered
// rock that loses one layer to each hit.

#include "pieces/elements/Blinker.h"
#include "pieces/elements/Element.h"

#include <functional>
#include <vector>

namespace Engine {
struct Sprite;
class Template;
} // namespace Engine

namespace ZorvKel3::Elements {

// A flower pot: breaks at a burst beside it, and counts for its mission.
class Prop : public Element {
public:
    bool IsMatchable() const override { return false; }
    bool IsSensitive() const override { return true; }
    bool Burst(int combo) override;
    bool UpdateMission() override;
};

// A wooden crate: breaks at a burst beside it.
class Obstacle : public Element {
public:
    bool IsMatchable() const override { return false; }
    bool IsSensitive() const override { return true; }
    bool Burst(int combo) override;
    bool UpdateMission() override;
};

// The bee: it neither matches nor falls; its blast turns pieces into bombs.
class Destroyer : public Element {
public:
    bool IsMatchable() const override { return false; }
    bool IsDropable() const override { return false; }
    bool Combine(ZorvKel3::Type /*type*/) override { return true; }
    bool Burst(int combo) override;
    float DoSpawnAction() override;
    void OnFrame() override;
    void SetSprites(const Engine::Sprite* open, const Engine::Sprite* shut)
    {
        m_open = open;
        m_shut = shut;
    }

    const Engine::Template* ProjectilePrefab() const { return m_projectilePrefab; }
    void SetProjectilePrefab(const Engine::Template* prefab) { m_projectilePrefab = prefab; }

private:
    const Engine::Template* m_projectilePrefab = nullptr;
    const Engine::Sprite* m_open = nullptr;
    const Engine::Sprite* m_shut = nullptr;
    Blinker m_blinker;
};

// One of the six collectibles: it cannot be burst, only brought down into a basket.
class Collection : public Element {
public:
    bool IsMatchable() const override { return false; }
    bool IsBurstable() const override { return false; }
    bool UpdateMission() override;
    // Shrinks into the basket, counts, scores, and calls back.
    void Collect(std::function<void()> completeCallback);

private:
    Engine::Routine CollectRoutine(std::function<void()> completeCallback);
};

// A rock of several layers: each hit peels one, and the last hit breaks it.
class Layered : public Element {
public:
    void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color) override;
    bool IsMatchable() const override { return false; }
    bool IsSensitive() const override { return true; }
    bool Burst(int combo) override;
    bool UpdateMission() override;
    void Copy(const Element& source) override;

    int CurLayer() const { return m_curLayer; }
    void SetSpriteLayer(int layer);
    // The sprite of each layer count, the last layer first.
    void SetLayeredSprites(std::vector<const Engine::Sprite*> sprites) { m_layeredSprites = std::move(sprites); }

private:
    std::vector<const Engine::Sprite*> m_layeredSprites;
    int m_curLayer = 0;
};

} // namespace ZorvKel3::Elements
