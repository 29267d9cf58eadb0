#pragma once

// A board in a world of its own, as the play scene holds it: the camera, the pointer, the 81 cells under their
// anchor, the mission manager, and screens that close at once and decline every continue. It plays a level file
// frame by frame on the virtual clock and presses cells as a finger would.

#include "board/BoardScreens.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/World.h"

#include <memory>

namespace Playtest {

class BoardRig {
public:
    BoardRig();
    ~BoardRig();
    BoardRig(const BoardRig&) = delete;
    BoardRig& operator=(const BoardRig&) = delete;

    ZorvKel3::Playboard& Board() { return *m_board; }
    ZorvKel3::MissionManager& Missions() { return *m_missions; }
    Engine::World& World() { return m_world; }

    // Builds the level and starts it as the play scene does; false when the start-up found no move.
    bool Start(const ZorvKel3::LevelData& level, int number, ZorvKel3::LevelData::Mode mode);
    void Frame();
    // Plays until the board waits for the player or the level has ended; false when that takes longer than the
    // game seconds given.
    bool PlayUntilWaiting(double seconds);
    bool IsWaiting() const;
    bool HasEnded() const;
    double GameSeconds() const;

    void Swap(int x1, int y1, int x2, int y2);
    void Tap(int x, int y);
    // Takes aim with a booster item, as its button in the play screen does, and presses the cell; a press that
    // finds no piece there puts the item away again.
    void UseItem(ZorvKel3::ItemType item, int x, int y);

private:
    void Touch(int kind, int x, int y);

    Engine::World m_world;
    Engine::PointerDispatcher m_pointer{m_world};
    ZorvKel3::RecordingBoardScreens m_screens;
    ZorvKel3::Playboard* m_board = nullptr;
    ZorvKel3::MissionManager* m_missions = nullptr;
};

} // namespace Playtest
