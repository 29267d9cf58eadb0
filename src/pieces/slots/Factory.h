#pragma once

// The factory: a 2 x 2 building that stands on the board and shrugs off hits, earning its score on whichever of its
// four cells a hit lands. Only its top-left cell makes the property; the other three share it. Its production
// marks stay dark, since nothing in the game starts a production run.

#include "pieces/slots/Property.h"

#include <array>

namespace Engine {
class Object;
}

namespace ZorvKel3::Slots {

class Factory : public Property {
public:
    static constexpr int MAX_PRODUCTS = 4;
    static constexpr int SCORE = 50;

    bool IsBurstable() const override { return true; }
    bool IsSensitive() const override { return true; }
    bool IsMissionable() const override { return false; }
    bool IsMatchableElement() const override { return false; }
    bool IsBurstableElement() const override { return false; }
    bool IsElementPlaceable() const override { return false; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    // A hit changes nothing; the cell earns the factory's score.
    bool Burst(Slot* pivot, bool& isUpdated) override;
    bool UpdateMission() override { return false; }

    void PrepareProducts();
    bool IsInProduction() const { return m_isInProduction; }
    int ProductCount() const { return m_productCount; }

    static void Build(Engine::Object& root);

private:
    Engine::Object* m_art = nullptr;
    std::array<Engine::Object*, MAX_PRODUCTS> m_productSprites{};
    bool m_isInProduction = false;
    int m_productCount = 0;
};

} // namespace ZorvKel3::Slots
