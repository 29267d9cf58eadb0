/*
 * Four parts, one on each cell of a 2 x 2 block, form one cage, and the part on the top-left cell
 * keeps its state. A hit reaches a part's Burst, which lowers that part's own counter and hands
 * over to OnPieceBurst on the root; there a bar is hidden, the mission is told and the hit is
 * counted. The eighth counted hit locks the cage and puts it in a list shared by the cages, where
 * it waits for ActivateReserved. That call starts BlastRoutine, which frees a pooled pet, passes
 * the surrounding rings to the board and finally destroys the four parts.
 */
#include "pieces/slots/Explosion.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/assets/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/PropertyFx.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Slots {

using Engine::Object;
using Engine::Seconds;

namespace {

constexpr int DEPTH = -10;
const Engine::Color IRON{0.75f, 0.8f, 0.9f, 1};
const Engine::Color GLOW{1, 0.85f, 0.4f, 1};

// The subtraction relies on the four Explosion kinds being declared one after another, so that
// Explosion3 gives 2. The result picks the part's pair of bars in OnPieceBurst.
int PieceIdOf(PropertyType type)
{
    return static_cast<int>(type) - static_cast<int>(PropertyType::Explosion1);
}

const Engine::Template* PetTemplate()
{
    // Being static, the template is built on the first call and keeps one address afterwards, so
    // each spawn hands the pool the same pointer.
    static const Engine::CodeTemplate pet{"objects/explosion_pet", [](Object& root) {
                                              auto& renderer = root.AddComponent<Engine::SpriteRenderer>();
                                              renderer.SetSortingLayer(PieceTemplates::COVER_LAYER);
                                              renderer.SetOrderInLayer(80);
                                              PropertyFx::ShowArt(renderer, PropertyFx::Art("objects/explosion_pet"));
                                              root.AddComponent<ExplosionPet>();
                                          }};
    return &pet;
}

} // namespace

void Explosion::Build(Object& root, PropertyType type)
{
    auto& part = root.AddComponent<Explosion>();
    part.m_pieceId = PieceIdOf(type);
    // The other three kinds get the component alone. Their art pointers stay null, which is why
    // the uses of the art below test for null first.
    if (type != PropertyType::Explosion1)
        return;
    // The cage stands over the centre of its four cells: the back with the pet, then the eight bars in front.
    Object& art = Object::Create("Art", &root);
    art.SetLocalPosition(Offset());
    PropertyFx::AddArt(art, "RabbitBack", "objects/explosion_back", DEPTH, 0);
    Object::Create("Rabbit", &art);
    for (int index = 0; index < PIECES; ++index)
        PropertyFx::AddArt(art, "Piece" + std::to_string(index), "objects/explosion_piece_" + std::to_string(index),
                           DEPTH, 2);
}

void Explosion::OnCreate()
{
    Property::OnCreate();
    m_art = Owner().Find("Art");
    if (!m_art)
        return;
    m_rabbitBackAnchor = m_art->Find("RabbitBack");
    m_rabbitAnchor = m_art->Find("Rabbit");
    // The names must match those given in Build, because the position in this array is the bar
    // number that OnPieceBurst computes.
    for (int index = 0; index < PIECES; ++index)
        m_pieces[static_cast<size_t>(index)] = m_art->Find("Piece" + std::to_string(index));
}

void Explosion::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                           bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::Explosion;
    m_pieceId = PieceIdOf(type);
    // A part can come back from the pool, so the count and the lock of its last cage have to go.
    // With a stale lock, Burst would refuse the new cage's hits.
    m_pieceBrusts = 0;
    m_isRegistered = false;
    // This flag is shared by the cages: setting up any one part reopens hits for them all.
    s_isBursting = false;
    Slot* rootCell = nullptr;
    // Each kind steps back to the block's top-left cell: from the right-hand cell by Left, from
    // the lower one by Top, from the diagonal one by TopLeft.
    switch (type) {
    case PropertyType::Explosion2:
        rootCell = slot ? slot->Left() : nullptr;
        break;
    case PropertyType::Explosion3:
        rootCell = slot ? slot->Top() : nullptr;
        break;
    case PropertyType::Explosion4:
        rootCell = slot ? slot->TopLeft() : nullptr;
        break;
    default:
        rootCell = slot;
        break;
    }
    m_root = rootCell == slot ? this : nullptr;
    // The Explosion1 part must already be on its cell when the others are initialized. If it is
    // not found, m_root stays null and Burst turns away the hits on this part.
    if (rootCell && rootCell != slot)
        m_root = dynamic_cast<Explosion*>(rootCell->GetProperty(PropertyType::Explosion1));
    Owner().SetLocalScale(1);
    if (m_art) {
        // A punch still running from the last use would go on writing the scale, so it is ended
        // before the scale is reset.
        Engine::Tweens::Kill(*m_art);
        m_art->SetLocalScale(1);
        m_art->SetActive(true);
    }
    if (m_rabbitBackAnchor) {
        m_rabbitBackAnchor->SetLocalScale(1);
        m_rabbitBackAnchor->SetActive(true);
    }
    for (Object* piece : m_pieces) {
        if (piece)
            piece->SetActive(true);
    }
}

Engine::Vec3 Explosion::Position() const
{
    // The offset is measured from the top-left cell, so the result is the centre of the cage only
    // when the root is asked.
    return Owner().Position() + Offset();
}

// The counter stops at 1, so a part starting at 3 gives up two bars, at 3 to 2 and at 2 to 1. Hits
// are refused while a blast is being applied, once the root is locked, or when no root was found.
// The return value is true even then; isUpdated alone tells whether the hit counted.
bool Explosion::Burst(Slot* /*pivot*/, bool& isUpdated)
{
    if (!s_isBursting && !m_isRegistered && m_intParam > 1 && m_root && !m_root->m_isRegistered) {
        // The counter has to drop before the root is called, because OnPieceBurst works out the
        // bar from the lowered value.
        --m_intParam;
        isUpdated = true;
        m_root->OnPieceBurst(*this);
    } else {
        isUpdated = false;
    }
    return true;
}

bool Explosion::IsPieceShown(int index) const
{
    // An index outside 0 to 7 gives false, and so does asking a part other than the root, whose
    // array holds only nulls.
    const Object* piece = index >= 0 && index < PIECES ? m_pieces[static_cast<size_t>(index)] : nullptr;
    return piece && piece->ActiveSelf();
}

void Explosion::OnPieceBurst(Explosion& property)
{
    if (m_isRegistered)
        return;
    // A lowered counter of 2 or 1 selects the upper or lower bar of the part's pair. For the part
    // with id 3 that is 2 + 6 - 1 = 7 and then 1 + 6 - 1 = 6; for id 0 it is 1 and then 0.
    const int index = property.m_intParam + 2 * property.m_pieceId - 1;
    Object* piece = index >= 0 && index < PIECES ? m_pieces[static_cast<size_t>(index)] : nullptr;
    if (piece && piece->ActiveSelf()) {
        piece->SetActive(false);
        // The bars of each part sit over its own cell.
        PropertyFx::Play(PropertyFx::Kind::Sparkle, property.Owner().Position() + Engine::Vec3(0, 0, -1), IRON);
    }
    PlaySfx(&ContentsSetting::m_sfxPropertyExplosionHit);
    // The cage punches about its own centre.
    if (m_art) {
        Object& art = *m_art;
        // The callback holds a handle instead of the reference, since the cage may be gone by the
        // time the punch ends.
        const Engine::Handle<Object> self(art);
        Engine::Tweens::Kill(art, true);
        Engine::Tween(art).PunchScale(Engine::Vec3(0.1f), 0.3f, 10, 1).OnComplete([self] {
            if (Object* live = self.Get())
                live->SetLocalScale(1);
        });
    }
    // Each counted hit is reported once, so a whole cage adds up to eight reports. If the bar was
    // not found, the part's own object is passed.
    if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
        missions->Check(piece ? piece : &property.Owner(), m_missionType);
    ++m_pieceBrusts;
    if (m_pieceBrusts > PIECES - 1) {
        // The lock is set before the cage is reserved, so a later hit on any of its parts can
        // neither lower a counter nor reserve it again.
        m_isRegistered = true;
        Reserve(*this);
    }
}

// Collects the border of a square around the block, going one cell further to the right and down
// because the block is two cells wide. With the root at column 3, row 3 and range 1, it runs over
// columns and rows 2 to 5, whose border has 12 cells. Cells that are absent or already targeted
// are left out, so a ring may be shorter or empty.
std::vector<Slot*> Explosion::GetTargets(int range) const
{
    std::vector<Slot*> targets;
    const Playboard* board = Playboard::Instance();
    // Any part may be asked: the ring is measured from the root's cell when the root is known.
    const Slot* cell = m_root ? m_root->m_slot : m_slot;
    if (!board || !cell)
        return targets;
    const int left = cell->Col() - range;
    const int right = cell->Col() + range + 1;
    const int top = cell->Row() - range;
    const int bottom = cell->Row() + range + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (y != top && y != bottom && x != left && x != right)
                continue;
            Slot* target = board->GetSlot(x, y);
            if (target && !target->IsTargeted())
                targets.push_back(target);
        }
    }
    return targets;
}

std::vector<std::vector<Slot*>> Explosion::GetTargetsInRange() const
{
    std::vector<std::vector<Slot*>> rings;
    // Index 0 holds the ring at range 1. Empty rings stay in the list, so a position still tells
    // the distance.
    for (int range = 1; range <= EFFECTIVE_RANGE; ++range)
        rings.push_back(GetTargets(range));
    return rings;
}

void Explosion::Reserve(Explosion& root)
{
    if (std::ranges::find(s_reserved, &root) == s_reserved.end())
        s_reserved.emplace_back(root);
}

bool Explosion::ActivateReserved()
{
    std::vector<Engine::Handle<Explosion>> reserved;
    // Swapping empties the shared list before the loop, so a cage reserved while the blasts start
    // waits for the next call and does not disturb this iteration.
    reserved.swap(s_reserved);
    bool any = false;
    for (const Engine::Handle<Explosion>& entry : reserved) {
        // A cage destroyed since it was reserved yields null and is skipped; if no cage is left
        // alive, the result is false.
        if (Explosion* root = entry.Get()) {
            root->Activate();
            any = true;
        }
    }
    return any;
}

void Explosion::ResetExplosions()
{
    // Only the two lists are forgotten. A routine that is already running goes on, and
    // s_isBursting keeps its value.
    s_reserved.clear();
    s_activated.clear();
}

bool Explosion::HasExplosionProperty(const Slot& slot)
{
    return slot.IsExistProperties(
        {PropertyType::Explosion1, PropertyType::Explosion2, PropertyType::Explosion3, PropertyType::Explosion4});
}

void Explosion::Activate()
{
    // Entered before the routine starts, so HasActivated is already true through the 0.7 seconds
    // of waiting that precede the blast.
    s_activated.emplace_back(*this);
    StartRoutine(BlastRoutine());
}

// The pet's back sinks, the pet hops out, and the cage bursts the rings around it. The cage's own shrink and its
// broken pieces show at the moment of the blast, since the parts go back to their pool with it.
Engine::Routine Explosion::BlastRoutine()
{
    if (m_rabbitBackAnchor)
        Engine::Tween(*m_rabbitBackAnchor).Scale(0, 0.3f).Ease(Engine::Ease::InBack);
    co_await Seconds(0.3f);

    PlaySfx(&ContentsSetting::m_sfxPropertyExplosionReady);
    if (m_rabbitAnchor)
        ExplosionPet::Spawn(*m_rabbitAnchor);
    co_await Seconds(0.4f);

    Playboard* board = Playboard::Instance();
    Slot* cell = m_slot;
    // Gathered after the waits, so the rings reflect which cells are targeted at the moment of the
    // blast and not at activation.
    const std::vector<std::vector<Slot*>> rings = GetTargetsInRange();
    // Taken off before the board is called, so HasActivated no longer counts this cage during the
    // calls below. Dead handles are dropped as well, as they would otherwise keep it true.
    std::erase_if(s_activated, [this](const Engine::Handle<Explosion>& entry) { return !entry || entry == this; });
    PlaySfx(&ContentsSetting::m_sfxPropertyExplosionActivate);
    PropertyFx::Play(PropertyFx::Kind::Ring, Position(), GLOW, 2);
    PropertyFx::Play(PropertyFx::Kind::Sparkle, Position(), IRON, 2);
    if (board && cell) {
        board->ActivateExplosionProperty(cell, rings);
        board->BlinkExplosionTargets(cell, rings);
    }
    // The last step: destroying the root returns it to its pool, which ends this routine.
    if (cell) {
        for (Slot* part : {cell->Right(), cell->Bottom(), cell->BottomRight()}) {
            if (!part)
                continue;
            for (PropertyType kind : {PropertyType::Explosion2, PropertyType::Explosion3, PropertyType::Explosion4}) {
                if (Property* property = part->GetProperty(kind))
                    part->DestroyProperty(property);
            }
        }
        cell->DestroyProperty(this);
    }
}

ExplosionPet* ExplosionPet::Spawn(const Object& anchor)
{
    // A pooled pet may still have the faded colour and enlarged scale of its last flight, so Init
    // has to run on each spawn.
    auto* pet = ZorvFrame::ObjectPoolManager::InstantiateWithPool<ExplosionPet>(PetTemplate(), anchor.Position());
    if (pet)
        pet->Init(anchor);
    return pet;
}

void ExplosionPet::Init(const Object& anchor)
{
    Object& object = Owner();
    Engine::Tweens::Kill(object);
    const Engine::Vec3 at = anchor.Position();
    object.SetPosition(Engine::Vec3(at.x, at.y, at.z - 2));
    object.SetLocalScale(1);
    if (auto* renderer = object.GetComponent<Engine::SpriteRenderer>())
        renderer->SetColor(Engine::Color::WHITE);
    // A hop up and away, a little smaller each bounce, then a fade.
    Engine::Handle<ExplosionPet> self(*this);
    Engine::Tween(object).Jump(Engine::Vec3(at.x + 1.2f, at.y + 2.5f, at.z - 2), 1.2f, 2, 0.9f);
    Engine::Tween(object).Scale(1.3f, 0.9f).Ease(Engine::Ease::OutBack);
    if (auto* renderer = object.GetComponent<Engine::SpriteRenderer>())
        Engine::Tween(*renderer).Fade(0, 0.3f).Delay(0.7f).OnComplete([self] {
            if (ExplosionPet* pet = self.Get())
                pet->OnEscapeCompleted();
        });
}

void ExplosionPet::OnEscapeCompleted()
{
    Engine::Handle<ExplosionPet> self(*this);
    Engine::Tween(Owner()).Sequence().AppendInterval(0.1f).AppendCallback([self] {
        if (ExplosionPet* pet = self.Get())
            pet->Destroy();
    });
}

void ExplosionPet::Destroy()
{
    ZorvFrame::ObjectPoolManager::DestroyWithPool(&Owner());
}

} // namespace ZorvKel3::Slots
