/*
 * Runs one cell of the board: the piece in it, the properties under and over it, and what a hit
 * does to them. The answers about what the cell allows are folds over m_managedProperties, kept
 * deepest first, while m_properties lists those this cell made and must destroy. A hit runs
 * through Burst to OnBurst for the properties and OnElementBurst for the piece, and the score
 * gathers in m_scoreEarned until ApplyScore pays it out. A piece due to become another is noted in
 * m_reservedElementType, and ChangeProcess makes the change while m_isElementBrusting keeps
 * further hits away.
 */
#include "pieces/slots/Slot.h"

#include "board/Playboard.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/core/Log.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/BoardKinds.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Obscured.h"
#include "pieces/slots/IndicationSign.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/SlotManager.h"

#include <algorithm>
#include <functional>
#include <string>

namespace ZorvKel3::Slots {

using Elements::Element;

namespace {

const Engine::Color GREY{0.5f, 0.5f, 0.5f, 1};

} // namespace

void Slot::Initialize(int x, int y, const LevelData& stage)
{
    // Column and row come first, because At adds its offsets to them when the neighbours are
    // looked up below.
    m_col = x;
    m_row = y;
    m_stage = stage;
    m_around = {nullptr, At(0, -1), At(0, 1), At(-1, 0), At(1, 0), At(1, -1), At(-1, -1), At(-1, 1), At(1, 1)};
    PrepareMoveDirections();
    // Rows count downwards while y grows upwards, hence the minus: row 2 lies at y = -2 *
    // SLOT_SIZE.
    Owner().SetLocalPosition(
        Engine::Vec3(static_cast<float>(x) * Playboard::SLOT_SIZE, -static_cast<float>(y) * Playboard::SLOT_SIZE, 0));
    m_isTargeted = false;
    m_isBursting = false;
    m_isElementBrusting = false;
    m_isCombined = false;
    m_reservedElementType = ZorvKel3::Type::None;
    ActivateCover(false);
    DestroyElement();
    m_warpEntranceSlot = nullptr;
    m_warpExitSlot = nullptr;
    // Ends a delayed fill that is still waiting from before, which would otherwise put a property
    // into the cell after this reset.
    StopAllRoutines();
    PrepareFotSideDrop();
    m_scoreEarned = 0;
}

// Builds the sign on first request and hands out the same one afterwards, so a cell that is never
// asked carries no object for it.
IndicationSign* Slot::Indicator()
{
    if (!m_indicationSign) {
        Engine::Object& arrow = Engine::Object::Create("IndicationSign", &Owner());
        auto& renderer = arrow.AddComponent<Engine::SpriteRenderer>();
        renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
        renderer.SetOrderInLayer(900);
        const Engine::Sprite* art = Engine::Sprites::Find("board/drop_arrow");
        PieceTemplates::ShowCellArt(renderer, art);
        m_indicationSign = &arrow.AddComponent<IndicationSign>();
        m_indicationSign->Initialize(*this);
        m_indicationSign->SetArt(renderer, art);
    }
    return m_indicationSign;
}

Engine::Vec3 Slot::Position() const
{
    return Owner().Position();
}

// Finds a cell by its offset from this one. A negative dy looks upwards, since row 0 is at the
// top; without a board the answer is null.
Slot* Slot::At(int dx, int dy) const
{
    const Playboard* board = Playboard::Instance();
    return board ? board->GetSlot(m_col + dx, m_row + dy) : nullptr;
}

Slot* Slot::Item(Direction dir) const
{
    switch (dir) {
    case Direction::Up:
        return Top();
    case Direction::Dn:
        return Bottom();
    case Direction::Lt:
        return Left();
    case Direction::Rt:
        return Right();
    default:
        return nullptr;
    }
}

// Swaps the pointer and tells the new piece where it is. The piece that was here is neither
// destroyed nor told, so the caller must have taken care of it; null simply empties the cell.
void Slot::SetElement(Element* element)
{
    m_element = element;
    if (element)
        element->SetSlot(this);
}

bool Slot::IsElementMoving() const
{
    return m_element && m_element->IsMoving();
}

bool Slot::HasSensitiveElement() const
{
    return m_element && m_element->IsSensitive();
}

bool Slot::HasChangeableElement() const
{
    return m_element && m_element->IsChangaeble();
}

bool Slot::HasDropableElement() const
{
    return m_element && m_element->IsDropable();
}

// Turns false as soon as m_isElementBrusting is set, so a caller has to ask before it raises that
// flag.
bool Slot::HasBurstableElement() const
{
    return m_element && IsPanelItemBrust() && m_element->IsBurstable() && !m_isElementBrusting;
}

void Slot::DestroyElement()
{
    if (!m_element)
        return;
    m_element->Destroy();
    m_element = nullptr;
}

// Makes and initializes a piece for this cell without storing it in m_element; SpawnElement does
// that.
Element* Slot::InstantiateElement(ZorvKel3::Type type, ElementColor color)
{
    Element* piece = Element::Instantiate(type);
    if (piece)
        piece->Initialize(this, type, color);
    return piece;
}

// Puts a new piece in place of the present one. Type None leaves the cell untouched, but with
// another type the old piece is destroyed first, so the cell ends up empty if the new one can't be
// made.
Element* Slot::SpawnElement(ZorvKel3::Type type, ElementColor color, bool falling)
{
    if (type == ZorvKel3::Type::None)
        return nullptr;
    if (m_element) {
        // A replaced piece counts towards the mission, except a Jumper that gives way to a Normal
        // piece.
        if (!(type == ZorvKel3::Type::Normal && m_element->GetType() == ZorvKel3::Type::Jumper))
            m_element->UpdateMission();
        DestroyElement();
    }
    Element* piece = InstantiateElement(type, color);
    if (!piece)
        return nullptr;
    m_element = piece;
    const Engine::Vec3 at = Position();
    if (falling) {
        // A falling piece starts one cell away along the drop vector and keeps the cell's own z.
        const Engine::Vec3 from = GetDropVector() * Playboard::SLOT_SIZE;
        piece->Owner().SetPosition(Engine::Vec3(at.x + from.x, at.y + from.y, at.z));
        piece->OnSpawn();
    } else {
        piece->Owner().SetPosition(at);
    }
    return piece;
}

// Replaces the piece at once and then animates the new one for 0.25 seconds, turning it from 180
// degrees and shrinking it from 1.5 to its normal size. With resetBurstingFlag the cell stays
// closed to hits until that animation ends.
Element* Slot::ChangeElement(ZorvKel3::Type type, ElementColor color, bool resetBurstingFlag)
{
    Element* piece = SpawnElement(type, color, false);
    if (!piece)
        return nullptr;
    // Counts the changes in progress over all cells. The completion callback below takes this one
    // off again, so the two must stay paired.
    ++s_changingElements;
    piece->ResetAction();
    Engine::Object& object = piece->Owner();
    object.SetLocalRotation(180);
    Engine::Tween(object).LocalRotate(0, 0.25f);
    object.SetLocalScale(1.5f);
    // A handle instead of this, as the cell may be gone when the tween completes. The counter is
    // lowered even then.
    Engine::Handle<Slot> self(*this);
    Engine::Tween(object).Scale(1, 0.25f).Ease(Engine::Ease::InBack).OnComplete([self, resetBurstingFlag] {
        --s_changingElements;
        if (Slot* slot = self.Get(); slot && resetBurstingFlag)
            slot->m_isElementBrusting = false;
    });
    return piece;
}

Element* Slot::ChangeElement(ZorvKel3::Type type, bool resetBurstingFlag)
{
    // The colour is read here, before the spawn destroys the piece that holds it.
    return ChangeElement(type, m_element ? m_element->Color() : ElementColor::None, resetBurstingFlag);
}

void Slot::BlinkElement()
{
    if (!m_element)
        return;
    Engine::Object& object = m_element->Owner();
    const float rotation = object.LocalRotation();
    Engine::Handle<Engine::Object> target(object);
    Engine::Tween(object)
        .Sequence()
        .Append(Engine::Tween(object).LocalRotate(rotation + 180, 0.1f))
        .Append(Engine::Tween(object).LocalRotate(rotation, 0.1f))
        .AppendCallback([target, rotation] {
            // Sets the exact starting angle again, so that repeated blinks add up no error. The
            // handle covers a piece destroyed during the 0.2 seconds.
            if (Engine::Object* live = target.Get())
                live->SetLocalRotation(rotation);
        });
}

// Makes a property, attaches it to this cell and returns it. For the factory's other cells null is
// the normal result, even when the shared property was attached.
Property* Slot::InstantiateProperty(PropertyType type, int intParam, const std::string& extraParam, bool isInitiallySet)
{
    if (type == PropertyType::Factory2 || type == PropertyType::Factory3 || type == PropertyType::Factory4) {
        // The factory's other three cells share the property of its top-left cell.
        Slot* owner = type == PropertyType::Factory2 ? Left() : type == PropertyType::Factory3 ? Top() : TopLeft();
        // The top-left cell must have its Factory1 by now, or nothing is attached. The shared
        // property stays out of this cell's m_properties, which leaves its destruction to the cell
        // that made it.
        if (Property* factory = owner ? owner->GetProperty(PropertyType::Factory1) : nullptr)
            AddManagedProperty(*factory);
        return nullptr;
    }
    Property* property = Property::Instantiate(type, &Owner());
    if (!property)
        return nullptr;
    Engine::Object* object = &property->Owner();
    property->Initialize(this, type, intParam, extraParam, isInitiallySet);
    object->SetLocalPosition(property->GetDeployOffset());
    object->SetLocalRotation(0);
    // Comes after Initialize because the place in the list depends on Depth(), which is read at
    // insertion and not sorted again later.
    AddManagedProperty(*property);
    if (type == PropertyType::Tunnel || type == PropertyType::ColorChanger || type == PropertyType::Locked)
        SlotManager::Register(*property);
    m_properties.push_back(property);
    // A floor tile made on its own is the cell's floor as well.
    if (type == PropertyType::Default && !m_defProperty)
        m_defProperty = property;
    return property;
}

Property* Slot::InstantiateProperty(const PropertyData& data)
{
    return InstantiateProperty(data.Type(), data.IntParam(), data.ExtraParam(), true);
}

Property* Slot::InstantiateDefaultProperty(const PropertyData& data)
{
    Property* property = InstantiateProperty(data.Type(), 0, {}, false);
    if (!property)
        return nullptr;
    m_defProperty = property;
    property->Owner().SetLocalPosition(property->GetDeployOffset());
    // Initializes a second time, now with the full record; the first pass inside
    // InstantiateProperty had parameter 0 and no extra text.
    property->Initialize(this, data, true);
    return property;
}

// Makes the properties that need more than a place in the cell: a registration with SlotManager, a
// turn towards the drop side, or a partner cell. Other types give null and create nothing.
Property* Slot::InstantiateManagementProperty(const PropertyData& data)
{
    const PropertyType type = data.Type();
    const bool managed = type == PropertyType::Moving || type == PropertyType::WarpEntrance ||
                         type == PropertyType::WarpExit || type == PropertyType::CollectiblesBasket ||
                         type == PropertyType::JumperBase;
    if (!managed)
        return nullptr;
    Property* property = InstantiateProperty(data);
    if (!property)
        return nullptr;
    Engine::Object& object = property->Owner();
    switch (type) {
    case PropertyType::Moving:
        object.SetLocalPosition(property->GetDeployOffset());
        SlotManager::Register(*property);
        break;
    case PropertyType::WarpEntrance:
        m_warpEntranceProperty = property;
        object.SetLocalPosition(property->GetDeployOffset());
        SetDropRotation(object);
        // Stores the partner on this side alone; the exit's cell finds its entrance when its own
        // property is made.
        PairWarp(type, data.IntParam());
        break;
    case PropertyType::WarpExit:
        m_warpExitProperty = property;
        object.SetLocalPosition(property->GetDeployOffset());
        SetDropRotation(object);
        PairWarp(type, data.IntParam());
        break;
    case PropertyType::CollectiblesBasket:
        object.SetLocalPosition(property->GetDeployOffset());
        SlotManager::Register(*property);
        SetDropRotation(object);
        break;
    default:
        object.SetLocalPosition(property->GetDeployOffset());
        SlotManager::Register(*property);
        break;
    }
    return property;
}

// True reports that the record was of type Default, not that a floor was really made: a failed
// creation gives the same answer.
bool Slot::InstantiateInitialProperty(const PropertyData& data)
{
    switch (data.Type()) {
    case PropertyType::Default:
        InstantiateDefaultProperty(data);
        return true;
    case PropertyType::Moving:
    case PropertyType::WarpEntrance:
    case PropertyType::WarpExit:
    case PropertyType::CollectiblesBasket:
    case PropertyType::JumperBase:
        InstantiateManagementProperty(data);
        return false;
    default:
        InstantiateProperty(data);
        return false;
    }
}

// Turns the object towards the side that pieces come from. Art drawn for a drop from above needs
// no turn, and an unknown direction keeps the rotation it has.
void Slot::SetDropRotation(Engine::Object& trans) const
{
    switch (PrevSlotDirection()) {
    case Direction::Up:
        trans.SetLocalRotation(0);
        break;
    case Direction::Dn:
        trans.SetLocalRotation(180);
        break;
    case Direction::Lt:
        trans.SetLocalRotation(90);
        break;
    case Direction::Rt:
        trans.SetLocalRotation(-90);
        break;
    default:
        break;
    }
}

// Finds the cell at the other end of a warp by its group number. It searches the level's records
// instead of live properties, so the other cell need not have built its property yet. The first
// record with the right type and group wins.
void Slot::PairWarp(PropertyType type, int group)
{
    const Playboard* board = Playboard::Instance();
    if (!board)
        return;
    const PropertyType other = type == PropertyType::WarpEntrance ? PropertyType::WarpExit : PropertyType::WarpEntrance;
    const auto& records = m_stage.Properties();
    for (size_t index = 0; index < records.size(); ++index) {
        const PropertyData* found = records[index].FindProperty(other);
        if (!found || found->IntParam() != group)
            continue;
        // Records run row by row, nine to a row: index 20 is column 2, row 2.
        Slot* pair = board->GetSlot(static_cast<int>(index) % 9, static_cast<int>(index) / 9);
        if (type == PropertyType::WarpEntrance) {
            m_warpExitSlot = pair;
            Log::Trace("Warp exit setting - group: " + std::to_string(group));
        } else {
            m_warpEntranceSlot = pair;
            Log::Trace("Warp entrance setting - group: " + std::to_string(group));
        }
        return;
    }
    // An entrance without an exit is logged as an error, while an exit without an entrance passes
    // silently.
    if (type == PropertyType::WarpEntrance)
        Log::Error("The exit is not connected - Entrance id: " + std::to_string(group));
}

void Slot::DestroyProperties()
{
    // Walks m_properties and not the managed list, because a factory is in the managed lists of
    // several cells and would be destroyed more than once.
    for (Property* property : m_properties)
        Property::Destroy(property);
    m_properties.clear();
    m_managedProperties.clear();
    m_defProperty = nullptr;
    m_warpEntranceProperty = nullptr;
    m_warpExitProperty = nullptr;
}

void Slot::Clear()
{
    DestroyElement();
    DestroyProperties();
}

void Slot::ActivateBlink(float duration, bool /*withElement*/)
{
    // The cast gives null both for a cell without a floor and for a floor of another class, and
    // the blink is then skipped.
    if (auto* tile = dynamic_cast<Default*>(m_defProperty))
        tile->ActivateBlink(duration);
}

void Slot::Fill(float delay)
{
    if (IsExistProperty(PropertyType::Fill))
        return;
    StartRoutine(FillRoutine(delay));
}

Engine::Routine Slot::FillRoutine(float delay)
{
    if (delay > 0)
        co_await Engine::Seconds(delay);
    // Asked again after the wait, since the cell may have been blocked or filled in the meantime.
    if (IsFillable() && !IsExistProperty(PropertyType::Fill)) {
        if (Property* fill = InstantiateProperty(PropertyType::Fill, 0, {}, false))
            fill->DoSpawnAction();
    }
}

bool Slot::TryFill(bool isFill)
{
    if (!isFill)
        return false;
    if (IsFillable())
        Fill(0);
    // A cell that is neither missionable nor destroyable answers true although nothing was put
    // into it. A missionable one answers by IsFillable alone.
    return IsMissionable() ? IsFillable() : IsFillable() || !IsDestroyable();
}

// The folds: an empty list forbids nothing.
namespace {

template <class Test>
bool Any(const std::vector<Property*>& properties, Test test)
{
    return std::ranges::any_of(properties, [&test](const Property* property) { return test(*property); });
}

} // namespace

bool Slot::IsLocked() const
{
    return Any(m_managedProperties, [](const Property& p) { return p.Type() == PropertyType::Locked; });
}

// One and the same property must both refuse a piece and be indestructible. A cover that refuses
// pieces but can be destroyed does not block the cell.
bool Slot::IsBlocked() const
{
    return Any(m_managedProperties, [](const Property& p) { return !p.IsElementPlaceable() && !p.IsDestroyable(); });
}

bool Slot::IsPlaceable() const
{
    return !Any(m_managedProperties, [](const Property& p) { return !p.IsElementPlaceable(); });
}

bool Slot::IsMovable() const
{
    return !Any(m_managedProperties, [](const Property& p) { return !p.IsDropableElement(); });
}

// An empty cell can't be switched, whereas IsMovable looks at the properties alone and may be true
// for it.
bool Slot::IsSwitchable() const
{
    return m_element && !Any(m_managedProperties, [](const Property& p) { return !p.IsSwitchableElement(); });
}

bool Slot::IsMatchable() const
{
    return m_element && m_element->IsMatchable() &&
           !Any(m_managedProperties, [](const Property& p) { return !p.IsMatchableElement(); });
}

bool Slot::IsSensitive() const
{
    return Any(m_managedProperties, [](const Property& p) { return p.IsSensitive(); });
}

// The floor tile is left out of the test, or an indestructible floor would make the whole cell
// count as indestructible.
bool Slot::IsDestroyable() const
{
    return !Any(m_managedProperties,
                [](const Property& p) { return !p.IsDestroyable() && p.Type() != PropertyType::Default; });
}

bool Slot::IsSpecialDestroyable() const
{
    return !IsExistProperty(PropertyType::Covered);
}

// A property stands in the way if it is neither missionable nor destroyable; having one of the two
// is enough to pass.
bool Slot::IsMissionable() const
{
    return !Any(m_managedProperties, [](const Property& p) { return !p.IsMissionable() && !p.IsDestroyable(); });
}

bool Slot::IsPanelItemBrust() const
{
    return !Any(m_managedProperties, [](const Property& p) { return !p.IsBurstableElement(); });
}

// The properties alone decide this. Whether a piece already lies in the cell is not asked.
bool Slot::IsFillable() const
{
    return !IsBlocked() && IsPlaceable() && IsPanelItemBrust() && (IsMissionable() || IsDestroyable());
}

// Needs a piece that is at rest and free to fall now. IsCondItemDrop is looser: it accepts an
// empty cell and ignores movement and bursting, but requires that a piece may be placed.
bool Slot::IsNowItemDrop() const
{
    return !m_isElementBrusting && !IsElementMoving() && HasDropableElement() && IsMovable();
}

bool Slot::IsCondItemDrop() const
{
    return (!m_element || HasDropableElement()) && IsPlaceable() && IsMovable();
}

void Slot::AddManagedProperty(Property& property)
{
    // Deepest first: the new property goes after every one at least as deep.
    const auto at = std::ranges::upper_bound(m_managedProperties, property.Depth(), std::greater<>(),
                                             [](const Property* p) { return p->Depth(); });
    m_managedProperties.insert(at, &property);
}

Property* Slot::GetProperty(PropertyType type) const
{
    const auto found =
        std::ranges::find_if(m_managedProperties, [type](const Property* p) { return p->Type() == type; });
    return found == m_managedProperties.end() ? nullptr : *found;
}

// Index 0 is the deepest property, and an index out of range gives null.
Property* Slot::GetProperty(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_managedProperties.size()))
        return nullptr;
    return m_managedProperties[static_cast<size_t>(index)];
}

// The result follows the order of the types asked for, not the depth, with at most one property
// for each type listed.
std::vector<Property*> Slot::GetProperties(std::initializer_list<PropertyType> types) const
{
    std::vector<Property*> found;
    for (const PropertyType type : types) {
        if (Property* property = GetProperty(type))
            found.push_back(property);
    }
    return found;
}

Generator* Slot::GetGeneratorProperty() const
{
    for (Property* property : m_managedProperties) {
        if (Generator::IsGenerator(property->Type()))
            return dynamic_cast<Generator*>(property);
    }
    return nullptr;
}

bool Slot::IsExistProperties(std::initializer_list<PropertyType> types) const
{
    return std::ranges::any_of(types, [this](PropertyType type) { return IsExistProperty(type); });
}

bool Slot::IsBurstableProperty() const
{
    return Any(m_managedProperties, [](const Property& p) { return p.IsBurstable(); });
}

void Slot::DestroyProperty(Property* property)
{
    if (!property)
        return;
    // Every pointer this cell keeps is dropped before the property is destroyed, so none is left
    // dangling.
    std::erase(m_managedProperties, property);
    std::erase(m_properties, property);
    if (property == m_defProperty)
        m_defProperty = nullptr;
    if (property == m_warpEntranceProperty)
        m_warpEntranceProperty = nullptr;
    if (property == m_warpExitProperty)
        m_warpExitProperty = nullptr;
    // A pooled property may come back as another cell's; the registry must not keep it.
    SlotManager::Unregister(*property);
    Property::Destroy(property);
}

// Takes a direct hit. Without a piece that can burst, the hit goes to the properties instead; a
// locked or targeted cell, or one already bursting, ignores it.
void Slot::Burst(bool enableSfx, int appointedScore)
{
    if (m_isElementBrusting || m_isTargeted || IsLocked())
        return;
    if (!HasBurstableElement()) {
        OnBurst(nullptr);
        return;
    }
    const Playboard* board = Playboard::Instance();
    const int combo = board ? board->Combo() : 0;
    m_element->EnableBurstSound = enableSfx;
    // Raised before the piece bursts, so that another hit during the burst ends at the first
    // check. If the piece's Burst returns false, the flag stays up and neither properties nor
    // score are touched.
    m_isElementBrusting = true;
    if (!m_element->Burst(combo))
        return;
    // Read before OnBurst, which clears m_isCombined. A combined cell earns no score for its piece
    // here.
    if (!m_isCombined) {
        // A given score is multiplied by the combo, so 50 at combo 3 adds 150, and without a board
        // the combo is 0 and it adds nothing. Otherwise the piece works out its score from the
        // combo itself.
        if (appointedScore > 0)
            m_scoreEarned += appointedScore * combo;
        else if (const int score = m_element->GetBurstScore(combo); score > 0)
            m_scoreEarned += score;
        m_scoreColor = m_element->GetScoreColor();
    }
    // Properties go first, while the piece is still there: OnBurst asks whether a sensitive piece
    // shields what lies under it.
    OnBurst(nullptr);
    OnElementBurst();
}

// Bursts the piece as part of a combination. Unlike Burst it doesn't ask about a lock, adds no
// score for the piece, and leaves the properties alone when the cell is empty.
void Slot::Combine(ZorvKel3::Type combinetype)
{
    if (m_isElementBrusting || m_isTargeted || !m_element)
        return;
    m_isElementBrusting = true;
    if (m_element->Combine(combinetype)) {
        OnBurst(nullptr);
        OnElementBurst();
    }
}

// Passes a hit to the properties. Null means a direct hit; a neighbour as source reaches just the
// sensitive ones.
void Slot::OnBurst(Slot* slot)
{
    if (m_isBursting)
        return;
    m_isCombined = false;
    // From the shallowest property to the deepest, stopping after the first that takes the hit, so
    // one call wears down one property at most.
    for (auto it = m_managedProperties.rbegin(); it != m_managedProperties.rend(); ++it) {
        Property* property = *it;
        const bool eligible =
            (!slot || property->IsSensitive()) && property->Type() != PropertyType::Fill && property->IsBurstable();
        if (!eligible)
            continue;
        // A property with positive depth is shielded by a sensitive piece, which has to take the
        // hit itself.
        if (property->Depth() > 0 && HasSensitiveElement())
            break;
        bool isUpdated = false;
        // A false result together with isUpdated removes the property. True with isUpdated means
        // that it changed but stays in the cell.
        if (!property->Burst(slot, isUpdated)) {
            // Score and colour are read now, since OnPropertyBrust may destroy the property.
            m_scoreEarned += property->ScoreAtDestory();
            m_scoreColor = property->GetScoreColor();
            OnPropertyBrust(property, isUpdated, true);
        } else if (isUpdated) {
            m_isBursting = false;
            m_isMatchingCheck = true;
            ApplyScore();
        }
        break;
    }
    ApplyScore();
}

// Removes the property if it was both updated and finished, and otherwise leaves it in place. An
// update in either form asks for a new matching check.
void Slot::OnPropertyBrust(Property* property, bool isBrusted, bool isDestroy)
{
    if (isBrusted && isDestroy) {
        // Must come before DestroyProperty, after which the property can't be used.
        property->UpdateMission();
        m_isBursting = false;
        DestroyProperty(property);
        m_isMatchingCheck = true;
    } else if (isBrusted) {
        m_isBursting = false;
        m_isMatchingCheck = true;
    } else {
        m_isBursting = false;
    }
    ApplyScore();
}

// Decides what becomes of a piece that has burst: a layered one stays, an obscured one is
// revealed, one with a reserved type waits to be changed, and any other is destroyed.
void Slot::OnElementBurst()
{
    if (!m_element)
        return;
    // Sensitive pieces don't pass the hit on, so a burst reaches the direct neighbours and doesn't
    // run on through a row of such pieces.
    if (m_element->EnableBurstArround && !m_element->IsSensitive())
        BurstAround();
    if (const auto* layered = dynamic_cast<const Elements::Layered*>(m_element); layered && layered->CurLayer() > 0) {
        // Layers remain, so the piece keeps its cell and can be hit again.
        m_isElementBrusting = false;
        ApplyScore();
        return;
    }
    if (m_element->GetType() == ZorvKel3::Type::Obscured && m_reservedElementType == ZorvKel3::Type::None) {
        RevealObscured();
        ApplyScore();
        return;
    }
    m_element->UpdateMission();
    if (m_reservedElementType == ZorvKel3::Type::None) {
        DestroyElement();
        m_isElementBrusting = false;
    } else {
        // The old piece and the raised flag both stay until ChangeProcess puts the reserved type
        // in its place.
        SlotManager::RegisterCombinedTarget(*this);
    }
    ApplyScore();
}

// Draws what was hidden: a piece, a property or both, as the two are tested separately. A cell
// with a Moving property uses a draw of its own.
void Slot::RevealObscured()
{
    const Playboard* board = Playboard::Instance();
    const LevelData& level = board ? board->LevelData() : m_stage;
    const ObscurableType roll = IsExistProperty(PropertyType::Moving) ? Elements::Obscured::GetRandomElement(level)
                                                                      : Elements::Obscured::GetRandom(level);
    ElementColor color = m_element->Color();
    const ZorvKel3::Type type = Elements::Obscured::GetElementType(roll, color);
    int param = 0;
    const PropertyType property = Elements::Obscured::GetPropertyType(roll, param);
    if (type == ZorvKel3::Type::None) {
        // No piece came out of the draw, so the cell is emptied and opened at once. In the other
        // branch it stays closed until the reserved piece is made.
        DestroyElement();
        m_isElementBrusting = false;
    } else {
        m_reservedElementType = type;
        m_reservedElementColor = color;
        SlotManager::RegisterObscurables(*this);
    }
    if (property != PropertyType::Unknown)
        SlotManager::RegisterObscuredProperty(*this, property, param);
}

// Hits the four straight neighbours, not the corners. In each, a sensitive piece that can burst
// takes the hit, and the sensitive properties get it otherwise.
void Slot::BurstAround()
{
    const Playboard* board = Playboard::Instance();
    const int combo = board ? board->Combo() : 0;
    for (Slot* candidate : {Top(), Bottom(), Left(), Right()}) {
        if (!candidate || candidate->m_isTargeted)
            continue;
        if (candidate->HasBurstableElement() && candidate->HasSensitiveElement()) {
            // Set by hand because this path goes past the neighbour's own Burst, which would raise
            // it.
            candidate->m_isElementBrusting = true;
            Element* piece = candidate->m_element;
            if (piece->Burst(combo)) {
                // The score is taken before OnElementBurst, which may destroy the piece, and it is
                // credited to the neighbour's cell.
                if (const int score = piece->GetBurstScore(combo); score > 0)
                    candidate->AddScore(score, piece->GetScoreColor());
                candidate->OnElementBurst();
            }
        } else if (candidate->IsSensitive()) {
            candidate->OnBurst(this);
        }
    }
}

// Pays out what has gathered and sets it back to zero, so the repeated calls along one hit don't
// pay twice. Without a board the amount is dropped.
void Slot::ApplyScore()
{
    if (m_scoreEarned <= 0)
        return;
    if (Playboard* board = Playboard::Instance())
        board->AddScore(m_scoreEarned, this, m_scoreColor);
    m_scoreEarned = 0;
    m_scoreColor = GREY;
}

namespace {

bool ContinuesRun(const Slot& next, ElementColor color)
{
    // IsMatchable has to stand first: it is true only with a piece present, which the colour test
    // further on relies on.
    return next.IsMatchable() && !next.IsTargeted() && !next.IsElementBrusting() && !next.IsElementMoving() &&
           next.GetElement()->Color() == color && !next.IsCombined();
}

} // namespace

// Appends the unbroken run of this colour, nearest cell first and without this cell. The list is
// not cleared, which lets the callers below join two directions.
void Slot::FindMatchableSlots(ElementColor color, std::vector<Slot*>& result, Dir dir) const
{
    for (Slot* next = Item(dir); next && ContinuesRun(*next, color); next = next->Item(dir))
        result.push_back(next);
}

int Slot::CountMatchableSlots(ElementColor color, Dir dir) const
{
    int count = 0;
    for (const Slot* next = Item(dir); next && ContinuesRun(*next, color); next = next->Item(dir))
        ++count;
    return count;
}

void Slot::FindHorMatchableSlots(std::vector<Slot*>& result) const
{
    // Left is searched before right, so the front is the left neighbour if that one matches, and
    // the right one otherwise. FindMatchesAround depends on this order.
    result.clear();
    if (!m_element)
        return;
    FindMatchableSlots(m_element->Color(), result, Dir::L);
    FindMatchableSlots(m_element->Color(), result, Dir::R);
}

void Slot::FindVerMatchableSlots(std::vector<Slot*>& result) const
{
    result.clear();
    if (!m_element)
        return;
    FindMatchableSlots(m_element->Color(), result, Dir::T);
    FindMatchableSlots(m_element->Color(), result, Dir::B);
}

// Collects the cells that match with this one, which is itself not in the result. minMatches
// therefore counts the others: 2 asks for a line of three.
std::vector<Slot*> Slot::FindMatchesAround(int minMatches) const
{
    std::vector<Slot*> result;
    if (!IsMatchable())
        return result;
    std::vector<Slot*> hor;
    std::vector<Slot*> ver;
    FindHorMatchableSlots(hor);
    FindVerMatchableSlots(ver);
    if (!hor.empty() && !ver.empty()) {
        const Playboard* board = Playboard::Instance();
        // The fourth cell of a square. For a cell at column 4, row 4 with matches to the left and
        // above, it is column 3, row 3.
        Slot* corner = board ? board->GetSlot(hor.front()->m_col, ver.front()->m_row) : nullptr;
        if (corner && corner->IsMatchable() && !corner->m_isElementBrusting && !corner->IsElementMoving() &&
            corner->m_element->Color() == m_element->Color()) {
            // With the square closed both runs are taken whole, whatever minMatches says.
            for (Slot* slot : hor)
                result.push_back(slot);
            for (Slot* slot : ver) {
                if (std::ranges::find(result, slot) == result.end())
                    result.push_back(slot);
            }
            if (std::ranges::find(result, corner) == result.end())
                result.push_back(corner);
        }
    }
    // Without a square each line has to be long enough by itself. With minMatches 2, two cells to
    // the left and one above give the two on the left.
    if (result.empty()) {
        const size_t least = static_cast<size_t>(std::max(minMatches, 1));
        if (hor.size() >= least)
            result.insert(result.end(), hor.begin(), hor.end());
        if (ver.size() >= least)
            result.insert(result.end(), ver.begin(), ver.end());
    }
    return result;
}

// Tests the other cell's colour, but also whether this cell itself can match now.
// ElementColor::None stands for the colour of the piece here.
bool Slot::IsElementMatchable(const Slot* slot, ElementColor color) const
{
    if (!slot || !slot->m_element || slot->m_isTargeted)
        return false;
    if (!IsMatchable() || m_isElementBrusting || IsElementMoving())
        return false;
    const ElementColor wanted = color == ElementColor::None ? m_element->Color() : color;
    return slot->m_element->Color() == wanted;
}

// Tries the four squares that have this cell as a corner, in the order top right, top left, bottom
// right, bottom left. It returns the other three cells of the first that fits, or an empty list.
std::vector<Slot*> Slot::FindSquareMatches(ElementColor color) const
{
    const Dir squares[4][3] = {
        {Dir::R, Dir::T, Dir::TR}, {Dir::L, Dir::T, Dir::TL}, {Dir::R, Dir::B, Dir::BR}, {Dir::L, Dir::B, Dir::BL}};
    for (const auto& square : squares) {
        Slot* a = Item(square[0]);
        Slot* b = Item(square[1]);
        Slot* c = Item(square[2]);
        if (IsElementMatchable(a, color) && IsElementMatchable(b, color) && IsElementMatchable(c, color))
            return {a, b, c};
    }
    return {};
}

// Walks in one direction, starting with this cell, until no cell follows. A positive maxCount
// includes this cell, and zero or less sets no limit.
std::vector<Slot*> Slot::GetSlots(Dir dir, int maxCount) const
{
    std::vector<Slot*> result;
    for (Slot* slot = const_cast<Slot*>(this); slot; slot = slot->Item(dir)) {
        result.push_back(slot);
        if (maxCount > 0 && static_cast<int>(result.size()) >= maxCount)
            break;
    }
    return result;
}

// Picks cells by a table of range by range entries laid over the board with this cell at its
// middle. Entries above zero select a cell, and places beyond the end of the table select none.
std::vector<Slot*> Slot::GetSlotsWithLookUp(int range, std::span<const int> lookUpTable) const
{
    std::vector<Slot*> result;
    const Playboard* board = Playboard::Instance();
    if (!board)
        return result;
    // At column 4, row 4 a range of 3 starts at column 3, row 3, and entry 5 is column 5, row 4.
    // An even range reaches one cell further to the left and up than to the right and down.
    const int left = m_col - range / 2;
    const int top = m_row - range / 2;
    for (int i = 0; i < range; ++i) {
        for (int j = 0; j < range; ++j) {
            const size_t entry = static_cast<size_t>(i * range + j);
            if (entry < lookUpTable.size() && lookUpTable[entry] > 0) {
                if (Slot* slot = board->GetSlot(left + j, top + i))
                    result.push_back(slot);
            }
        }
    }
    return result;
}

// Takes the square that reaches range cells to each side, this cell included. Inside the board,
// range 2 gives 25 cells, or the 16 on its edge with onlyboundary.
std::vector<Slot*> Slot::GetAroundSlots(int range, bool onlyboundary) const
{
    std::vector<Slot*> result;
    const Playboard* board = Playboard::Instance();
    if (!board)
        return result;
    for (int dy = -range; dy <= range; ++dy) {
        for (int dx = -range; dx <= range; ++dx) {
            const bool boundary = dx == -range || dx == range || dy == -range || dy == range;
            if (onlyboundary && !boundary)
                continue;
            if (Slot* slot = board->GetSlot(m_col + dx, m_row + dy))
                result.push_back(slot);
        }
    }
    return result;
}

// Turns the piece into the reserved type and reports whether a new piece was made. The true passed
// to ChangeElement leaves the reopening of the cell to the end of the animation.
bool Slot::ChangeProcess()
{
    using T = ZorvKel3::Type;
    const T type = m_reservedElementType;
    if (type == T::None)
        return false;
    Element* piece = nullptr;
    if (type == T::Normal || type == T::HorLineBomb || type == T::VerLineBomb || type == T::Bomb) {
        piece = ChangeElement(type, m_reservedElementColor, true);
        m_isMatchingCheck = true;
    } else if (type == T::Rainbow) {
        // The reserved colour is dropped, as a Rainbow is made without one.
        piece = ChangeElement(T::Rainbow, ElementColor::None, true);
    } else {
        piece = ChangeElement(type, m_reservedElementColor, true);
    }
    if (piece && piece->ScoreAtSpawn() > 0) {
        // Paid straight to the board and not through m_scoreEarned, so it doesn't mix with a hit's
        // score and colour.
        if (Playboard* board = Playboard::Instance())
            board->AddScore(piece->ScoreAtSpawn(), this, piece->GetScoreColor());
    }
    // Cleared even after a failure, so the same reservation is not tried again.
    m_reservedElementType = T::None;
    // A kind that has no template leaves the cell empty, and free to be hit and filled again.
    if (!piece)
        m_isElementBrusting = false;
    return piece != nullptr;
}

} // namespace ZorvKel3::Slots
