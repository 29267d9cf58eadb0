/*
 * Plays two floor-cell phases that alter the piece standing on them. ColorChanger::DoChange starts
 * a recolouring routine on every changer with a suitable piece, while JumperBase::DoSpawn passes a
 * row of limits and then lets one base at most make a jumper. Each phase keeps a static count of
 * work in progress, which is raised before an animation starts and lowered by its callback, and
 * IsChanging and IsSpawning read it. Both finish by marking the cell for a match check, because
 * its piece may now complete a match.
 */
#include "pieces/slots/ColorChanger.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/BoardProperties.h"
#include "pieces/slots/PropertyFx.h"

namespace ZorvKel3::Slots {

using Elements::Element;
using Engine::Object;
using T = ZorvKel3::Type;

namespace {

constexpr int CHANGER_DEPTH = 460;
constexpr int BASE_DEPTH = 470;

// Indexes by the colour's raw value. Missing settings or a value beyond the table give white.
Engine::Color TintOf(ElementColor color)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    const auto index = static_cast<size_t>(color);
    if (contents && index < contents->m_elementColors.size())
        return contents->m_elementColors[index];
    return Engine::Color::WHITE;
}

} // namespace

void ColorChanger::Build(Object& root)
{
    PropertyFx::AddArt(root, "Art", "cells/color_changer", CHANGER_DEPTH);
    root.AddComponent<ColorChanger>();
}

void ColorChanger::OnCreate()
{
    Property::OnCreate();
    Object* art = Owner().Find("Art");
    m_artRenderer = art ? art->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void ColorChanger::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                              bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    // Follows the base call so that the depth and the absence of a mission are what remain.
    m_depth = CHANGER_DEPTH;
    m_missionType = MissionType::None;
    Owner().SetLocalScale(1);
    if (m_artRenderer)
        m_artRenderer->Owner().SetLocalRotation(0);
}

// Empty cells, colourless pieces and Changeable pieces are passed over. With three changers, one
// of them empty and one under a Changeable, the count rises to 1 and the phase ends with that
// single routine.
void ColorChanger::DoChange(Playboard& /*board*/)
{
    s_effectedCount = 0;
    bool any = false;
    for (ColorChanger* changer : PropertiesOnBoard<ColorChanger>(PropertyType::ColorChanger)) {
        const Element* piece = changer->m_slot ? changer->m_slot->GetElement() : nullptr;
        if (!piece || piece->Color() == ElementColor::None || piece->GetType() == T::Changeable)
            continue;
        // Raised before the routine starts, so its callback has a count to lower.
        ++s_effectedCount;
        any = true;
        changer->DoChange(SpawnManager::GetRandomColor(piece->Color()), [] {
            // ResetChanging can zero the count while routines are still running. The check keeps
            // their late callbacks from taking it below zero.
            if (s_effectedCount > 0)
                --s_effectedCount;
        });
    }
    // One sound serves the whole phase, and none plays when no piece was changed.
    if (any)
        PlaySfx(&ContentsSetting::m_sfxElementChangerAction);
}

void ColorChanger::DoChange(ElementColor color, std::function<void()> callback)
{
    StartRoutine(ChangeRoutine(color, std::move(callback)));
}

// The piece spins away to nothing, takes its new colour out of sight, and spins back the other way.
Engine::Routine ColorChanger::ChangeRoutine(ElementColor color, std::function<void()> callback)
{
    Element* piece = m_slot->GetElement();
    // The piece can vanish or move during the waits below, so it is looked up again through this
    // handle after each of them.
    const Engine::Handle<Element> target(piece);
    const Engine::Vec3 at = Owner().Position();
    PropertyFx::Play(PropertyFx::Kind::Ring, Engine::Vec3(at.x, at.y, at.z - 10), TintOf(color));
    // One turn of 1 s spans both halves of the change.
    if (m_artRenderer)
        Engine::Tween(m_artRenderer->Owner()).LocalRotate(-360, 1).Ease(Engine::Ease::InOutQuad);
    if (piece) {
        Object& object = piece->Owner();
        object.SetLocalRotation(0);
        Engine::Tween(object).LocalRotate(360, 0.5f);
        Engine::Tween(object).Scale(0, 0.5f).Ease(Engine::Ease::InBack);
    }
    co_await Engine::Seconds(0.5f);

    // The new colour goes on while the piece is at scale 0, which hides the switch. A piece that
    // has left this cell in the meantime keeps its old colour.
    if (Element* live = target.Get(); live && live->GetSlot() == m_slot) {
        live->SetColor(color);
        Object& object = live->Owner();
        object.SetLocalRotation(0);
        Engine::Tween(object).LocalRotate(-360, 0.5f);
        Engine::Tween(object).Scale(1, 0.5f).Ease(Engine::Ease::OutBack);
    }
    co_await Engine::Seconds(0.5f);

    // Here the cell is deliberately not compared. A piece that moved away after the first half is
    // still shrunken, and this gives it back its full size and upright angle.
    if (Element* live = target.Get()) {
        Engine::Tweens::Kill(live->Owner());
        live->Owner().SetLocalScale(1);
        live->Owner().SetLocalRotation(0);
    }
    if (m_artRenderer)
        m_artRenderer->Owner().SetLocalRotation(0);
    // The check is requested before the callback lowers the count, so the cell is already marked
    // when the phase is seen to end.
    m_slot->SetIsMatchingCheck(true);
    if (callback)
        callback();
}

void JumperBase::Build(Object& root)
{
    PropertyFx::AddArt(root, "Art", "cells/jumper_base", BASE_DEPTH);
    root.AddComponent<JumperBase>();
}

void JumperBase::OnCreate()
{
    Property::OnCreate();
    Object* art = Owner().Find("Art");
    m_artRenderer = art ? art->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void JumperBase::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                            bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = BASE_DEPTH;
    m_missionType = MissionType::None;
    Owner().SetLocalScale(1);
    if (m_artRenderer)
        m_artRenderer->Owner().SetLocalScale(1);
}

// Besides the special kinds, an empty cell and a piece that is bursting or moving are refused, so
// that a change never cuts into an animation on the cell.
bool JumperBase::IsCandidate(const Slot& slot)
{
    const Element* piece = slot.GetElement();
    if (!piece)
        return false;
    switch (piece->GetType()) {
    case T::Jumper:
    case T::HorLineBomb:
    case T::VerLineBomb:
    case T::Bomb:
    case T::Rainbow:
        return false;
    default:
        return !slot.IsElementBrusting() && !piece->IsMoving();
    }
}

bool JumperBase::DoSpawn(Playboard& board)
{
    // Zeroed first, so that each early return below leaves IsSpawning false.
    s_spawnCount = 0;
    const std::vector<JumperBase*> bases = PropertiesOnBoard<JumperBase>(PropertyType::JumperBase);
    if (bases.empty())
        return false;
    // This stops the bases only when the level has a jumper mission and nothing of it remains. A
    // level without such a mission goes on to the other limits.
    if (const MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr) {
        for (int index = 0; index < missions->Count(); ++index) {
            if (missions->Item(index).Type() == MissionType::Jumper)
                if (missions->GetRamainedCount(MissionType::Jumper) <= 0)
                    return false;
        }
    }
    // Without a jumper to make, nothing on the bases changes.
    if (!PieceTemplates::Element(T::Jumper))
        return false;
    // The spawn rule for jumpers limits the bases too, though what they make does not count toward it. A level
    // that names no rule puts no limit on them.
    if (const std::optional<SpawnInfo> info = board.LevelData().GetSpawnInfo(SpawnType::Jumper)) {
        const SpawnManager::SpawnFilter& record = SpawnManager::GetSpawnFilter(SpawnType::Jumper);
        // A maximum of 0 means no cap. With a maximum of 5, the fifth spawned jumper closes the
        // bases.
        if (info->Max() > 0 && record.m_spawnedAmount >= info->Max())
            return false;
        // The recorded interval must have reached the rule's: with a rule of 3, a record of 2 is
        // still too early.
        if (record.m_interval < info->Interval())
            return false;
        int onBoard = 0;
        for (const Slot* slot : board.SlotList()) {
            const Element* piece = slot->GetElement();
            onBoard += piece && piece->GetType() == T::Jumper ? 1 : 0;
        }
        // With a value of 2 to maintain, two jumpers on the board are enough to stop. A value of 0
        // stops the bases even on a board without jumpers.
        if (onBoard >= info->Maintain())
            return false;
    }
    std::vector<JumperBase*> candidates;
    for (JumperBase* base : bases) {
        if (base->m_slot && IsCandidate(*base->m_slot))
            candidates.push_back(base);
    }
    if (candidates.empty())
        return false;
    // The draw is used as an index, so it relies on the range leaving out its upper bound. The
    // list is not empty at this point.
    JumperBase* chosen =
        candidates[static_cast<size_t>(Engine::Random::Game().Range(0, static_cast<int>(candidates.size())))];
    chosen->Spawn(board);
    return true;
}

void JumperBase::Spawn(Playboard& /*board*/)
{
    // Marks the phase as busy before the change. If the change yields no jumper, the count is put
    // back to zero below, since no tween would be there to lower it.
    s_spawnCount = 1;
    PlaySfx(&ContentsSetting::m_sfxElementJumperSpawn);
    if (m_artRenderer) {
        Object& art = m_artRenderer->Owner();
        const Engine::Handle<Object> self(art);
        Engine::Tweens::Kill(art, true);
        Engine::Tween(art).PunchScale(Engine::Vec3(0.1f), 0.3f, 10, 1).OnComplete([self] {
            if (Object* live = self.Get())
                live->SetLocalScale(1);
        });
    }
    PropertyFx::Play(PropertyFx::Kind::Stars, Owner().Position(), {0.6f, 1, 0.5f, 1});
    Element* jumper = m_slot->ChangeElement(T::Jumper, SpawnManager::GetRandomColor(), false);
    if (!jumper) {
        s_spawnCount = 0;
        return;
    }
    Object& object = jumper->Owner();
    // The jumper grows out of the base in place of the change's own turn.
    Engine::Tweens::Kill(object, true);
    // Must come after the kill, or the tween that the change started could overwrite the zero
    // scale.
    object.SetLocalScale(0);
    const Engine::Handle<Slot> cell(*m_slot);
    // The release hangs on the tween's kill and not on its completion, so a growth that is cut
    // short also frees the phase. The cell is held by handle in case it goes first, while the
    // static count can be lowered without it.
    Engine::Tween(object).Scale(1, 0.5f).Ease(Engine::Ease::OutBack).OnKill([cell] {
        if (Slot* slot = cell.Get())
            slot->SetIsMatchingCheck(true);
        // Guards against a count that ResetSpawning has already cleared.
        if (s_spawnCount > 0)
            --s_spawnCount;
    });
}

} // namespace ZorvKel3::Slots
