#pragma once

// The goals of the level being played: its missions with the counts still to reach, the collectibles still owed to
// the board, the moves spent and added, the time bombs that ran out and why a level was lost. Pieces and cell
// properties report every counted burst; each count flies a sprite to the mission's icon in the HUD (or to the
// intruder), the count shown drops when it lands, and the turn asks here, once nothing is flying, whether the level
// is complete or lost.

#include "board/BoardScreens.h"
#include "board/PlayState.h"
#include "content/LevelData.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "framework/core/Singletons.h"

#include <functional>
#include <vector>

namespace Engine {
class Object;
struct Sprite;
} // namespace Engine

namespace ZorvKel3 {

class Playboard;
namespace Elements {
class Element;
}
namespace Slots {
class Slot;
class Intruder;
} // namespace Slots
namespace Elements {
class Element;
}

// One mission of the level in play: `Count()` is still to reach, `DisplayCount` is what the HUD shows.
class MissionInstance : public Mission {
public:
    explicit MissionInstance(const Mission& mission)
        : Mission(mission), m_displayCount(mission.Count()), m_max(mission.Count())
    {
    }
    int DisplayCount() const { return m_displayCount; }
    void SetDisplayCount(int count) { m_displayCount = count; }
    int Max() const { return m_max; }

private:
    int m_displayCount = 0;
    int m_max = 0;
};

class MissionManager : public ZorvFrame::SingletonBehaviour<MissionManager> {
public:
    static constexpr int MAX_MISSION = 4;
    static constexpr int ARCADE_MOVE_COST = 20;

    using OnMissionUpdateCallback = std::function<void(int index, const MissionInstance& mission)>;
    using GetMissionPositionInHudDelegate = std::function<Engine::Vec3(int index, const MissionInstance& mission)>;
    using GetMovesPositionInHudDelegate = std::function<Engine::Vec3()>;

    void OnInitialize() override {}
    void OnFirstFrame() override;

    void Initialize(const ZorvKel3::LevelData& levelData, LevelData::Mode levelMode);

    int Count() const { return static_cast<int>(m_missions.size()); }
    const MissionInstance& Item(int index) const { return m_missions[static_cast<size_t>(index)]; }

    bool IsCompleted() const;
    // Records why when it is so.
    bool IsLimitReached();
    bool IsTimeBombExploded() const { return !m_explodedTimeBombs.empty(); }
    bool IsBusy() const { return m_flying > 0; }
    int Flying() const { return m_flying; }
    ZorvKel3::FailReason FailReason() const { return m_failReason; }
    void SetFailReason(ZorvKel3::FailReason reason) { m_failReason = reason; }
    Slots::Intruder* Intruder() const { return m_intruder; }

    void UPDATE_MOVES();
    // Flies `amount` moves in one by one, then calls back.
    void AddMoves(int amount, std::function<void()> completCallback);
    // Grants an accepted continue: its moves, then the board's continue.
    void ContinueBonus(ContinueType continueType, int amount);

    // Counts one piece or property for its mission; `origin` is where its sprite flies from, and without a
    // sprite the mission's own flies.
    void Check(Engine::Object* origin, MissionType type, const Engine::Sprite* sprite = nullptr);
    void Check(Engine::Object* origin, ZorvKel3::Type elementType, ElementColor elementColor);
    void Check(Engine::Object* origin, ZorvKel3::Type elementType, const Engine::Sprite* sprite);
    static MissionType GetMissionType(ZorvKel3::Type elementType, ElementColor elementColor);
    int GetRamainedCount(MissionType type) const;
    // Raises the first mission of the kind, as a breeding cell spreads.
    void IncCount(MissionType type, int count);
    // The collectible that a refilling cell brings in, or -1.
    int SpawnCollectionElement(Slots::Slot* slot);

    // What the missions still open (or counting from 0) ask for, in mission order, so that butterflies fly to it:
    // the property kinds, the piece kinds, and the colours of the colour missions.
    std::vector<PropertyType> GetPropertyTypes() const;
    std::vector<ZorvKel3::Type> GetElementTypes() const;
    std::vector<ElementColor> GetElementColors() const;
    // The piece kind and the property kind that a mission counts; -1 where it counts none.
    static ZorvKel3::Type GetValidElementType(MissionType mission);
    static PropertyType MISSION2PROPERTYTYPE(MissionType mission);

    // Time bombs whose count ran out since the last continue.
    void RegisterTimeBomb(Elements::Element* timeBomb);
    void DoTimebombExplosion();
    void ResetTimeBombs() { m_explodedTimeBombs.clear(); }

    static ElementColor MISSION2ELEMENTCOLOR(MissionType missionType);
    static int Mission2Element(MissionType missionType);
    static bool IsCollectionMission(MissionType kind);
    bool IsExist(std::initializer_list<MissionType> types) const;

    OnMissionUpdateCallback OnMissionUpdate;
    GetMissionPositionInHudDelegate GetMissionPositionInHud;
    GetMovesPositionInHudDelegate GetMovesPositionInHud;

private:
    Playboard* Board() const;
    void ContinueAction(ContinueType continueType);
    void RaiseUpdate(int index);
    Engine::Routine AddMovesImpl(int amount, std::function<void()> completCallback);
    // One sprite's flight from where a piece went to its counter; `landed` runs on arrival.
    Engine::Routine Flight(const Engine::Sprite* sprite, Engine::Vec3 from, Engine::Vec3 to, float scale,
                           std::function<void()> landed);

    std::vector<MissionInstance> m_missions;
    // One copy of each collect mission of the level's whole list, counting the collectibles still owed.
    std::vector<Mission> m_collections;
    std::vector<int> m_collectionTemp;
    ZorvKel3::LevelData m_levelData;
    LevelData::Mode m_levelMode = LevelData::Mode::Normal;
    std::vector<Engine::Handle<Elements::Element>> m_explodedTimeBombs;
    ZorvKel3::FailReason m_failReason = ZorvKel3::FailReason::None;
    Slots::Intruder* m_intruder = nullptr;
    int m_flying = 0;
    Engine::Handle<Playboard> m_playboard;
    // The sprites in the air, handed back to the pool when a new level begins before they land.
    std::vector<Engine::Handle<Engine::Object>> m_flights;
};

} // namespace ZorvKel3
