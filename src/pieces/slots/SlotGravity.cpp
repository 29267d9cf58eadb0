// A cell's gravity: where its pieces come from, the step that pulls a piece in along the chain above it, refills,
// side drops round walls, the carry over gaps, and whether the chain it feeds has settled.

#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "framework/core/Log.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <string>

namespace ZorvKel3::Slots {

using Elements::Element;

// Copies the level's entry directions for this cell, found by Index(), and falls back to Up when
// the level lists none that far. The list may end up empty, in which case PrevSlotDirection()
// answers _UNKNOWN.
void Slot::PrepareMoveDirections()
{
    m_prevSlotDirections.clear();
    const auto& directions = m_stage.Directions();
    if (static_cast<size_t>(Index()) < directions.size())
        m_prevSlotDirections = directions[static_cast<size_t>(Index())].Directions();
    else
        m_prevSlotDirections = {Direction::Up};
    if (const auto unknown = std::ranges::find(m_prevSlotDirections, Direction::_MAX);
        unknown != m_prevSlotDirections.end())
        m_prevSlotDirections.erase(unknown);
    // The index must stay inside the list just rebuilt, so it returns to the first direction.
    m_seleteDropIndex = 0;
}

// Draws at random which upper side SideDrop() tries first; from then on SideDrop() alternates by
// itself.
void Slot::PrepareFotSideDrop()
{
    m_sideDropDir = Engine::Random::Game().Range(0, 2) == 0 ? Dir::TL : Dir::TR;
}

Direction Slot::PrevSlotDirection() const
{
    if (m_prevSlotDirections.empty())
        return Direction::_UNKNOWN;
    return m_prevSlotDirections[static_cast<size_t>(m_seleteDropIndex)];
}

// A direction that the cell does not list is ignored and the current choice stays.
void Slot::SetPrevSlotDirection(Direction direction)
{
    const auto found = std::ranges::find(m_prevSlotDirections, direction);
    if (found != m_prevSlotDirections.end())
        m_seleteDropIndex = static_cast<int>(found - m_prevSlotDirections.begin());
}

// One entry for each listed direction, in list order. An entry can be null where no neighbour
// exists, so callers check before they follow it.
std::vector<Slot*> Slot::Drops() const
{
    std::vector<Slot*> drops;
    for (const Direction direction : m_prevSlotDirections)
        drops.push_back(Item(direction));
    return drops;
}

// The source's neighbours on the left and on the right of the way its piece comes, for each side it comes from.
Slot* Slot::PrevSide(bool left) const
{
    const Slot* source = PrevSlot();
    if (!source)
        return nullptr;
    // Left and right are meant as if the board were turned until the source lies on top. With a
    // source below (Dn), the picture is upside down and left becomes source->Right(); with a
    // source at the left (Lt), left becomes source->Bottom().
    switch (PrevSlotDirection()) {
    case Direction::Up:
        return left ? source->Left() : source->Right();
    case Direction::Dn:
        return left ? source->Right() : source->Left();
    case Direction::Lt:
        return left ? source->Bottom() : source->Top();
    case Direction::Rt:
        return left ? source->Top() : source->Bottom();
    default:
        return nullptr;
    }
}

Slot* Slot::PrevLeft() const
{
    return PrevSide(true);
}

Slot* Slot::PrevRight() const
{
    return PrevSide(false);
}

// Finds the cell that really supplies this one: the entrance for a warp exit, otherwise the first
// cell up the chain that is not a gap. With one gap directly above, the answer is the cell above
// that gap. Null means that the chain runs out with no supplier.
Slot* Slot::VerifiedPrevSlot() const
{
    if (IsExistProperty(PropertyType::WarpExit))
        return m_warpEntranceSlot;
    // The guard limits the walk to as many steps as the board has cells, so that gaps whose
    // directions form a ring cannot loop forever.
    Slot* reached = PrevSlot();
    // A gap's own source carries on, unless it branches.
    for (int guard = 0; reached && guard < Playboard::MAX_COLUMNS * Playboard::MAX_ROWS; ++guard) {
        if (!reached->IsEmptyProperty())
            break;
        // If the cell past the gap has several directions, the walk ends on the gap itself, and
        // the caller gets the gap as its source.
        const Slot* beyond = reached->PrevSlot();
        if (beyond && beyond->DirectionCount() >= 2)
            break;
        reached = reached->PrevSlot();
    }
    return reached;
}

// Picks a new source for a cell with several directions; null stands for this cell. A cell with
// one direction or none is left alone.
void Slot::ChangeDropDir(Slot* drop)
{
    Slot* cell = drop ? drop : this;
    if (cell->DirectionCount() < 2)
        return;
    const int count = cell->DirectionCount();
    cell->m_seleteDropIndex = Engine::Random::Game().Range(0, count);
    const Slot* chosen = cell->PrevSlot();
    // A random source with nothing ready to drop gives way to one that has. The loop runs to its
    // end, so the last ready one wins: if 0 was drawn and both 1 and 2 are ready, the index ends
    // at 2. If none is ready, the random choice stays.
    if (chosen && !chosen->IsNowItemDrop()) {
        for (int index = 0; index < count; ++index) {
            const Slot* neighbour = cell->Item(cell->m_prevSlotDirections[static_cast<size_t>(index)]);
            if (neighbour && neighbour->IsNowItemDrop())
                cell->m_seleteDropIndex = index;
        }
    }
}

namespace {

constexpr Direction FOUR_WAYS[] = {Direction::Up, Direction::Dn, Direction::Lt, Direction::Rt};

} // namespace

// Lists the neighbours that draw from this cell. A neighbour with several directions counts even
// while another source is selected, because its choice can change with any ChangeDropDir().
std::vector<Slot*> Slot::GravityReference() const
{
    std::vector<Slot*> fed;
    for (const Direction direction : FOUR_WAYS) {
        Slot* neighbour = Item(direction);
        if (!neighbour || neighbour->IsExistProperty(PropertyType::Void))
            continue;
        if (neighbour->PrevSlot() == this) {
            fed.push_back(neighbour);
        } else if (neighbour->DirectionCount() > 1) {
            for (const Slot* source : neighbour->Drops()) {
                if (source == this)
                    fed.push_back(neighbour);
            }
        }
    }
    return fed;
}

// Like GravityReference(), but it leaves out blocked neighbours instead of Void ones, and a
// blocked cell feeds nobody. CheckLastDrop() relies on this, so a blocked cell below never holds
// up a side drop.
std::vector<Slot*> Slot::DropReference() const
{
    std::vector<Slot*> fed;
    for (const Direction direction : FOUR_WAYS) {
        Slot* neighbour = Item(direction);
        if (!neighbour || IsBlocked() || neighbour->IsBlocked())
            continue;
        if (neighbour->PrevSlot() == this) {
            fed.push_back(neighbour);
        } else if (neighbour->DirectionCount() > 1) {
            for (const Slot* source : neighbour->Drops()) {
                if (source == this)
                    fed.push_back(neighbour);
            }
        }
    }
    return fed;
}

// Tells whether `side` lies two steps up the chain, as a source of one of this cell's sources.
// IsDropableFromSide() uses it to admit a candidate whose own direction differs from this cell's.
bool Slot::IsCheckDropLine(const Slot* side) const
{
    for (const Slot* source : Drops()) {
        if (!source)
            continue;
        const std::vector<Slot*> beyond = source->Drops();
        if (std::ranges::find(beyond, side) != beyond.end())
            return true;
    }
    return false;
}

Engine::Vec3 Slot::GetDropVector() const
{
    switch (PrevSlotDirection()) {
    case Direction::Dn:
        return {0, -1, 0};
    case Direction::Lt:
        return {-1, 0, 0};
    case Direction::Rt:
        return {1, 0, 0};
    default:
        return {0, 1, 0};
    }
}

// Points away from the source, 1.5 units long, for a piece that slides through a warp or over a
// gap. WarpOutItemCreate() subtracts it to start on the source's side, and WarpInItemDestroy()
// fades the old piece along it.
Engine::Vec3 Slot::GetWarpDropVector() const
{
    switch (PrevSlotDirection()) {
    case Direction::Up:
        return {0, -1.5f, 0.02f};
    case Direction::Dn:
        return {0, 1.5f, 0.02f};
    case Direction::Lt:
        return {1.5f, 0, 0.02f};
    case Direction::Rt:
        return {-1.5f, 0, 0.02f};
    default:
        return {0, 1, 0};
    }
}

// Pulls a piece into this cell if it is empty, then asks the cell above to do the same, up the
// chain. `slot` is the cell below that asks, or null. The result tells the asker whether it can
// expect a piece from here.
bool Slot::GravityDropItemRow(Slot* slot)
{
    if (IsBlocked())
        return false;
    // The chain does not turn a corner at a gap without a floor tile: the pull ends if the asking
    // cell and that gap point different ways.
    if (slot) {
        const Slot* gap = slot->PrevSlot();
        if (gap && !gap->m_defProperty && slot->PrevSlotDirection() != gap->PrevSlotDirection())
            return false;
    }
    // A cell with several directions picks its source anew, but only while it can take a piece.
    // This comes before VerifiedPrevSlot(), which follows the selected direction.
    if (DirectionCount() >= 2) {
        if (m_element || !IsPlaceable())
            return false;
        ChangeDropDir(nullptr);
    }
    Slot* top = VerifiedPrevSlot();

    if (m_element || !IsPlaceable()) {
        if (!top && IsExistProperty(PropertyType::WarpExit))
            top = m_warpEntranceSlot;
        // A full cell needs nothing itself, yet the cells above it may have holes, so the pull is
        // still passed on. It stops at a branching cell.
        if (top && top->DirectionCount() == 1)
            top->GravityDropItemRow(this);
        return IsCondItemDrop();
    }

    if (!top) {
        if (IsExistProperty(PropertyType::WarpExit)) {
            if (!m_warpEntranceSlot) {
                Log::Error("ENTRANCE IS NULL : " + std::to_string(m_col) + ", " + std::to_string(m_row));
                return false;
            }
            m_warpEntranceSlot->GravityDropItemRow(this);
            return IsCondItemDrop();
        }
        // No source and no warp means that the chain starts here, so a new piece is made.
        const bool made = SpawnElement();
        return IsCondItemDrop() && made;
    }

    // `dropped` records that a piece came in during this step; `supplyOpen` records that the
    // straight way can still deliver one, which decides below whether a side drop may be tried.
    bool dropped = false;
    bool supplyOpen = false;
    if (CreatorSpawnItem(top)) {
        dropped = true;
        supplyOpen = true;
    } else if (top->IsNowItemDrop()) {
        const Slot* direct = PrevSlot();
        if (!direct || direct->IsPlaceable()) {
            dropped = DropElement(top, false);
        } else {
            // The direct source cannot hold a piece, so this one crosses it by the warp's means: a
            // copy slides in here and the original fades out. The copy comes first because it
            // reads the piece that the second call detaches.
            WarpOutItemCreate(top);
            WarpInItemDestroy(top);
            dropped = true;
        }
        supplyOpen = dropped;
    } else {
        const bool wall = PartitionWalls::Of(top).bottom || PartitionWalls::Of(this).top;
        supplyOpen = !wall;
    }

    if (top->DirectionCount() != 1)
        return IsCondItemDrop() && dropped;

    // The recursion runs after this cell has taken its piece, so that `top` is already empty and
    // can be refilled in the same pass.
    const bool above = top->GravityDropItemRow(this);
    if (supplyOpen) {
        // A piece waiting on an open straight way will arrive by itself, so no side piece is taken
        // in its place.
        if (above)
            return IsCondItemDrop();
        if (m_element)
            return IsCondItemDrop() && dropped;
    }

    if (Slot* side = SideDrop()) {
        // The side piece moves only once the cells it feeds are settled; otherwise it would leave
        // its own column while a hole below still waits for it. The walls were already checked in
        // IsDropableFromSide(), hence `true`.
        if (side->CheckLastDrop()) {
            DropElement(side, true);
            dropped = true;
        }
    } else if (const Slot* direct = PrevSlot();
               direct && direct->IsEmptyProperty() && !IsExistProperty(PropertyType::WarpEntrance)) {
        // With a gap directly above and no side piece, a Void cell beside the gap can supply a new
        // one. The right side is tried only if the left made nothing, so at most one piece is
        // made.
        Slot* left = PrevLeft();
        Slot* right = PrevRight();
        bool made = left && CreatorSpawnItem_Side(left);
        if (!made && right)
            made = CreatorSpawnItem_Side(right);
        dropped |= made;
    }
    return IsCondItemDrop() && (above || dropped);
}

namespace {

void PlayWarpEffect(Property* property)
{
    if (property)
        property->PlayEffect();
}

} // namespace

// Handles the sources that do more than hand over a resting piece: Void cells, generators and
// warps. False tells the caller to try an ordinary drop.
bool Slot::CreatorSpawnItem(Slot* topSlot)
{
    if (!IsExistProperty(PropertyType::WarpExit)) {
        if (topSlot->IsExistProperty(PropertyType::Void))
            return SpawnElement();
        Generator* generator = topSlot->GetGeneratorProperty();
        if (generator && SpawnElementByGenerator(*generator, false)) {
            generator->DoOperateAction();
            DropElement(true);
            return true;
        }
        return false;
    }
    if (topSlot->IsNowItemDrop()) {
        PlayWarpEffect(m_warpExitProperty);
        PlayWarpEffect(topSlot->m_warpEntranceProperty);
        // The copy must be made before the entrance lets go of its piece, since it is built from
        // that piece.
        WarpOutItemCreate(topSlot);
        WarpInItemDestroy(topSlot);
        return true;
    }
    return false;
}

// Only puts the piece in the cell; the caller starts its fall with DropElement(true). A drawn type
// of None makes nothing.
bool Slot::SpawnElementByGenerator(Generator& generator, bool /*isTop*/)
{
    ElementColor color = ElementColor::None;
    const ZorvKel3::Type type = SpawnManager::GetGeneratableElement(*this, generator.Spawnable(), color);
    if (type == ZorvKel3::Type::None)
        return false;
    return SpawnElement(type, color, true) != nullptr;
}

bool Slot::CreatorSpawnItem_Side(Slot* side)
{
    return side->IsExistProperty(PropertyType::Void) && SpawnElement();
}

bool Slot::SpawnElement()
{
    // Either a spawnable column or a spawnable row is enough; the cell is refused only when both
    // say no.
    if (!SpawnManager::IsSpawnableColumn(m_col, SpawnType::Normal) &&
        !SpawnManager::IsSpawnableRow(m_row, SpawnType::Normal))
        return false;
    ElementColor color = ElementColor::None;
    const ZorvKel3::Type type = SpawnManager::GetSpawnableElement(*this, color);
    if (!SpawnElement(type, color, true))
        return false;
    DropElement(true);
    return true;
}

// Takes over the piece of `srcSlot`, which must hold one, while this cell must be empty. For a
// straight drop, a wall on either side of the shared border stops it, and neither cell changes. An
// _UNKNOWN direction also stops it.
bool Slot::DropElement(Slot* srcSlot, bool side)
{
    if (!side) {
        const PartitionWalls source = PartitionWalls::Of(srcSlot);
        const PartitionWalls own = PartitionWalls::Of(this);
        switch (PrevSlotDirection()) {
        case Direction::Up:
            if (source.bottom || own.top)
                return false;
            break;
        case Direction::Dn:
            if (source.top || own.bottom)
                return false;
            break;
        case Direction::Lt:
            if (source.right || own.left)
                return false;
            break;
        case Direction::Rt:
            if (source.left || own.right)
                return false;
            break;
        default:
            return false;
        }
    }
    Element* piece = srcSlot->m_element;
    // The source lets go before this cell takes the piece, so the two never hold it at once.
    srcSlot->m_element = nullptr;
    SetElement(piece);
    DropElement(false);
    return true;
}

void Slot::DropElement(bool isSpawned)
{
    if (!m_element)
        return;
    // The callback runs later, when this cell may be gone, so it holds a handle and checks it
    // rather than keeping `this`.
    Engine::Handle<Slot> self(*this);
    m_element->MoveTo(
        Position(), isSpawned, this,
        [self] {
            if (Slot* slot = self.Get()) {
                // A branching cell chooses its next source once the piece has come in, ready for
                // the next pull.
                slot->ChangeDropDir(nullptr);
                slot->m_isMatchingCheck = true;
            }
        },
        PrevSlotDirection());
}

// Makes a twin of the entrance's piece here and slides it in. The original stays with the entrance
// until WarpInItemDestroy().
void Slot::WarpOutItemCreate(Slot* entrance)
{
    const Element* source = entrance->m_element;
    if (!source)
        return;
    Element* piece = SpawnElement(source->GetType(), source->Color(), false);
    if (!piece)
        return;
    piece->Copy(*source);
    piece->CopyDropParams(*source);
    const Engine::Vec3 centre = Position();
    // For a source above, the vector is (0, -1.5, 0.02), so the twin starts 1.5 units above the
    // centre and moves down into the cell.
    piece->Owner().SetPosition(centre - GetWarpDropVector());
    piece->FadeIn(Element::FADE_DURATION, 0);
    Engine::Handle<Slot> self(*this);
    piece->MoveTo(
        centre + Engine::Vec3(0, 0, 0.01f), false, this,
        [self] {
            if (Slot* slot = self.Get())
                slot->m_isMatchingCheck = true;
        },
        PrevSlotDirection());
}

void Slot::WarpInItemDestroy(Slot* top)
{
    Element* piece = top->m_element;
    // The entrance is empty at once, while the old piece is still fading, so the chain above can
    // refill it in the same pass.
    top->m_element = nullptr;
    if (!piece)
        return;
    piece->Owner().SetPosition(top->Position() + Engine::Vec3(0, 0, 0.01f));
    piece->FadeOut(top->GetWarpDropVector(), Element::FADE_DURATION);
}

Slot* Slot::SideDrop()
{
    Slot* left = PrevLeft();
    Slot* right = PrevRight();
    const bool leftFirst = m_sideDropDir == Dir::TL;
    // The preference flips on every call, even when nothing drops, so that neither side is
    // favoured for long.
    m_sideDropDir = leftFirst ? Dir::TR : Dir::TL;
    Slot* first = leftFirst ? left : right;
    Slot* second = leftFirst ? right : left;
    if (IsDropableFromSide(first, first == left))
        return first;
    if (IsDropableFromSide(second, second == left))
        return second;
    return nullptr;
}

// Checks a diagonal candidate. It must be free to drop, both cells must have a single direction,
// and the walls must leave a way through.
bool Slot::IsDropableFromSide(Slot* candidate, bool isLeftTop) const
{
    if (!candidate || candidate->IsBlocked() || !candidate->IsNowItemDrop() || candidate->DirectionCount() != 1 ||
        DirectionCount() != 1)
        return false;
    if ((candidate->PrevSlotDirection() != PrevSlotDirection() && !IsCheckDropLine(candidate)) ||
        candidate->IsExistProperty(PropertyType::WarpEntrance))
        return false;
    const PartitionWalls p = PartitionWalls::Of(candidate);
    const PartitionWalls s = PartitionWalls::Of(this);
    // Taken for a cell fed from above, `n` is the cell between the candidate and this cell's top,
    // and `b` the one under the candidate. wallA and wallS lie on the way over `n`, wallT and
    // wallC on the way through `b`.
    const PartitionWalls n = PartitionWalls::Of(isLeftTop ? candidate->Right() : candidate->Left());
    const PartitionWalls b = PartitionWalls::Of(candidate->Bottom());
    const bool wallS = s.top || n.bottom;
    const bool wallT = p.bottom || b.top;
    if (isLeftTop) {
        const bool wallA = p.right || n.left;
        const bool wallC = s.left || b.right;
        // Example: a wall between `n` and this cell (wallS) together with one between `b` and this
        // cell (wallC) closes both ways, so the piece is refused.
        if ((wallS || wallA) && wallC)
            return false;
        if ((wallA && wallT) || (s.top && s.left))
            return false;
    } else {
        const bool wallA = p.left || n.right;
        const bool wallC = s.right || b.left;
        if ((wallS || wallA) && wallC)
            return false;
        if ((wallA && wallT) || (s.top && s.right) || (p.left && p.bottom))
            return false;
    }
    if (wallS && p.bottom)
        return false;
    // A wall on top of the cell under the candidate refuses the drop even if the way over `n` is
    // open.
    return !b.top;
}

// True when no cell fed by this one still waits for a piece. An entrance asks its exit instead of
// its neighbours and, when that is settled, plays the effects on both mouths.
bool Slot::CheckLastDrop() const
{
    if (IsExistProperty(PropertyType::WarpEntrance)) {
        // An entrance without its exit plays as a cell without a warp.
        if (!m_warpExitSlot)
            return true;
        const bool settled = CheckLastDrop(m_warpExitSlot);
        if (settled) {
            PlayWarpEffect(m_warpEntranceProperty);
            PlayWarpEffect(m_warpExitSlot->m_warpExitProperty);
        }
        return settled;
    }
    for (const Slot* fed : DropReference()) {
        if (!CheckLastDrop(fed))
            return false;
    }
    return true;
}

bool Slot::CheckLastDrop(const Slot* fed) const
{
    if (!fed)
        return true;
    // A cell that cannot pass pieces on, or whose piece is bursting, is not waited for. Gaps skip
    // this test.
    if (!fed->IsEmptyProperty() && (!fed->IsCondItemDrop() || fed->m_isElementBrusting))
        return true;
    // An empty cell that can take a piece is still waiting, so the chain has not settled.
    if (fed->IsEmpty())
        return false;
    // The wait carries on through the warp to whatever the exit still needs.
    if (fed->IsExistProperty(PropertyType::WarpEntrance))
        return fed->CheckLastDrop();
    return true;
}

} // namespace ZorvKel3::Slots
