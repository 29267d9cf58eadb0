#pragma once

// The goals of the level being played: its missions with the counts still to reach, the moves spent, and why a
// level was lost. Pieces and cell properties report every counted burst; the count shown drops when the flying
// sprite lands, and the turn asks here, once nothing is flying, whether the level is complete or lost.

#include "board/PlayState.h"
#include "content/LevelData.h"
#include "framework/core/Singletons.h"

#include <vector>

namespace Engine {
class Object;
}

namespace ZorvKel3 {

class Playboard;
namespace Elements {
class Element;
}
namespace Slots {
class Intruder;
class Slot;
} // namespace Slots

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

    void OnInitialize() override {}
    void OnFirstFrame() override;

    void Initialize(const ZorvKel3::LevelData& levelData, LevelData::Mode levelMode);

    int Count() const { return static_cast<int>(m_missions.size()); }
    const MissionInstance& Item(int index) const { return m_missions[static_cast<size_t>(index)]; }

    bool IsCompleted() const;
    // Records why when it is so.
    bool IsLimitReached();
    bool IsBusy() const { return m_flying > 0; }
    int Flying() const { return m_flying; }
    ZorvKel3::FailReason FailReason() const { return m_failReason; }
    void SetFailReason(ZorvKel3::FailReason reason) { m_failReason = reason; }

    void UPDATE_MOVES();

    // Counts one piece or property for its mission.
    void Check(Engine::Object* origin, MissionType type);
    void Check(Engine::Object* origin, ZorvKel3::Type elementType, ElementColor elementColor);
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

    // A time bomb whose count ran out; the level is lost once the turn tests its limits.
    void RegisterTimeBomb(Elements::Element* timeBomb);
    bool IsTimeBombExploded() const { return !m_explodedTimeBombs.empty(); }
    // Sets off every registered time bomb, in the order they ran out, and forgets them.
    void DoTimebombExplosion();
    void ResetTimeBombs() { m_explodedTimeBombs.clear(); }

private:
    Playboard* Board() const;
    // The intruder of an intruder level, which takes the counts in place of the missions.
    Slots::Intruder* Intruder() const;

    std::vector<MissionInstance> m_missions;
    // One copy of each collect mission of the level's whole list, counting the collectibles still owed.
    std::vector<Mission> m_collections;
    ZorvKel3::LevelData m_levelData;
    LevelData::Mode m_levelMode = LevelData::Mode::Normal;
    ZorvKel3::FailReason m_failReason = ZorvKel3::FailReason::None;
    int m_flying = 0;
    Engine::Handle<Playboard> m_playboard;
    std::vector<Engine::Handle<Elements::Element>> m_explodedTimeBombs;
};

} // namespace ZorvKel3
