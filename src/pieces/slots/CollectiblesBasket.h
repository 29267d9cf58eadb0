#pragma once

// The basket: a floor cell that takes in a collectible that comes to rest on it. The board asks after each drop;
// the basket bounces, the collectible shrinks into it and counts for its mission, and the cell is free again.

#include "engine/scene/Routine.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"

#include <functional>
#include <vector>

namespace Engine {
class Object;
class SpriteRenderer;
} // namespace Engine

namespace ZorvKel3::Slots {

class CollectiblesBasket : public Property {
public:
    static constexpr float COLLECT_DURATION = 0.5f;

    bool IsSwitchableElement() const override { return true; }
    bool IsDropableElement() const override { return true; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;

    // Every basket with a collectible at rest on a movable cell takes it; true when one does.
    static bool DoCollect();
    static bool IsBusy() { return !s_collectableBaskers.empty(); }
    static void ResetCollecting() { s_collectableBaskers.clear(); }
    void Collect(std::function<void(CollectiblesBasket&)> callback);
    void CollectingAction();

    static void Build(Engine::Object& root);

private:
    Engine::Routine CollectRoutine(std::function<void(CollectiblesBasket&)> callback);

    static inline std::vector<Engine::Handle<CollectiblesBasket>> s_collectableBaskers;
    Engine::SpriteRenderer* m_artRenderer = nullptr;
    Engine::Handle<Elements::Element> m_collecting;
    bool m_isCollected = false;
};

} // namespace ZorvKel3::Slots
