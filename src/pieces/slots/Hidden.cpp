/*
 * Finds pictures whose footprint has no cover left and plays their reveal. DoFind scans the board
 * and calls Expose, which raises a shared count of running reveals and starts ExposeRoutine. That
 * routine lifts the picture, reports it to the mission, lowers the count and destroys the
 * property. A reveal that is cut short gives its count back in OnDisabled, so IsFinding does not
 * stay true because of it.
 */
#include "pieces/slots/Hidden.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/BoardProperties.h"
#include "pieces/slots/PropertyFx.h"
#include "pieces/slots/Slot.h"

#include <array>

namespace ZorvKel3::Slots {

using Engine::Object;

namespace {

constexpr int DEPTH = 480;
const Engine::Color SHINE{1, 0.9f, 0.45f, 1};

// DoFind looks for these kinds alone, so a new size has to be added here as well as in SizeOf.
constexpr std::array HIDDEN_KINDS{PropertyType::Hidden1x2, PropertyType::Hidden2x3, PropertyType::Hidden2x1,
                                  PropertyType::Hidden3x2};

// The name is put together from the footprint, so Hidden2x3 asks for "objects/hidden_2x3".
std::string ArtOf(PropertyType type)
{
    const Point size = Hidden::SizeOf(type);
    return "objects/hidden_" + std::to_string(size.x) + "x" + std::to_string(size.y);
}

} // namespace

Point Hidden::SizeOf(PropertyType type)
{
    switch (type) {
    case PropertyType::Hidden1x2:
        return {1, 2};
    case PropertyType::Hidden2x3:
        return {2, 3};
    case PropertyType::Hidden2x1:
        return {2, 1};
    case PropertyType::Hidden3x2:
        return {3, 2};
    default:
        return {1, 1};
    }
}

void Hidden::Build(Object& root, PropertyType type)
{
    // The picture lies over the middle of its footprint.
    const Point size = SizeOf(type);
    Object& anchor = Object::Create("Anchor", &root);
    // Half a step of 0.75 for each cell beyond the first reaches the middle: a 3 x 2 picture sits
    // at 1.5, -0.75 from its top-left cell.
    anchor.SetLocalPosition(
        Engine::Vec3(static_cast<float>(size.x - 1) * 0.75f, -static_cast<float>(size.y - 1) * 0.75f, 0));
    PropertyFx::AddArt(anchor, "Art", ArtOf(type), DEPTH);
    root.AddComponent<Hidden>();
}

void Hidden::OnCreate()
{
    Property::OnCreate();
    m_aniAnchor = Owner().Find("Anchor");
    Object* art = m_aniAnchor ? m_aniAnchor->Find("Art") : nullptr;
    m_artRenderer = art ? art->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void Hidden::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam, bool isInitiallySet)
{
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::Find;
    m_isExposing = false;
    Engine::Random& random = Engine::Random::Game();
    if (m_artRenderer) {
        // Each object lies a different way round.
        m_artRenderer->SetFlipX(random.Range(0, 2) == 1);
        m_artRenderer->SetFlipY(random.Range(0, 2) == 1);
        m_artRenderer->SetColor(Engine::Color::WHITE);
    }
    if (m_aniAnchor) {
        Engine::Tweens::Kill(*m_aniAnchor);
        m_aniAnchor->SetLocalScale(1);
        const Engine::Vec3 at = m_aniAnchor->LocalPosition();
        // Only z is reset, since a reveal moves the anchor forward to -100; x and y still hold the
        // centring offset from Build.
        m_aniAnchor->SetLocalPosition(Engine::Vec3(at.x, at.y, 0));
    }
}

void Hidden::OnDisabled()
{
    Property::OnDisabled();
    // A reveal cut short by the level's end stops counting.
    if (m_isExposing) {
        m_isExposing = false;
        // The test for zero matters because ResetFinding may clear the count while a reveal is
        // still marked as running.
        if (s_findingCount > 0)
            --s_findingCount;
    }
}

bool Hidden::IsDiscovered(const Playboard& board) const
{
    if (!m_slot)
        return false;
    const Point size = Size();
    for (int row = m_slot->Row(); row < m_slot->Row() + size.y; ++row) {
        for (int col = m_slot->Col(); col < m_slot->Col() + size.x; ++col) {
            const Slot* cell = board.GetSlot(col, row);
            // A position without a cell does not hide anything, so a footprint reaching past the
            // board is judged by the cells it does have.
            if (cell && cell->IsExistProperty(PropertyType::HiddenCover))
                return false;
        }
    }
    return true;
}

void Hidden::DoFind(Playboard& board)
{
    // Collected first and exposed afterwards, so no reveal starts while the slots are still being
    // walked.
    std::vector<Hidden*> found;
    for (const Slot* slot : board.SlotList()) {
        for (PropertyType kind : HIDDEN_KINDS) {
            auto* hidden = dynamic_cast<Hidden*>(slot->GetProperty(kind));
            // The property must name this slot as its own, so one that can be reached from several
            // cells is collected once.
            if (hidden && hidden->GetSlot() == slot && !hidden->m_isExposing && hidden->IsDiscovered(board))
                found.push_back(hidden);
        }
    }
    for (Hidden* hidden : found)
        hidden->Expose();
}

void Hidden::Expose()
{
    if (m_isExposing)
        return;
    m_isExposing = true;
    ++s_findingCount;
    StartRoutine(ExposeRoutine());
}

// The picture rises out of the board, shines, and flies off to its mission.
Engine::Routine Hidden::ExposeRoutine()
{
    if (m_aniAnchor) {
        const Engine::Vec3 at = m_aniAnchor->LocalPosition();
        Engine::Tween(*m_aniAnchor)
            .LocalMove(Engine::Vec3(at.x, at.y, -100), RISE_DURATION)
            .Ease(Engine::Ease::OutBack);
        Engine::Tween(*m_aniAnchor).Scale(1.2f, RISE_DURATION).Ease(Engine::Ease::OutBack);
    }
    if (m_artRenderer) {
        // Out from under the covers and in front of the pieces.
        m_artRenderer->SetSortingLayer(PieceTemplates::COVER_LAYER);
        m_artRenderer->SetOrderInLayer(90);
    }
    PlaySfx(&ContentsSetting::m_sfxUIRewardItemSpawn);
    co_await Engine::Seconds(RISE_DURATION);

    // Read after the rise, so the effects appear where the picture has ended up.
    const Engine::Vec3 centre = m_aniAnchor ? m_aniAnchor->Position() : Owner().Position();
    PropertyFx::Play(PropertyFx::Kind::Stars, centre, SHINE, 1.5f);
    PropertyFx::Play(PropertyFx::Kind::Ring, centre, SHINE, 1.5f);
    if (m_aniAnchor)
        Engine::Tween(*m_aniAnchor).PunchRotation(12, SHINE_DURATION, 6, 1);
    co_await Engine::Seconds(SHINE_DURATION);

    // The mission is told while the count is still raised, so IsFinding does not turn false before
    // the object has counted.
    if (MissionManager* missions = MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr)
        missions->Check(m_aniAnchor ? m_aniAnchor : &Owner(), m_missionType);
    // Cleared before the property is destroyed; otherwise OnDisabled would take this reveal off
    // the count a second time.
    m_isExposing = false;
    if (s_findingCount > 0)
        --s_findingCount;
    if (m_artRenderer) {
        // Initialize does not touch the layer or the order, so they are put back here before the
        // object is used again.
        m_artRenderer->SetSortingLayer(PieceTemplates::FLOOR_LAYER);
        m_artRenderer->SetOrderInLayer(MAX_DEPTH - DEPTH);
    }
    if (Slot* slot = m_slot)
        slot->DestroyProperty(this);
}

} // namespace ZorvKel3::Slots
