/*
 * Gives the layers of a board cell their behaviour, from a pooled object to the hit that spends
 * it. Instantiate takes an object from the pool, and Initialize then ties it to a cell, stores its
 * kind and count, copies depth and mission from the kind's flag row and picks the art. Kind and
 * count are the state that the rest reads: flags are looked up by kind, and Burst lowers the
 * count, changes the art and returns false once nothing is left. Initialize therefore has to run
 * before flags, art or hits mean anything. Floor tiles, generators, warps and walls add their own
 * effects on top.
 */
#include "pieces/slots/Property.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/PropertyBurst.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"

#include <array>

namespace ZorvKel3::Slots {

void Property::OnCreate()
{
    // A renderer given through SetDefaultRenderer wins; otherwise the search through the object
    // and its children decides. It may find none, which is why the methods below test m_renderer
    // before using it.
    m_renderer = m_defaultRenderer ? m_defaultRenderer : Owner().GetComponentInChildren<Engine::SpriteRenderer>();
}

// Pairs with OnDisabled: one count up here, one down there. The spawn kind has to be the same at
// both calls, or the filter for that kind stays off by one.
void Property::OnEnabled()
{
    if (m_spawnType != SpawnType::None)
        SpawnManager::IncSpawnFilter(m_spawnType);
}

void Property::OnDisabled()
{
    if (m_spawnType != SpawnType::None)
        SpawnManager::DecSpawnFilter(m_spawnType);
}

void Property::OnDestroyed()
{
    // A scene that ends takes its properties along; the registry must not keep them.
    SlotManager::Unregister(*this);
}

void Property::OnTouchDown()
{
    Playboard* board = Playboard::Instance();
    // A press counts only when the property already has a cell and the board is waiting for an
    // item's target, with no switch under way. In any other state it is dropped without effect.
    if (!board || !m_slot || !board->IsSwitchable() || board->IsSwitching() ||
        board->TouchState() != ZorvKel3::TouchState::ItemUse)
        return;
    board->SelectItemTarget(m_slot);
}

void Property::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& /*extraParam*/,
                          bool /*isInitiallySet*/)
{
    m_slot = slot;
    m_type = type;
    m_intParam = intParam;
    // A pooled object may come back hidden from its last use, so each start shows it again.
    SetVisible(true);
}

// Yields an object that still holds the kind, count and cell of its last use, or the defaults when
// new. The caller has to run Initialize before asking it anything. The result is null when no
// object or no Property component comes back.
Property* Property::Instantiate(PropertyType type, Engine::Object* parent)
{
    Engine::Object* object = ZorvFrame::ObjectPoolManager::InstantiateWithPool(PieceTemplates::Property(type));
    Property* property = object ? object->GetComponent<Property>() : nullptr;
    if (property && parent)
        object->SetParent(parent, false);
    return property;
}

void Property::Destroy(Property* property)
{
    if (property)
        ZorvFrame::ObjectPoolManager::DestroyWithPool(property);
}

void Property::SetVisible(bool visible)
{
    if (m_renderer)
        m_renderer->SetEnabled(visible);
}

void Property::SetSprite(const Engine::Sprite* sprite)
{
    if (m_renderer)
        PieceTemplates::ShowCellArt(*m_renderer, sprite);
}

void Property::PlayBurstSfx()
{
    if (m_burstSfx)
        PlaySfx(m_burstSfx);
}

void Property::PlayBrustFx()
{
    if (m_renderer)
        PropertyBurst::Play(*m_renderer);
}

void Property::PlaySpriteTweenScale(float size)
{
    if (!m_renderer)
        return;
    Engine::Object& sprite = m_renderer->Owner();
    // A pulse cut short would leave the sprite at some size in between, so the old tween goes
    // first and the scale returns to 1 before the new one starts.
    Engine::Tweens::Kill(sprite);
    sprite.SetLocalScale(1);
    Engine::Tween(sprite)
        .Sequence()
        .Append(Engine::Tween(sprite).Scale(Engine::Vec3(size, size, 1), 0.3f).Ease(Engine::Ease::OutBack))
        .AppendInterval(0.2f)
        .Append(Engine::Tween(sprite).Scale(1, 0.3f).Ease(Engine::Ease::InBack));
}

// Depth is in hundredths of a unit. A conveyor at 480 lies at z 4.8, behind the piece; a cage at
// -30 gives -0.3 - 0.5 = -0.8, in front of it. Depth 0 takes the nearer branch and gives -0.5.
Engine::Vec3 Property::GetDeployOffset() const
{
    const float z = static_cast<float>(m_depth) / 100.0f;
    return Engine::Vec3(0, 0, m_depth <= 0 ? z - 0.5f : z);
}

// The plain answer to a hit: the property is spent, yet nothing is reported as changed.
// PassiveProperty falls back on it for kinds without layers, apart from the cracker.
bool Property::Burst(Slot* /*pivot*/, bool& isUpdated)
{
    isUpdated = false;
    return false;
}

// The result says whether the property has a mission kind at all, not whether a mission moved on:
// it is true even when no mission manager is there to be told.
bool Property::UpdateMission()
{
    if (m_missionType == MissionType::None)
        return false;
    if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
        missions->Check(&Owner(), m_missionType);
    return true;
}

void Default::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                         bool isInitiallySet)
{
    PassiveProperty::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    // Neighbouring cells differ by one in column or row, so the two sprites alternate. The test is
    // against 0 and not 1 because the remainder can be negative: column 2, row 3 gives -1 and
    // still takes the odd sprite.
    if (slot && m_renderer)
        m_renderer->SetSprite((slot->Col() - slot->Row()) % 2 != 0 ? m_oddSprite : m_evenSprite);
    // A reused tile may still be glowing or fading, so the tween is stopped, the glow hidden and
    // the countdown cleared.
    if (m_blinkRenderer) {
        Engine::Tweens::Kill(*m_blinkRenderer);
        m_blinkRenderer->SetEnabled(false);
    }
    m_blickDuration = 0;
}

void Default::ActivateBlink(float duration)
{
    if (!m_blinkRenderer)
        return;
    // A fade still running from an earlier glow would go on dimming this one. The colour is set
    // back as well, since a finished fade leaves the alpha at 0.
    Engine::Tweens::Kill(*m_blinkRenderer);
    m_blinkRenderer->SetEnabled(true);
    m_blinkRenderer->SetColor(m_defColor);
    m_blickDuration = duration;
}

// Counts the glow down and starts the fade once, in the frame where the time runs out. From then
// on the duration is 0 and the first test returns early, so the fade is not started again.
void Default::OnFrame()
{
    if (m_blickDuration <= 0)
        return;
    m_blickDuration -= Engine::Time::DeltaTime();
    if (m_blickDuration > 0)
        return;
    m_blickDuration = 0;
    if (m_blinkRenderer)
        Engine::Tween(*m_blinkRenderer).Fade(0, 0.2f);
}

// Tests two closed ranges of the enum, so it depends on the order in which PropertyType lists the
// generator kinds. SharesRow tests the same ranges and has to change along with it.
bool Generator::IsGenerator(PropertyType type)
{
    const int kind = static_cast<int>(type);
    return (kind >= static_cast<int>(PropertyType::GenObstacle) &&
            kind <= static_cast<int>(PropertyType::GenCollectionTimeBomb)) ||
           (kind >= static_cast<int>(PropertyType::GenKey) && kind <= static_cast<int>(PropertyType::GenTimebombKey));
}

std::vector<SpawnType> Generator::SpawnableOf(PropertyType type)
{
    using S = SpawnType;
    switch (type) {
    case PropertyType::GenObstacle:
        return {S::Obstacle};
    case PropertyType::GenTimeBomb:
        return {S::TimeBomb};
    case PropertyType::GenTimeBombObstacle:
        return {S::TimeBomb, S::Obstacle};
    case PropertyType::GenCollection:
        return {S::Collection};
    case PropertyType::GenCollectionObstacle:
        return {S::Collection, S::Obstacle};
    case PropertyType::GenCollectionTimeBomb:
        return {S::Collection, S::TimeBomb};
    case PropertyType::GenKey:
        return {S::Key};
    case PropertyType::GenKeyObstacle:
        return {S::Key, S::Obstacle};
    case PropertyType::GenCollectionKey:
        return {S::Collection, S::Key};
    case PropertyType::GenProp:
        return {S::Prop};
    case PropertyType::GenTimebombKey:
        return {S::TimeBomb, S::Key};
    default:
        return {};
    }
}

// Spins the anchor through one full turn in half a second. A spin cut short leaves an odd angle,
// so the old tween is stopped and the rotation cleared before the next one starts.
void Generator::DoOperateAction()
{
    if (!m_actionAnchor)
        return;
    Engine::Object& anchor = *m_actionAnchor;
    Engine::Tweens::Kill(anchor);
    anchor.SetLocalRotation(0);
    // The tween may finish after the anchor has gone, so the callback holds a handle and looks the
    // object up again instead of keeping the reference.
    Engine::Handle<Engine::Object> target(anchor);
    Engine::Tween(anchor).LocalRotate(m_actionRotation.z, 0.5f).Ease(Engine::Ease::OutQuart).OnComplete([target] {
        if (Engine::Object* live = target.Get())
            live->SetLocalRotation(0);
    });
}

void Warp::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam, bool isInitiallySet)
{
    PassiveProperty::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!contents)
        return;
    // Pair numbers wrap round after MAX_COLORS: pair 23 takes colour 3, the same as pair 3.
    const Engine::Color color = contents->GetWarpColor(intParam % MAX_COLORS);
    auto tint = [&color](Engine::SpriteRenderer& renderer) {
        // Only red, green and blue change; each sprite keeps its own alpha, so translucent parts
        // stay translucent.
        renderer.SetColor(Engine::Color(color.r, color.g, color.b, renderer.Color().a));
    };
    for (Engine::SpriteRenderer* renderer : m_colorableSprites)
        tint(*renderer);
    // The main sprite is tinted here only when the list did not already cover it.
    if (m_renderer && std::ranges::find(m_colorableSprites, m_renderer) == m_colorableSprites.end())
        tint(*m_renderer);
}

void Warp::PlayEffect()
{
    if (m_effect.IsPlaying() || !m_renderer)
        return;
    Engine::Object& sprite = m_renderer->Owner();
    sprite.SetLocalScale(1);
    m_effect =
        Engine::Tween(sprite)
            .Sequence()
            .Append(Engine::Tween(sprite).Scale(Engine::Vec3(1.15f, 1.15f, 1), 0.12f).Ease(Engine::Ease::OutQuad))
            .Append(Engine::Tween(sprite).Scale(1, 0.18f).Ease(Engine::Ease::OutBack));
}

bool Partition::IsBlocked(Direction dir) const
{
    // The braces fill PartitionWalls by position, so the order has to stay top, bottom, left,
    // right.
    return PartitionWalls{m_blockedTop, m_blockedBottom, m_blockedLeft, m_blockedRight}.IsBlocked(dir);
}

bool Partition::IsReserveBlocked(Direction dir) const
{
    return PartitionWalls{m_blockedTop, m_blockedBottom, m_blockedLeft, m_blockedRight}.IsReserveBlocked(dir);
}

namespace {

using P = PropertyType;
using M = MissionType;
using Flags = PassiveProperty::Flags;
using C = ContentsSetting;

// Bu De Se Mi Ma BE Pl Sw Dr, whether layers peel, the depth in the cell (behind the piece when positive), and
// the mission that the kind reports when it goes, and the sound of a hit.
constexpr Flags BASE{P::Unknown, '0', 0, 0, 1, 1, 1, 1, 0, 0, false, 0, M::None, nullptr};
// FlagsOf searches these rows by kind and takes the first match, so a second row for a kind would
// have no effect. Depth also sets the order among covers: cage -30, ice -40 and covered -50 come
// out at z -0.8, -0.9 and -1.0, each nearer than the last. With 'L' the kind can be hit only while
// its count is above 0.
constexpr std::array FLAG_TABLE{
    Flags{P::None, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, 500, M::None, nullptr},
    Flags{P::Void, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, 500, M::None, nullptr},
    Flags{P::Block, '0', 0, 0, 0, 1, 0, 0, 0, 0, false, -10, M::None, nullptr},
    Flags{P::BreedingGenerator, '0', 0, 0, 0, 1, 0, 0, 0, 0, false, -10, M::None, nullptr},
    Flags{P::Default, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 500, M::None, nullptr},
    Flags{P::Fill, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 450, M::Fill, nullptr},
    Flags{P::Moving, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 480, M::None, nullptr},
    Flags{P::WarpEntrance, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None, nullptr},
    Flags{P::WarpExit, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None, nullptr},
    Flags{P::CollectiblesBasket, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None, nullptr},
    Flags{P::JumperBase, '0', 0, 0, 1, 1, 1, 1, 1, 1, false, 470, M::None, nullptr},
    Flags{P::ColorChanger, '0', 0, 0, 0, 1, 1, 1, 1, 1, false, 460, M::None, nullptr},
    Flags{P::Intruder, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, -20, M::None, nullptr},
    Flags{P::IntruderDummy, '0', 0, 0, 0, 0, 0, 0, 0, 0, false, -20, M::None, nullptr},
    Flags{P::Explosion1, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion, nullptr},
    Flags{P::Explosion2, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion, nullptr},
    Flags{P::Explosion3, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion, nullptr},
    Flags{P::Explosion4, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Explosion, nullptr},
    Flags{P::Factory1, '1', 0, 1, 0, 0, 0, 0, 0, 0, false, -10, M::None, nullptr},
    Flags{P::Tunnel, '0', 1, 0, 1, 0, 0, 0, 0, 0, false, -10, M::None, nullptr},
    Flags{P::Cracker, '1', 1, 1, 0, 0, 0, 0, 0, 0, false, -10, M::Cracker, &C::m_sfxPropertyCrackerBurst},
    Flags{P::Breeding, '1', 1, 1, 0, 1, 0, 0, 0, 0, true, -10, M::Breeding, &C::m_sfxPropertyBreedingBurst},
    Flags{P::Cage, '1', 1, 0, 1, 1, 0, 1, 0, 0, true, -30, M::Cage, &C::m_sfxPropertyCageBurst},
    Flags{P::Ice, 'L', 1, 1, 1, 0, 0, 1, 0, 0, true, -40, M::Ice, &C::m_sfxPropertyIceBurst},
    Flags{P::Covered, 'L', 0, 0, 1, 0, 0, 1, 0, 0, true, -50, M::Covered, &C::m_sfxPropertyIceBurst},
    Flags{P::Tower, 'L', 1, 1, 1, 0, 0, 0, 0, 0, true, -10, M::Tower, &C::m_sfxPropertyTowerBurst},
    Flags{P::Ruins, 'L', 1, 0, 1, 0, 0, 0, 0, 0, true, -10, M::Ruins, nullptr},
    Flags{P::Wafer_floor, 'L', 1, 0, 1, 1, 1, 1, 1, 1, true, 490, M::Wafer, &C::m_sfxPropertyWaferBurst},
    Flags{P::HiddenCover, 'L', 1, 0, 1, 1, 1, 1, 1, 1, true, 300, M::None, nullptr},
    Flags{P::Locked, '0', 0, 0, 1, 0, 0, 1, 0, 0, true, -60, M::Locked, nullptr},
};

// Kinds that share a row with another.
bool SharesRow(PropertyType type, PropertyType& row)
{
    // Writes `row` only when it returns true, so the caller has to fill it with the kind itself
    // beforehand. The ranges rest on the order of the enum.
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
        // Generators answer as void cells do: no piece can be placed, matched, switched or dropped
        // there, and no hit counts.
        row = P::Void;
        return true;
    }
    return false;
}

} // namespace

bool PassiveProperty::UpdateMission()
{
    // A layered kind counts once its last layer has gone.
    if (Row().layered && m_intParam > 0)
        return false;
    return Property::UpdateMission();
}

// Resolves shared rows first, then searches the table. A kind with no row gets BASE, which lets a
// piece sit and match there but neither switch nor drop.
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
    // The base call has to come first: it stores the kind and count that Row, SetColor and
    // ShowLayer read below.
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    // Depth and mission are overwritten from the row at each start, so values set by SetDepth or
    // SetMissionType before this call do not last.
    m_depth = Row().depth;
    m_missionType = Row().mission;
    m_color = ElementColor::None;
    // For these two kinds the parameter is a colour index, not a count of layers. SetColor ends by
    // showing the art itself, so the other branch is for the remaining kinds.
    if (type == PropertyType::Cracker || type == PropertyType::Tunnel)
        SetColor(intParam);
    else
        ShowLayer();
    // A cell painted during play counts as it is painted; one painted in the level file does not.
    if (type == PropertyType::Fill && !isInitiallySet)
        UpdateMission();
}

Engine::Color PassiveProperty::GetScoreColor() const
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (m_color == ElementColor::None || !contents)
        return Property::GetScoreColor();
    return contents->GetTextColor(m_color);
}

// Grows fill and breeding cells from nothing and returns the seconds this takes; other kinds
// appear at once and return 0. The tween uses the fill time for both kinds, while the result is
// per kind; both constants are 1 s, so they agree.
float PassiveProperty::DoSpawnAction()
{
    const bool grows = m_type == PropertyType::Fill || m_type == PropertyType::Breeding;
    if (!grows)
        return 0;
    Engine::Object& object = Owner();
    Engine::Tweens::Kill(object);
    object.SetLocalScale(0);
    Engine::Tween(object).Scale(1, PROPERTY_FILL_SPAWN_DURATION).Ease(Engine::Ease::OutBack);
    return m_type == PropertyType::Fill ? PROPERTY_FILL_SPAWN_DURATION : PROPERTY_BREDDING_SPAWN_DURATION;
}

void PassiveProperty::SetColor(int colorIndex)
{
    m_color = static_cast<ElementColor>(colorIndex);
    // A level may leave the colour to chance, and a colour outside the six is taken as such.
    if (colorIndex < static_cast<int>(ElementColor::Red) || colorIndex > static_cast<int>(ElementColor::Orange))
        m_color = SpawnManager::GetRandomColor();
    // Comes last because the art depends on the colour just settled. A colour drawn by chance is
    // kept in m_color only; the parameter stays as the level gave it.
    ShowLayer();
}

// Changes the picture only and leaves the count alone. Layers here start at 0 while the art is
// numbered from 1: with three layers, 0 to 2 show art 1 to 3, and 3 is ignored.
void PassiveProperty::SetSpriteLayer(int layer)
{
    if (!Row().layered || layer < 0 || layer >= PieceTemplates::LayerCount(m_type))
        return;
    if (auto* renderer = Owner().GetComponent<Engine::SpriteRenderer>())
        PieceTemplates::ShowCellArt(*renderer, PieceTemplates::PropertySprite(m_type, layer + 1, m_color));
}

void PassiveProperty::ShowLayer()
{
    // The floor tile's art is the checkerboard sprite that Default::Initialize picks, so it is
    // left out here.
    if (m_type == PropertyType::Default)
        return;
    if (auto* renderer = Owner().GetComponent<Engine::SpriteRenderer>())
        PieceTemplates::ShowCellArt(*renderer, PieceTemplates::PropertySprite(m_type, m_intParam, m_color));
}

bool PassiveProperty::Burst(Slot* pivot, bool& isUpdated)
{
    // A cracker breaks from a direct hit or from the burst of a neighbouring piece of its own colour.
    if (m_type == PropertyType::Cracker) {
        // No pivot means a direct hit. With a pivot, its cell has to hold a piece of the cracker's
        // colour: a red piece breaks a red cracker, while a blue piece or an empty cell leaves it
        // standing with nothing updated.
        const Elements::Element* piece = pivot ? pivot->GetElement() : nullptr;
        if (!pivot || (piece && piece->Color() == m_color)) {
            isUpdated = true;
            m_intParam = 0;
            PlayBrustFx();
            PlayBurstSfx();
            PlaySfx(Row().sfx);
            return false;
        }
        isUpdated = false;
        return true;
    }
    if (!Row().layered)
        return Property::Burst(pivot, isUpdated);
    if (m_type == PropertyType::Breeding) {
        // A breeding cell that was hit spreads no further in this move.
        PlaySfx(Row().sfx);
        SpawnManager::IsBreedingable = false;
    } else if (Row().sfx) {
        PlaySfx(Row().sfx);
    }
    isUpdated = true;
    // Has to run before ShowLayer, as the effect is made from what the sprite shows now; after it,
    // the pieces flying off would be those of the next layer.
    PlayBrustFx();
    --m_intParam;
    // Ice with a count of 2 drops to 1 on the first hit, shows its last layer and returns true.
    // The second hit brings it to 0, the art stays as it is, and false tells the caller it is
    // gone.
    if (m_intParam > 0)
        ShowLayer();
    PlayBurstSfx();
    return m_intParam > 0;
}

// Gives the walls from the kind alone, before any property exists; kinds that are not partitions
// have none. Of reads the walls set on a live Partition instead.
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
    // A null cell, or one without a partition, counts as having no walls.
    const Partition* partition = slot ? slot->GetProperty<Partition>() : nullptr;
    if (!partition)
        return {};
    return {partition->m_blockedTop, partition->m_blockedBottom, partition->m_blockedLeft, partition->m_blockedRight};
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
        // A direction outside the four counts as blocked, even for a cell with no walls.
        return true;
    }
}

// Looks at the side opposite to `dir`, the one crossed when entering this cell in that direction:
// moving up, a piece comes in through the bottom, so the bottom wall decides. IsBlocked covers the
// side crossed on leaving.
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
