#pragma once

// One layer of a cell: its floor tile, an obstacle on or under the piece, a wall, a conveyor, a warp mouth or a
// generator. The cell asks each of its properties nine questions and folds the answers; a hit reaches one property
// at a time through Burst, whose answer says whether the property still stands.

#include "content/Kinds.h"
#include "content/LevelData.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace ZorvKel3::Slots {

class Slot;

class Property : public Engine::Component {
public:
    static constexpr int MIN_DEPTH = -510;
    static constexpr int MAX_DEPTH = 510;

    virtual bool IsBurstable() const { return false; }
    virtual bool IsDestroyable() const { return false; }
    virtual bool IsSensitive() const { return false; }
    virtual bool IsMissionable() const { return true; }
    virtual bool IsMatchableElement() const { return true; }
    virtual bool IsBurstableElement() const { return true; }
    virtual bool IsElementPlaceable() const { return true; }
    virtual bool IsSwitchableElement() const { return false; }
    virtual bool IsDropableElement() const { return false; }

    virtual void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                            bool isInitiallySet);
    void Initialize(Slot* slot, const PropertyData& data, bool isInitiallySet)
    {
        Initialize(slot, data.Type(), data.IntParam(), data.ExtraParam(), isInitiallySet);
    }

    virtual Engine::Color GetScoreColor() const { return m_scoreColor; }
    // The property's place in its cell: behind the piece for a positive depth, and half a unit nearer otherwise.
    virtual Engine::Vec3 GetDeployOffset() const;
    // False when the hit destroyed or spent the property; `isUpdated` tells the cell that something changed.
    virtual bool Burst(Slot* pivot, bool& isUpdated);
    virtual bool UpdateMission();

    PropertyType Type() const { return m_type; }
    int IntParam() const { return m_intParam; }
    void SetIntParam(int value) { m_intParam = value; }
    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    int ScoreAtDestory() const { return m_scoreAtDestory; }
    void SetScoreAtDestory(int score) { m_scoreAtDestory = score; }
    MissionType GetMissionType() const { return m_missionType; }
    void SetMissionType(MissionType type) { m_missionType = type; }
    Slot* GetSlot() const { return m_slot; }

protected:
    PropertyType m_type = PropertyType::None;
    Engine::Color m_scoreColor{0.5f, 0.5f, 0.5f, 1};
    int m_scoreAtDestory = 0;
    int m_depth = 0;
    MissionType m_missionType = MissionType::None;
    Slot* m_slot = nullptr;
    int m_intParam = 0;
};

// The passive kinds: each answers from its row of the flag table, and a layered kind loses one layer a hit.
class PassiveProperty : public Property {
public:
    // Burstable is '1', '0', or 'L' for as long as layers are left.
    struct Flags {
        PropertyType type;
        char burstable;
        bool destroyable, sensitive, missionable, matchableElement, burstableElement, elementPlaceable,
            switchableElement, dropableElement;
        bool layered;
        int depth;
        MissionType mission;
    };
    // The row of a kind; the base row for a kind that has none.
    static const Flags& FlagsOf(PropertyType type);

    bool IsBurstable() const override { return Row().burstable == 'L' ? m_intParam > 0 : Row().burstable == '1'; }
    bool IsDestroyable() const override { return Row().destroyable; }
    bool IsSensitive() const override { return Row().sensitive; }
    bool IsMissionable() const override { return Row().missionable; }
    bool IsMatchableElement() const override { return Row().matchableElement; }
    bool IsBurstableElement() const override { return Row().burstableElement; }
    bool IsElementPlaceable() const override { return Row().elementPlaceable; }
    bool IsSwitchableElement() const override { return Row().switchableElement; }
    bool IsDropableElement() const override { return Row().dropableElement; }

    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    bool Burst(Slot* pivot, bool& isUpdated) override;

private:
    const Flags& Row() const { return FlagsOf(m_type); }
};

// The walls of a partition kind, which its name spells: top, bottom, left, right.
struct PartitionWalls {
    bool top = false, bottom = false, left = false, right = false;

    static PartitionWalls Of(const Slot* slot);
    static PartitionWalls OfKind(PropertyType type);
    bool IsBlocked(Direction dir) const;
    bool IsReserveBlocked(Direction dir) const;
};

} // namespace ZorvKel3::Slots
