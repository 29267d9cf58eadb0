#include "pieces/slots/Property.h"

#include "board/MissionManager.h"
#include "pieces/slots/Slot.h"

#include <array>

namespace ZorvKel3::Slots {

void Property::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& /*extraParam*/,
                          bool /*isInitiallySet*/)
{
    m_slot = slot;
    m_type = type;
    m_intParam = intParam;
}

Engine::Vec3 Property::GetDeployOffset() const
{
    const float z = static_cast<float>(m_depth) / 100.0f;
    return Engine::Vec3(0, 0, m_depth <= 0 ? z - 0.5f : z);
}

bool Property::Burst(Slot* /*pivot*/, bool& isUpdated)
{
    isUpdated = false;
    return false;
}

bool Property::UpdateMission()
{
    return m_missionType != MissionType::None;
}

namespace {

using P = PropertyType;
using M = MissionType;
using Flags = PassiveProperty::Flags;

// Bu De Se Mi Ma BE Pl Sw Dr, whether layers peel, the depth in the cell (behind the piece when positive), and
// the mission that the kind reports when it goes.
constexpr Flags BASE{P::Unknown, '0', 0, 0, 1, 1, 1, 1, 0, 0, false, 0, M::None};
constexpr std::array FLAG_TABLE{
    Flags{P::None, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, 500, M::None},
    Flags{P::Void, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, 500, M::None},
    Flags{P::Block, '0', 0, 0, 0, 1, 0, 0, 0, 0, false, -10, M::None},
    Flags{P::BreedingGenerator, '0', 0, 0, 0, 1, 0, 0, 0, 0, false, -10, M::None},
    Flags{P::Default, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 500, M::None},
    Flags{P::Fill, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 450, M::Fill},
    Flags{P::Moving, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 480, M::None},
    Flags{P::WarpEntrance, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None},
    Flags{P::WarpExit, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None},
    Flags{P::CollectiblesBasket, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None},
    Flags{P::JumperBase, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None},
    Flags{P::ColorChanger, '0', 0, 0, 0, 1, 1, 1, 1, 1, false, 460, M::None},
    Flags{P::Intruder, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, -20, M::None},
    Flags{P::IntruderDummy, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, -20, M::None},
    Flags{P::Explosion1, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion},
    Flags{P::Explosion2, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion},
    Flags{P::Explosion3, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion},
    Flags{P::Explosion4, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion},
    Flags{P::Factory1, '1', 0, 1, 0, 0, 0, 0, 0, 0, false, -10, M::None},
    Flags{P::Tunnel, '0', 1, 0, 1, 0, 0, 0, 0, 0, false, -10, M::None},
    Flags{P::Cracker, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Cracker},
    Flags{P::Breeding, '1', 1, 1, 0, 1, 0, 0, 0, 0, true, -10, M::Breeding},
    Flags{P::Cage, '1', 1, 0, 1, 1, 0, 1, 0, 0, true, -30, M::Cage},
    Flags{P::Ice, 'L', 1, 1, 1, 0, 0, 1, 0, 0, true, -40, M::Ice},
    Flags{P::Covered, 'L', 0, 0, 1, 0, 0, 1, 0, 0, true, -50, M::Covered},
    Flags{P::Tower, 'L', 1, 1, 1, 0, 0, 0, 0, 0, true, -10, M::Tower},
    Flags{P::Ruins, 'L', 1, 0, 1, 0, 0, 0, 0, 0, true, -10, M::Ruins},
    Flags{P::Wafer_floor, 'L', 1, 0, 1, 1, 1, 1, 1, 1, true, 490, M::Wafer},
    Flags{P::HiddenCover, 'L', 1, 0, 1, 1, 1, 1, 1, 1, true, 300, M::None},
    Flags{P::Locked, '0', 0, 0, 1, 0, 0, 1, 0, 0, true, -60, M::Locked},
};

// Kinds that share a row with another.
bool SharesRow(PropertyType type, PropertyType& row)
{
    const int value = static_cast<int>(type);
    if (value >= static_cast<int>(P::PartitionB) && value <= static_cast<int>(P::PartitionFull)) {
        row = P::Moving; // the walls let pieces pass like a conveyor's flags; their sides are the gravity's
        return true;
    }
    if ((value >= static_cast<int>(P::Hidden1x2) && value <= static_cast<int>(P::Hidden3x2))) {
        row = P::Moving;
        return true;
    }
    if ((value >= static_cast<int>(P::GenObstacle) && value <= static_cast<int>(P::GenCollectionTimeBomb)) ||
        (value >= static_cast<int>(P::GenKey) && value <= static_cast<int>(P::GenTimebombKey))) {
        row = P::Void;
        return true;
    }
    return false;
}

} // namespace

const PassiveProperty::Flags& PassiveProperty::FlagsOf(PropertyType type)
{
    PropertyType row = type;
    SharesRow(type, row);
    for (const Flags& flags : FLAG_TABLE) {
        if (flags.type == row)
            return flags;
    }
    return BASE;
}

void PassiveProperty::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                                 bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = Row().depth;
    m_missionType = Row().mission;
}

bool PassiveProperty::Burst(Slot* pivot, bool& isUpdated)
{
    if (!Row().layered)
        return Property::Burst(pivot, isUpdated);
    isUpdated = true;
    --m_intParam;
    return m_intParam > 0;
}

PartitionWalls PartitionWalls::OfKind(PropertyType type)
{
    switch (type) {
    case P::PartitionB:
        return {false, true, false, false};
    case P::PartitionL:
        return {false, false, true, false};
    case P::PartitionLB:
        return {false, true, true, false};
    case P::PartitionLR:
        return {false, false, true, true};
    case P::PartitionLT:
        return {true, false, true, false};
    case P::PartitionR:
        return {false, false, false, true};
    case P::PartitionRB:
        return {false, true, false, true};
    case P::PartitionRT:
        return {true, false, false, true};
    case P::PartitionT:
        return {true, false, false, false};
    case P::PartitionTB:
        return {true, true, false, false};
    case P::PartitionFull:
        return {true, true, true, true};
    default:
        return {};
    }
}

PartitionWalls PartitionWalls::Of(const Slot* slot)
{
    if (!slot)
        return {};
    for (const Property* property : slot->ManagedProperties()) {
        const int kind = static_cast<int>(property->Type());
        if (kind >= static_cast<int>(P::PartitionB) && kind <= static_cast<int>(P::PartitionFull))
            return OfKind(property->Type());
    }
    return {};
}

bool PartitionWalls::IsBlocked(Direction dir) const
{
    switch (dir) {
    case Direction::Up:
        return top;
    case Direction::Dn:
        return bottom;
    case Direction::Lt:
        return left;
    case Direction::Rt:
        return right;
    default:
        return true;
    }
}

bool PartitionWalls::IsReserveBlocked(Direction dir) const
{
    switch (dir) {
    case Direction::Up:
        return bottom;
    case Direction::Dn:
        return top;
    case Direction::Lt:
        return right;
    case Direction::Rt:
        return left;
    default:
        return true;
    }
}

} // namespace ZorvKel3::Slots
