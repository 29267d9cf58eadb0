#pragma once

// One layer of a cell: its floor tile, an obstacle on or under the piece, a wall, a conveyor, a warp mouth or a
// generator. The cell asks each of its properties nine questions and folds the answers; a hit reaches one property
// at a time through Burst, whose answer says whether the property still stands.

#include "content/Kinds.h"
#include "content/LevelData.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
struct Sprite;
} // namespace Engine
namespace ZorvFrame::Sound {
struct Sfx;
}
namespace ZorvKel3 {
class ContentsSetting;
}

namespace ZorvKel3::Slots {

class Slot;

// A sound of the content settings, named by its field.
using SfxField = ZorvFrame::Sound::Sfx ContentsSetting::*;

class Property : public Engine::Component {
public:
    static constexpr int MIN_DEPTH = -510;
    static constexpr int MAX_DEPTH = 510;

    virtual bool IsBurstable() const { return false; }
    virtual bool IsDestroyable() const { return false; }
    virtual bool IsSensitive() const { return false; }
    virtual bool IsMissionable() const { return true; }
    virtual bool IsMatchableElement() const { return true; }
    virtual bool IsBurstableElement() const { return true; }
    virtual bool IsElementPlaceable() const { return true; }
    virtual bool IsSwitchableElement() const { return false; }
    virtual bool IsDropableElement() const { return false; }

    virtual void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                            bool isInitiallySet);
    void Initialize(Slot* slot, const PropertyData& data, bool isInitiallySet)
    {
        Initialize(slot, data.Type(), data.IntParam(), data.ExtraParam(), isInitiallySet);
    }

    void OnCreate() override;
    // A property of a spawn kind counts in the spawn rules while it is on the board.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    // While the board waits for an item's target, a press on a property picks its cell.
    void OnTouchDown() override;

    virtual Engine::Color GetScoreColor() const { return m_scoreColor; }
    virtual void PlayBurstSfx();
    // What the property shows now breaks away from it.
    virtual void PlayBrustFx();
    // The seconds that its appearance takes.
    virtual float DoSpawnAction() { return 0; }
    virtual void DoOperateAction() {}
    // The sprite swells to `size` and settles back, in 0.8 s.
    virtual void PlaySpriteTweenScale(float size);
    virtual void PlayEffect() {}
    // The property's place in its cell: behind the piece for a positive depth, and half a unit nearer otherwise.
    virtual Engine::Vec3 GetDeployOffset() const;
    // False when the hit destroyed or spent the property; `isUpdated` tells the cell that something changed.
    virtual bool Burst(Slot* pivot, bool& isUpdated);
    virtual bool UpdateMission();

    PropertyType Type() const { return m_type; }
    int IntParam() const { return m_intParam; }
    void SetIntParam(int value) { m_intParam = value; }
    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    int ScoreAtDestory() const { return m_scoreAtDestory; }
    void SetScoreAtDestory(int score) { m_scoreAtDestory = score; }
    void SetScoreColor(Engine::Color color) { m_scoreColor = color; }
    MissionType GetMissionType() const { return m_missionType; }
    void SetMissionType(MissionType type) { m_missionType = type; }
    Slot* GetSlot() const { return m_slot; }
    SpawnType GetSpawnType() const { return m_spawnType; }
    void SetSpawnType(SpawnType type) { m_spawnType = type; }
    void SetBurstSfx(SfxField sfx) { m_burstSfx = sfx; }
    void SetDefaultRenderer(Engine::SpriteRenderer* renderer) { m_defaultRenderer = m_renderer = renderer; }
    Engine::SpriteRenderer* SpriteRenderer() const { return m_renderer; }
    // A pooled property of the kind under `parent`; none for a kind that nothing builds.
    static Property* Instantiate(PropertyType type, Engine::Object* parent);
    // Back to its pool; none is ignored.
    static void Destroy(Property* property);
    void SetVisible(bool visible);
    void SetSprite(const Engine::Sprite* sprite);

protected:
    PropertyType m_type = PropertyType::None;
    Engine::Color m_scoreColor{0.5f, 0.5f, 0.5f, 1};
    int m_scoreAtDestory = 0;
    int m_depth = 0;
    MissionType m_missionType = MissionType::None;
    SpawnType m_spawnType = SpawnType::None;
    SfxField m_burstSfx = nullptr;
    Slot* m_slot = nullptr;
    int m_intParam = 0;
    Engine::SpriteRenderer* m_defaultRenderer = nullptr;
    Engine::SpriteRenderer* m_renderer = nullptr;
};

// The passive kinds: each answers from its row of the flag table, and a layered kind loses one layer a hit.
class PassiveProperty : public Property {
public:
    // Burstable is '1', '0', or 'L' for as long as layers are left.
    struct Flags {
        PropertyType type;
        char burstable;
        bool destroyable, sensitive, missionable, matchableElement, burstableElement, elementPlaceable,
            switchableElement, dropableElement;
        bool layered;
        int depth;
        MissionType mission;
        // What a hit sounds like, besides the template's own burst sound.
        SfxField sfx;
    };
    // The row of a kind; the base row for a kind that has none.
    static const Flags& FlagsOf(PropertyType type);

    bool IsBurstable() const override { return Row().burstable == 'L' ? m_intParam > 0 : Row().burstable == '1'; }
    bool IsDestroyable() const override { return Row().destroyable; }
    bool IsSensitive() const override { return Row().sensitive; }
    bool IsMissionable() const override { return Row().missionable; }
    bool IsMatchableElement() const override { return Row().matchableElement; }
    bool IsBurstableElement() const override { return Row().burstableElement; }
    bool IsElementPlaceable() const override { return Row().elementPlaceable; }
    bool IsSwitchableElement() const override { return Row().switchableElement; }
    bool IsDropableElement() const override { return Row().dropableElement; }

    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    bool Burst(Slot* pivot, bool& isUpdated) override;
    bool UpdateMission() override;
    float DoSpawnAction() override;
    // A cracker's or a tunnel's score shows in the text colour of its own colour.
    Engine::Color GetScoreColor() const override;
    // The colour of a cracker or a tunnel.
    ElementColor Color() const { return m_color; }
    // A cracker's or a tunnel's colour and art; `Random` draws a spawnable colour.
    void SetColor(int colorIndex);
    // Shows the art of a layer, counted from 0 for the last one; other numbers change nothing.
    void SetSpriteLayer(int layer);

    static constexpr float PROPERTY_FILL_SPAWN_DURATION = 1.0f;
    static constexpr float PROPERTY_BREDDING_SPAWN_DURATION = 1.0f;

protected:
    const Flags& Row() const { return FlagsOf(m_type); }
    // Puts the art of the layer that the count stands at on the property's own sprite, when it has one.
    void ShowLayer();

private:
    ElementColor m_color = ElementColor::None;
};

// The floor tile: a checkerboard of two sprites, with a glow that the specials light for a moment.
class Default : public PassiveProperty {
public:
    void SetSprites(const Engine::Sprite* odd, const Engine::Sprite* even, Engine::SpriteRenderer* blink)
    {
        m_oddSprite = odd;
        m_evenSprite = even;
        m_blinkRenderer = blink;
    }
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    void ActivateBlink(float duration);
    void OnFrame() override;
    bool IsBlinking() const { return m_blickDuration > 0; }

private:
    const Engine::Sprite* m_oddSprite = nullptr;
    const Engine::Sprite* m_evenSprite = nullptr;
    Engine::SpriteRenderer* m_blinkRenderer = nullptr;
    Engine::Color m_defColor{1, 1, 1, 1};
    float m_blickDuration = 0;
};

// A wall cell that makes pieces of its kinds for the cell it feeds, and spins its cog as it does.
class Generator : public PassiveProperty {
public:
    void SetSpawnable(std::vector<SpawnType> spawnable) { m_spawnable = std::move(spawnable); }
    const std::vector<SpawnType>& Spawnable() const { return m_spawnable; }
    void SetActionAnchor(Engine::Object* anchor) { m_actionAnchor = anchor; }
    void DoOperateAction() override;
    // The kinds that each generator kind makes, in the order it tries them.
    static std::vector<SpawnType> SpawnableOf(PropertyType type);
    static bool IsGenerator(PropertyType type);

private:
    std::vector<SpawnType> m_spawnable;
    Engine::Object* m_actionAnchor = nullptr;
    Engine::Vec3 m_actionRotation{0, 0, -360};
};

// One mouth of a warp; both mouths of a pair take the pair's colour.
class Warp : public PassiveProperty {
public:
    static constexpr int MAX_COLORS = 20;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    // A short pulse as a piece passes through; a pulse already running goes on.
    void PlayEffect() override;
    void AddColorableSprite(Engine::SpriteRenderer& renderer) { m_colorableSprites.push_back(&renderer); }

private:
    std::vector<Engine::SpriteRenderer*> m_colorableSprites;
    Engine::Sequence m_effect;
};

// Walls on some sides of a cell, which the kind's name spells: top, bottom, left, right.
class Partition : public PassiveProperty {
public:
    void SetWalls(bool top, bool bottom, bool left, bool right)
    {
        m_blockedTop = top;
        m_blockedBottom = bottom;
        m_blockedLeft = left;
        m_blockedRight = right;
    }
    bool IsBlocked(Direction dir) const;
    bool IsReserveBlocked(Direction dir) const;
    bool m_blockedTop = false;
    bool m_blockedBottom = false;
    bool m_blockedLeft = false;
    bool m_blockedRight = false;
};

// The walls of a partition kind, which its name spells: top, bottom, left, right.
struct PartitionWalls {
    bool top = false, bottom = false, left = false, right = false;

    static PartitionWalls Of(const Slot* slot);
    static PartitionWalls OfKind(PropertyType type);
    bool IsBlocked(Direction dir) const;
    bool IsReserveBlocked(Direction dir) const;
};

} // namespace ZorvKel3::Slots
