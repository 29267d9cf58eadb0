#pragma once

// A board with its 81 cells and mission manager in a test world, on the virtual clock, with recording screens. It
// keeps the sequence of turn states that the board passed through, a frame at a time.

#include "board/BoardScreens.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "content/ContentsSetting.h"
#include "engine/core/Enum.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Property.h"
#include "pieces/slots/Slot.h"
#include "pieces/slots/SlotManager.h"
#include "support/content/ContentTestbed.h"
#include "support/engine/TestWorld.h"

#include <string>
#include <string_view>
#include <vector>

namespace ZorvKel3::Testing {

inline LevelData TurnLevel(int moves, std::vector<Mission> missions);
inline LevelData RefillLevel();

class TurnTestbed {
public:
    // A level played on a small board that has a move and no match.
    explicit TurnTestbed(LevelData level, LevelData::Mode mode = LevelData::Mode::Normal)
        : TurnTestbed("RRGR / GBYB", std::move(level), mode)
    {
    }

    // A board drawn as rows of cells, " / " between rows, from the top-left cell: a colour letter (R Y G B P O) is
    // a normal piece on the floor, its lower case the same under a layer of ice, '.' an empty floor, '#' a block,
    // '_' a gap, '%' a red cracker and '$' a piece in a locked cell. Cells outside the picture are not part of the
    // field. No new pieces enter unless the level lets them. With `loadContents` the game's content settings and level
    // lists are loaded as well.
    explicit TurnTestbed(std::string_view picture, LevelData level = TurnLevel(20, {{MissionType::Red, 99}}),
                         LevelData::Mode mode = LevelData::Mode::Normal, bool loadContents = false)
        : m_content(loadContents)
    {
        Engine::Object::Create("Camera").AddComponent<Engine::Camera>().SetOrthographicSize(9.6f);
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
        Slots::SlotManager::Reset();
        SpawnManager::Init(level);
        m_missions->Initialize(level, mode);
        Draw(picture);
    }
    ~TurnTestbed() { Engine::Input::Reset(); }
    TurnTestbed(const TurnTestbed&) = delete;
    TurnTestbed& operator=(const TurnTestbed&) = delete;

    void Draw(std::string_view picture)
    {
        for (Slots::Slot* slot : m_board->SlotList())
            AddProperty(*slot, PropertyType::None, 0);
        int x = 0;
        int y = 0;
        for (size_t index = 0; index < picture.size(); ++index) {
            const char mark = picture[index];
            if (mark == ' ')
                continue;
            if (mark == '/') {
                x = 0;
                ++y;
                continue;
            }
            Slots::Slot& slot = *m_board->GetSlot(x++, y);
            if (mark == '_')
                continue;
            slot.DestroyProperty(slot.GetProperty(PropertyType::None));
            if (mark == '#') {
                AddProperty(slot, PropertyType::Block, 0);
                continue;
            }
            if (mark == '%') {
                AddProperty(slot, PropertyType::Cracker, static_cast<int>(ElementColor::Red));
                continue;
            }
            AddProperty(slot, PropertyType::Default, 0);
            const ElementColor color = ColorOf(mark);
            if (color != ElementColor::None)
                AddPiece(slot, color);
            if (mark >= 'a' && mark <= 'z')
                AddProperty(slot, PropertyType::Ice, 1);
            if (mark == '$') {
                AddPiece(slot, ElementColor::Red);
                AddProperty(slot, PropertyType::Locked, 1);
            }
        }
        m_board->PrepareDefaultMovableSlots();
        m_world.Frame();
    }

    Slots::Slot& Cell(int x, int y) { return *m_board->GetSlot(x, y); }

    // A finger pressed on one cell and dragged onto another, then lifted, a frame for each.
    void Swap(int x1, int y1, int x2, int y2)
    {
        Touch(Engine::PointerEvent::Kind::Down, x1, y1);
        Touch(Engine::PointerEvent::Kind::Move, x2, y2);
        Touch(Engine::PointerEvent::Kind::Up, x2, y2);
    }
    void Touch(Engine::PointerEvent::Kind kind, int x, int y)
    {
        const Engine::Vec2 at = Engine::Camera::Main()->WorldToScreenPoint(Cell(x, y).Position());
        Engine::Input::Push({kind, at, 0});
        Frame();
    }
    // Runs gravity until nothing moves, as the board's dropping states do.
    void Settle(float seconds = 5)
    {
        const double end = Engine::Time::Now() + seconds;
        while (m_board->DoDropElements() && Engine::Time::Now() < end)
            Frame();
        Play(0.5f);
    }
    // Plays until the board waits for the player again, or the level has ended.
    bool PlayTurn(float seconds = 30)
    {
        const double end = Engine::Time::Now() + seconds;
        Frame();
        while (Engine::Time::Now() < end) {
            const PlayState state = m_board->CurPlayState();
            if ((state == PlayState::Switching && !m_board->IsSwitching()) || state == PlayState::LevelClear ||
                state == PlayState::LevelFailed)
                return true;
            Frame();
        }
        return false;
    }

    Elements::Element& AddPiece(Slots::Slot& slot, ElementColor color, ZorvKel3::Type type = ZorvKel3::Type::Normal)
    {
        return *slot.SpawnElement(type, color, false);
    }
    Slots::Property& AddProperty(Slots::Slot& slot, PropertyType type, int layers)
    {
        return *slot.InstantiateProperty(type, layers, {}, true);
    }
    // The board as a picture, as the constructor takes one, over the cells of the first `rows` rows and `columns`
    // columns; a special is drawn as '-' (horizontal line bomb), '|' (vertical) or '*' (bomb).
    std::string Picture(int columns, int rows) const
    {
        std::string picture;
        for (int y = 0; y < rows; ++y) {
            if (y > 0)
                picture += " / ";
            for (int x = 0; x < columns; ++x)
                picture += Mark(*m_board->GetSlot(x, y));
        }
        return picture;
    }
    static char Mark(const Slots::Slot& slot)
    {
        if (slot.IsExistProperty(PropertyType::Block))
            return '#';
        if (slot.IsEmptyProperty())
            return '_';
        if (slot.IsExistProperty(PropertyType::Cracker))
            return '%';
        const Elements::Element* piece = slot.GetElement();
        if (!piece)
            return '.';
        switch (piece->GetType()) {
        case ZorvKel3::Type::HorLineBomb:
            return '-';
        case ZorvKel3::Type::VerLineBomb:
            return '|';
        case ZorvKel3::Type::Bomb:
            return '*';
        default:
            break;
        }
        static constexpr const char* LETTERS = ".RYGBPO";
        const char letter = LETTERS[static_cast<int>(piece->Color()) % 7];
        return slot.IsExistProperty(PropertyType::Ice) ? static_cast<char>(letter - 'A' + 'a') : letter;
    }
    static ElementColor ColorOf(char mark)
    {
        switch (mark >= 'a' && mark <= 'z' ? static_cast<char>(mark - 'a' + 'A') : mark) {
        case 'R':
            return ElementColor::Red;
        case 'Y':
            return ElementColor::Yellow;
        case 'G':
            return ElementColor::Green;
        case 'B':
            return ElementColor::Blue;
        case 'P':
            return ElementColor::Purple;
        case 'O':
            return ElementColor::Orange;
        default:
            return ElementColor::None;
        }
    }

    Playboard& Board() { return *m_board; }
    ContentTestbed& Content() { return m_content; }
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
    Engine::World& World() { return *m_world; }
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
    ContentTestbed m_content;
    Engine::Testing::TestWorld m_world;
    Engine::PointerDispatcher m_pointer{*m_world};
    RecordingBoardScreens m_screens;
    Playboard* m_board = nullptr;
    MissionManager* m_missions = nullptr;
    size_t m_linesRead = 0;
};

// A level in which new pieces of the first three colours enter at the top of every column.
inline LevelData RefillLevel()
{
    LevelData level = TurnLevel(20, {{MissionType::Red, 99}});
    level.SetSpawnData({{0x1ff, 0}});
    level.SetSpawnableColors({1, 1, 1, 0, 0, 0});
    return level;
}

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
