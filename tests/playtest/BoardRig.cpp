/*
 * Runs a real playboard without a window: it builds the scene by code, advances it in fixed frames
 * and plays the user by pushing pointer events. Start has to succeed before moves are made, and
 * PlayUntilWaiting is called between moves so that each meets a board ready for input. Clock,
 * input and camera are global to the engine.
 */
#include "BoardRig.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "pieces/slots/Slot.h"

namespace Playtest {

using ZorvKel3::PlayState;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

} // namespace

// Clock and input are reset first, since they may hold state from an earlier rig.
BoardRig::BoardRig()
{
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::Object::Create("Camera").AddComponent<Engine::Camera>().SetOrthographicSize(9.6f);
    Engine::Object& root = Engine::Object::Create("Playboard");
    m_board = &root.AddComponent<ZorvKel3::Playboard>();
    m_missions = &root.AddComponent<ZorvKel3::MissionManager>();
    Engine::Object& anchor = Engine::Object::Create("Field", &root);
    m_board->SetFieldAnchor(anchor);
    std::vector<ZorvKel3::Slots::Slot*> slots;
    for (int index = 0; index < ZorvKel3::LevelData::CELLS; ++index)
        slots.push_back(
            &Engine::Object::Create("Slot" + std::to_string(index), &anchor).AddComponent<ZorvKel3::Slots::Slot>());
    m_board->SetSlots(slots);
    m_board->SetScreens(&m_screens);
    m_world.Frame(FRAME);
}

BoardRig::~BoardRig()
{
    Engine::Input::Reset();
    m_world.Clear();
}

bool BoardRig::Start(const ZorvKel3::LevelData& level, int number, ZorvKel3::LevelData::Mode mode)
{
    // The start is a routine that advances only with frames, so they are played here until it
    // ends. The states are then set in order, Prepare before Briefing.
    const Engine::RoutineRef start = m_board->StartRoutine(m_board->StartImpl(level, number, mode));
    while (start.IsRunning())
        Frame();
    if (m_board->IsStartFailed())
        return false;
    m_board->SetState(PlayState::Prepare);
    m_board->SetState(PlayState::Briefing);
    return true;
}

void BoardRig::Frame()
{
    m_world.Frame(FRAME);
}

bool BoardRig::IsWaiting() const
{
    // An item on its way to a cell, or a booster special flying in, keeps the player waiting too; a picked-up
    // slimer waits for the finger that says where it lands.
    return (m_board->CurPlayState() == PlayState::Switching && !m_board->IsSwitching() && m_board->IsSwitchable() &&
            !m_board->IsItemActivated()) ||
           (m_board->CurPlayState() == PlayState::Slimer && !m_board->IsThrowingSlimer());
}

bool BoardRig::HasEnded() const
{
    return m_board->CurPlayState() == PlayState::LevelClear || m_board->CurPlayState() == PlayState::LevelFailed;
}

double BoardRig::GameSeconds() const
{
    return Engine::Time::Now();
}

bool BoardRig::PlayUntilWaiting(double seconds)
{
    const double end = Engine::Time::Now() + seconds;
    // One frame is played before the first check, because a board that has just been touched may
    // still look as if it were waiting.
    Frame();
    while (!IsWaiting() && !HasEnded()) {
        if (Engine::Time::Now() > end)
            return false;
        Frame();
    }
    return true;
}

// A position off the board sends nothing. Each event gets its own frame, so press, drag and
// release are seen one after another.
void BoardRig::Touch(int kind, int x, int y)
{
    const ZorvKel3::Slots::Slot* cell = m_board->GetSlot(x, y);
    if (!cell)
        return;
    const Engine::Vec2 at = Engine::Camera::Main()->WorldToScreenPoint(cell->Position());
    Engine::Input::Push({static_cast<Engine::PointerEvent::Kind>(kind), at, 0});
    Frame();
}

void BoardRig::Swap(int x1, int y1, int x2, int y2)
{
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Down), x1, y1);
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Move), x2, y2);
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Up), x2, y2);
}

void BoardRig::Tap(int x, int y)
{
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Down), x, y);
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Up), x, y);
}

void BoardRig::UseItem(ZorvKel3::ItemType item, int x, int y)
{
    m_board->SetItemMode(item, nullptr, nullptr);
    Frame();
    Tap(x, y);
    // If the tap did not set the item off, item mode is left again, or the next step would still
    // be aiming it.
    if (!m_board->IsItemActivated())
        m_board->ResetItemMode();
}

} // namespace Playtest
