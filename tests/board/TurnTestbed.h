#pragma once

// A board with its 81 cells and mission manager in a test world, on the virtual clock, with recording screens. It
// keeps the sequence of turn states that the board passed through, a frame at a time.

#include "board/BoardScreens.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "engine/core/Enum.h"
#include "engine/scene/Object.h"
#include "pieces/slots/Slot.h"
#include "support/content/ContentTestbed.h"
#include "support/engine/TestWorld.h"

#include <string>
#include <vector>

namespace ZorvKel3::Testing {

class TurnTestbed {
public:
    explicit TurnTestbed(LevelData level, LevelData::Mode mode = LevelData::Mode::Normal)
    {
        Engine::Object& root = Engine::Object::Create("Playboard");
        m_board = &root.AddComponent<Playboard>();
        m_missions = &root.AddComponent<MissionManager>();
        std::vector<Slots::Slot*> slots;
        for (int index = 0; index < LevelData::CELLS; ++index) {
            Engine::Object& cell = Engine::Object::Create("Slot" + std::to_string(index), &root);
            slots.push_back(&cell.AddComponent<Slots::Slot>());
        }
        m_board->SetSlots(slots);
        m_board->SetScreens(&m_screens);
        for (int index = 0; index < LevelData::CELLS; ++index)
            slots[static_cast<size_t>(index)]->Initialize(index % 9, index / 9, level);
        m_board->SetLevel(level, 1, mode);
        m_missions->Initialize(level, mode);
        m_world.Frame();
    }

    Playboard& Board() { return *m_board; }
    MissionManager& Missions() { return *m_missions; }
    RecordingBoardScreens& Screens() { return m_screens; }

    // Starts the level as the play scene does.
    void Start()
    {
        Set(PlayState::Prepare);
        Set(PlayState::Briefing);
    }
    void Set(PlayState state) { m_board->SetState(state); }
    void Frame() { m_world.Frame(); }
    // Plays frames until the board is in the state, for at most so many seconds; false when it never got there.
    bool PlayUntil(PlayState state, float seconds = 10)
    {
        const double end = Engine::Time::Now() + seconds;
        while (m_board->CurPlayState() != state && Engine::Time::Now() < end)
            Frame();
        return m_board->CurPlayState() == state;
    }
    void Play(float seconds)
    {
        const double end = Engine::Time::Now() + seconds - 1e-6;
        while (Engine::Time::Now() < end)
            Frame();
    }
    // The states entered since the last call, in order, as the board's log lines tell them.
    std::vector<std::string> Road()
    {
        static const std::string PREFIX = "[PLAYBOARD] SET STATE: ";
        std::vector<std::string> road;
        const std::vector<std::string> messages = m_content.Messages();
        for (size_t index = m_linesRead; index < messages.size(); ++index) {
            if (messages[index].rfind(PREFIX, 0) == 0) {
                const auto state = Engine::ParseEnum<PlayState>(messages[index].substr(PREFIX.size()));
                road.emplace_back(state ? Engine::EnumName(*state) : messages[index]);
            }
        }
        m_linesRead = messages.size();
        return road;
    }

private:
    ContentTestbed m_content{false};
    Engine::Testing::TestWorld m_world;
    RecordingBoardScreens m_screens;
    Playboard* m_board = nullptr;
    MissionManager* m_missions = nullptr;
    size_t m_linesRead = 0;
};

inline LevelData TurnLevel(int moves, std::vector<Mission> missions)
{
    LevelData level;
    level.SetMoves(moves);
    level.SetMissions(std::move(missions));
    level.SetStar1Score(100);
    level.SetStar2Score(200);
    level.SetStar3Score(300);
    return level;
}

} // namespace ZorvKel3::Testing
