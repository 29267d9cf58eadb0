#pragma once

// One cell of the 9 x 9 board: it holds at most one piece and a stack of cell properties sorted by depth, answers
// the board's questions about what may happen in it by folding its properties' flags, takes hits and passes them on
// to its piece and its front-most property, and gathers the score that a hit earns.

#include "content/Kinds.h"
#include "content/LevelData.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "pieces/slots/Property.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ZorvKel3 {
class Playboard;
}
namespace ZorvKel3::Elements {
class Element;
}

namespace ZorvKel3::Slots {

class Property;
class Generator;
class IndicationSign;

// A cell's eight neighbours.
enum class Dir : int { NONE = 0, T = 1, B = 2, L = 3, R = 4, TR = 5, TL = 6, BL = 7, BR = 8 };

class Slot : public Engine::Component {
public:
    void Initialize(int x, int y, const LevelData& stage);

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    int Index() const { return m_col + m_row * 9; }
    bool Equals(const Slot& other) const { return m_col == other.m_col && m_row == other.m_row; }

    bool IsTargeted() const { return m_isTargeted; }
    void SetIsTargeted(bool value) { m_isTargeted = value; }
    bool IsBursting() const { return m_isBursting; }
    void SetIsBursting(bool value) { m_isBursting = value; }
    bool IsElementBrusting() const { return m_isElementBrusting; }
    void SetIsElementBrusting(bool value) { m_isElementBrusting = value; }
    bool IsMatchingCheck() const { return m_isMatchingCheck; }
    void SetIsMatchingCheck(bool value) { m_isMatchingCheck = value; }
    bool IsMatchBrust() const { return m_isMatchBrust; }
    void SetIsMatchBrust(bool value) { m_isMatchBrust = value; }
    bool IsCombined() const { return m_isCombined; }
    void SetIsCombined(bool value) { m_isCombined = value; }

    ZorvKel3::Type ReservedElementType() const { return m_reservedElementType; }
    void SetReservedElementType(ZorvKel3::Type type) { m_reservedElementType = type; }
    ElementColor ReservedElementColor() const { return m_reservedElementColor; }
    void SetReservedElementColor(ElementColor color) { m_reservedElementColor = color; }

    Engine::Vec3 Position() const;
    // The way to the cell that this one's pieces come from, one unit long.
    Engine::Vec3 GetDropVector() const;

    // Gravity: the directions from which pieces enter the cell, the cells related by them, and the step that pulls
    // pieces into the cell, recursively up its chain.
    void PrepareMoveDirections();
    void PrepareFotSideDrop();
    const std::vector<Direction>& PrevSlotDirections() const { return m_prevSlotDirections; }
    int DirectionCount() const { return static_cast<int>(m_prevSlotDirections.size()); }
    Direction PrevSlotDirection() const;
    void SetPrevSlotDirection(Direction direction);
    Slot* PrevSlot() const { return Item(PrevSlotDirection()); }
    std::vector<Slot*> Drops() const;
    Slot* PrevLeft() const;
    Slot* PrevRight() const;
    Slot* PrevSide(bool left) const;
    Slot* VerifiedPrevSlot() const;
    void ChangeDropDir(Slot* drop);
    std::vector<Slot*> GravityReference() const;
    std::vector<Slot*> DropReference() const;
    bool IsCheckDropLine(const Slot* side) const;
    Engine::Vec3 GetWarpDropVector() const;
    bool GravityDropItemRow(Slot* slot);
    bool CreatorSpawnItem(Slot* topSlot);
    bool CreatorSpawnItem_Side(Slot* side);
    bool SpawnElement();
    bool SpawnElementByGenerator(Generator& generator, bool isTop);
    bool DropElement(Slot* srcSlot, bool side);
    void DropElement(bool isSpawned);
    void WarpOutItemCreate(Slot* entrance);
    void WarpInItemDestroy(Slot* top);
    bool CheckLastDrop() const;
    bool CheckLastDrop(const Slot* dropReference) const;
    Slot* WarpEntranceSlot() const { return m_warpEntranceSlot; }
    Slot* WarpExitSlot() const { return m_warpExitSlot; }
    void SetWarpSlots(Slot* entrance, Slot* exit)
    {
        m_warpEntranceSlot = entrance;
        m_warpExitSlot = exit;
    }
    Property* DefProperty() const { return m_defProperty; }
    // The arrow that shows the way the cell's pieces come in, made the first time it is asked for.
    IndicationSign* Indicator();

    Slot* Top() const { return Item(Dir::T); }
    Slot* Bottom() const { return Item(Dir::B); }
    Slot* Left() const { return Item(Dir::L); }
    Slot* Right() const { return Item(Dir::R); }
    Slot* TopLeft() const { return Item(Dir::TL); }
    Slot* TopRight() const { return Item(Dir::TR); }
    Slot* BottomLeft() const { return Item(Dir::BL); }
    Slot* BottomRight() const { return Item(Dir::BR); }
    // The neighbours are looked up once, when the cell is placed, since the move search asks for them constantly.
    Slot* Item(Dir dir) const { return m_around[static_cast<size_t>(dir)]; }
    Slot* Item(Direction dir) const;

    Elements::Element* GetElement() const { return m_element; }
    // The cell takes the piece as its own, as gravity and the swap hand pieces over.
    void SetElement(Elements::Element* element);
    bool HasElement() const { return m_element != nullptr; }
    bool IsElementMoving() const;
    bool HasSensitiveElement() const;
    bool HasChangeableElement() const;
    bool HasDropableElement() const;
    bool HasBurstableElement() const;
    bool IsEmpty() const { return !HasElement() && IsPlaceable(); }
    void DestroyElement();
    // A pooled piece made for this cell, not yet held by it.
    Elements::Element* InstantiateElement(ZorvKel3::Type type, ElementColor color);
    // Replaces the cell's piece; a falling one starts a cell back along the drop source.
    Elements::Element* SpawnElement(ZorvKel3::Type type, ElementColor color, bool falling);
    // Replaces the piece in place with a turn and a shrink.
    Elements::Element* ChangeElement(ZorvKel3::Type type, ElementColor color, bool resetBurstingFlag);
    Elements::Element* ChangeElement(ZorvKel3::Type type, bool resetBurstingFlag);
    void BlinkElement();

    // A property of the kind on this cell, from its pool.
    Property* InstantiateProperty(PropertyType type, int intParam, const std::string& extraParam, bool isInitiallySet);
    // The level record's property: the floor tile, a management property or any other; true for the floor.
    bool InstantiateInitialProperty(const PropertyData& data);
    Property* InstantiateProperty(const PropertyData& data);
    // The floor tile, set up a second time with the level's record.
    Property* InstantiateDefaultProperty(const PropertyData& data);
    // The properties that the cell keeps a hold of: conveyors, warp mouths, baskets and jumper bases.
    Property* InstantiateManagementProperty(const PropertyData& data);
    // Turns `trans` the way the cell's pieces come in.
    void SetDropRotation(Engine::Object& trans) const;
    void DestroyProperties();
    void Clear();
    void ActivateBlink(float duration, bool withElement);
    // Dims the cell, as a tutorial step or an item's aim leaves it out; a cell that is not part of the field is
    // never covered.
    void ActivateCover(bool isCovered);
    bool IsCovered() const;
    void Fill(float delay);
    bool TryFill(bool isFill);

    // The folds of the properties' answers.
    bool IsLocked() const;
    bool IsBlocked() const;
    bool IsPlaceable() const;
    bool IsMovable() const;
    bool IsSwitchable() const;
    bool IsMatchable() const;
    bool IsSensitive() const;
    bool IsDestroyable() const;
    bool IsSpecialDestroyable() const;
    bool IsMissionable() const;
    bool IsPanelItemBrust() const;
    bool IsFillable() const;
    bool IsNowItemDrop() const;
    bool IsCondItemDrop() const;

    // The properties that count for the cell, deepest first.
    void AddManagedProperty(Property& property);
    int PropertyCount() const { return static_cast<int>(m_managedProperties.size()); }
    std::span<Property* const> ManagedProperties() const { return m_managedProperties; }
    Property* GetProperty(PropertyType type) const;
    // The managed property at `index`, none outside the list.
    Property* GetProperty(int index) const;
    // The first managed property that is a T, in list order.
    template <class T>
    T* GetProperty() const
    {
        for (Property* property : m_managedProperties) {
            if (T* found = dynamic_cast<T*>(property))
                return found;
        }
        return nullptr;
    }
    // For each kind in turn, the first managed property of that kind, when there is one.
    std::vector<Property*> GetProperties(std::initializer_list<PropertyType> types) const;
    Generator* GetGeneratorProperty() const;
    Property* WarpEntranceProperty() const { return m_warpEntranceProperty; }
    Property* WarpExitProperty() const { return m_warpExitProperty; }
    bool IsExistProperty(PropertyType type) const { return GetProperty(type) != nullptr; }
    bool IsExistProperties(std::initializer_list<PropertyType> types) const;
    bool IsEmptyProperty() const { return IsExistProperty(PropertyType::None); }
    bool IsBurstableProperty() const;
    void DestroyProperty(Property* property);

    // A hit from the board (a match, a special, a booster).
    void Burst(bool enableSfx, int appointedScore);
    // A hit on the front-most eligible property; `slot` is the cell whose burst spills over, or none.
    void OnBurst(Slot* slot);
    void OnElementBurst();
    // The cell's piece takes part in a combination of two specials.
    void Combine(ZorvKel3::Type combinetype);
    void BurstAround();
    // A mystery piece that burst draws what it becomes, which the board makes in its apply-change state.
    void RevealObscured();
    void OnPropertyBrust(Property* property, bool isBrusted, bool isDestroy);

    void AddScore(int score, Engine::Color color)
    {
        m_scoreEarned += score;
        m_scoreColor = color;
    }
    void ApplyScore();
    void ResetScore() { m_scoreEarned = 0; }
    int ScoreEarned() const { return m_scoreEarned; }

    // Walks from this cell in `dir` while each next cell holds a still, matchable piece of the colour.
    void FindMatchableSlots(ElementColor color, std::vector<Slot*>& result, Dir dir) const;
    // The length of that walk, without the list.
    int CountMatchableSlots(ElementColor color, Dir dir) const;
    void FindHorMatchableSlots(std::vector<Slot*>& result) const;
    void FindVerMatchableSlots(std::vector<Slot*>& result) const;
    std::vector<Slot*> FindMatchesAround(int minMatches) const;
    std::vector<Slot*> FindSquareMatches(ElementColor color) const;
    std::vector<Slot*> GetSlots(Dir dir, int maxCount) const;
    std::vector<Slot*> GetSlotsWithLookUp(int range, std::span<const int> lookUpTable) const;
    std::vector<Slot*> GetAroundSlots(int range, bool onlyboundary) const;

    // Turns the reserved kind into the cell's piece; true when a piece was made.
    bool ChangeProcess();

    static bool IsElementChanging() { return s_changingElements > 0; }
    static void ResetElementChanging() { s_changingElements = 0; }

private:
    static inline int s_changingElements = 0;

    Slot* At(int dx, int dy) const;
    Slot* SideDrop();
    bool IsDropableFromSide(Slot* candidate, bool isLeftTop) const;
    Engine::Routine FillRoutine(float delay);
    void PairWarp(PropertyType type, int group);
    bool IsElementMatchable(const Slot* slot, ElementColor color) const;

    bool m_isTargeted = false;
    bool m_isBursting = false;
    bool m_isElementBrusting = false;
    int m_col = 0;
    int m_row = 0;
    LevelData m_stage;
    bool m_isMatchingCheck = false;
    bool m_isMatchBrust = false;
    bool m_isCombined = false;
    ZorvKel3::Type m_reservedElementType = ZorvKel3::Type::None;
    ElementColor m_reservedElementColor = ElementColor::None;
    int m_scoreEarned = 0;
    Engine::Color m_scoreColor{0.5f, 0.5f, 0.5f, 1};
    Elements::Element* m_element = nullptr;
    std::vector<Property*> m_managedProperties;
    std::vector<Property*> m_properties;
    Property* m_defProperty = nullptr;
    Property* m_warpEntranceProperty = nullptr;
    Property* m_warpExitProperty = nullptr;
    std::vector<Direction> m_prevSlotDirections;
    int m_seleteDropIndex = 0;
    Dir m_sideDropDir = Dir::TR;
    Slot* m_warpEntranceSlot = nullptr;
    Slot* m_warpExitSlot = nullptr;
    std::array<Slot*, 9> m_around{};
    IndicationSign* m_indicationSign = nullptr;
    Engine::Object* m_cover = nullptr;
};

} // namespace ZorvKel3::Slots
