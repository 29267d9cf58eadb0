#pragma once

// The intruder: a crow sitting in its nest over 2 x 2 cells, with hit points that the level's counted pieces wear
// down. Each counted piece sends its icon flying at the crow (the missions fly them); the crow flinches and its bar
// drops, and at the end of each turn it throws a prop onto a plain piece. The level is won when it has no hit points
// left. The other cells of its footprint carry an `IntruderDummy`.

#include "content/LevelData.h"
#include "pieces/slots/Property.h"

namespace Engine {
class Object;
class SpriteRenderer;
class TextRenderer;
struct Sprite;
} // namespace Engine

namespace ZorvKel3 {
class Playboard;
}

namespace ZorvKel3::Slots {

class Intruder : public Property {
public:
    bool IsMissionable() const override { return false; }
    bool IsMatchableElement() const override { return false; }
    bool IsBurstableElement() const override { return false; }
    bool IsElementPlaceable() const override { return false; }

    void OnCreate() override;
    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
    void OnFrame() override;

    // The centre of the footprint, from its top-left cell.
    static Engine::Vec3 Offset() { return {0.75f, -0.75f, 0}; }
    Engine::Vec3 Position() const;
    const IntruderData& Data() const { return m_data; }
    int CurHp() const { return m_curHp; }
    int MaxHp() const { return m_data.HP; }
    // The bar's text: the share of hit points left, never 0 while any is left.
    std::string HpText() const;
    float HpRatio() const;

    // Its entrance, as the level's guide opens.
    void Appear();
    void DecHp();
    void Attack();

    // The intruder of the board, or none.
    static Intruder* Find(const Playboard& board);
    static void Build(Engine::Object& root);

private:
    enum class Pose { Idle, Hit, Attack, Die };
    void SetPose(Pose pose, float seconds);
    void ShowHp(float ratio);

    IntruderData m_data;
    int m_curHp = 0;
    Engine::Object* m_animationAnchor = nullptr;
    Engine::SpriteRenderer* m_body = nullptr;
    Engine::Object* m_sliderGroup = nullptr;
    Engine::SpriteRenderer* m_hpFill = nullptr;
    Engine::TextRenderer* m_hpText = nullptr;
    Pose m_pose = Pose::Idle;
    float m_poseTime = 0;
    float m_frameTime = 0;
    int m_frame = 0;
    float m_shownRatio = 1;
};

// The other cells of the intruder's footprint: they hold nothing and take no hit.
class IntruderDummy : public Property {
public:
    bool IsMissionable() const override { return false; }
    bool IsMatchableElement() const override { return false; }
    bool IsBurstableElement() const override { return false; }
    bool IsElementPlaceable() const override { return false; }

    void Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                    bool isInitiallySet) override;
};

} // namespace ZorvKel3::Slots
