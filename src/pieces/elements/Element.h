#pragma once

// A piece on the board: one pooled scene object of a kind and a colour, held by at most one cell. It reports touches
// to the board, bursts with its score, falls with its motion and reports its mission when it goes.

#include "content/Kinds.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <span>
#include <vector>

namespace Engine {
class Object;
class SpriteRenderer;
class Template;
} // namespace Engine

namespace ZorvKel3::Slots {
class Slot;
}

namespace ZorvKel3::Elements {

class Element : public Engine::Component {
public:
    static constexpr float SUCTION_DURATION = 0.2f;
    static constexpr float BURSTING_DURATION = 0.25f;
    static constexpr float FADE_DURATION = 0.15f;
    static constexpr float LANDING_DURATION = 0.2f;

    // A pooled piece of the kind, under the board's piece anchor, not yet in a cell; none for a kind without a
    // template.
    static Element* Instantiate(ZorvKel3::Type type);
    // The shapes that the match search looks for, in its order.
    static std::span<const ZorvKel3::Type> GetMatchableTypes();
    // Pulls the sprites to the position, where a special forms.
    static void Suction(Engine::Vec3 position, std::span<Engine::Object* const> targets);
    static bool IsCollectibles(ZorvKel3::Type type)
    {
        return type >= ZorvKel3::Type::Collection01 && type <= ZorvKel3::Type::Collection06;
    }

    void OnCreate() override;
    // Back in the pool, what the piece was playing stops where it stands, so that nothing of it reaches its next life.
    void OnDisabled() override;
    // While it is active, the piece counts among the pieces of its spawn kind on the board.
    void OnEnabled() override;
    virtual void Destroy();
    void OnTouchUp() override;
    void OnTouchDown() override;
    void OnTouchEnter() override;

    virtual bool IsMatchable() const { return true; }
    virtual bool IsDropable() const { return true; }
    virtual bool IsBurstable() const { return true; }
    virtual bool IsSensitive() const { return false; }
    virtual bool IsChangaeble() const { return false; }

    virtual int GetCombineScore() const { return m_scoreAtCombine; }
    virtual Engine::Color GetScoreColor() const { return m_scoreColor; }
    virtual int GetBurstScore(int combo) const { return m_scoreAtDestory * (combo < 2 ? 1 : combo); }

    virtual void Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color);
    virtual void SetColor(ElementColor color) { m_elementColor = color; }
    // True when the piece went; every kind ends with this one.
    virtual bool Burst(int combo);
    virtual bool Combine(ZorvKel3::Type /*type*/) { return true; }
    // True the first time in the piece's life.
    virtual bool UpdateMission();
    void InitMission() { m_isUpdatedMission = false; }
    // Takes over what the other piece of the same kind carries, when a warp or a belt makes a new piece of it.
    virtual void Copy(const Element& /*source*/) {}
    // The special's entrance when it starts its effect; the seconds it lasts.
    virtual float DoSpawnAction() { return 0; }

    // The template of the piece's burst effect, none for a kind that bursts without one.
    void SetBurstFxPrefab(const Engine::Template* prefab) { m_burstFxPrefab = prefab; }
    const Engine::Template* BurstFxPrefab() const { return m_burstFxPrefab; }
    virtual void PlayBurstFx();
    // A pooled effect ten units nearer than the position, told to play; with a colour, an ElementBurst in it.
    static void PlayElementBurstFx(const Engine::Template* prefab, Engine::Vec3 position);
    static void PlayElementBurstFx(const Engine::Template* prefab, Engine::Vec3 position, ElementColor color);
    static void PlayElementBurstFx(const Engine::Template* prefab, const Slots::Slot* slot, ElementColor color);

    // The burst effect and its sound on or off.
    void SetDestroyInfo(bool enable)
    {
        EnableBurstFx = enable;
        EnableBurstSound = enable;
    }
    // The piece's look, left behind where it stands: it swells by `grow` and fades in a quarter of a second.
    void PlayGhost(float grow) const;
    // A special drawn into a forming special: it rises, half fades and spins.
    void LiftForSuction();
    Engine::Object& Body() const;
    Engine::SpriteRenderer* Renderer() const { return m_renderer; }
    void SetVisible(bool visible);
    void ResetAction();
    // The piece's own tweens: a move to a world position, a uniform scale; the callback runs at the end.
    Engine::TweenHandle MoveTo(Engine::Vec3 position, float duration, Engine::Ease ease,
                               std::function<void()> callback = nullptr);
    Engine::TweenHandle ScaleTo(float scale, float duration, Engine::Ease ease,
                                std::function<void()> callback = nullptr);
    // A small nudge of the body away from a blast, there and back twice.
    void PushBack(Engine::Vec3 dir, float delay);
    void PushBack(Direction dir, float delay);
    void ResetPushBack();
    // The hint's hop: two little jumps in place and a pause, again and again, until ResetFocus puts it back.
    void SetFocus();
    void ResetFocus();
    bool IsFocused() const { return static_cast<bool>(m_focusSequence); }
    // The piggy coin that the piece carries, paid into the piggy bank when it bursts.
    void AttachCoin();
    void ResetCoin();
    bool HasCoin() const;
    Engine::Vec3 DefBodyPosition() const { return m_defBodyPosition; }
    // A new piece entering the board from outside fades in.
    virtual void OnSpawn();
    void FadeIn(float duration, float delay);
    // Fades away, sliding by the offset, runs the callback and goes back to its pool.
    void FadeOut(Engine::Vec3 direction, float duration, std::function<void()> callback = nullptr);
    void FadeOut(float duration, std::function<void()> callback = nullptr)
    {
        FadeOut(Engine::Vec3(0), duration, std::move(callback));
    }

    // The fall into a cell, integrated each frame along the falling curve; the callback runs at arrival, before
    // the landing bounce, so a piece that falls on keeps its speed.
    void MoveTo(Engine::Vec3 destination, bool isSpawned, Slots::Slot* dstSlot, std::function<void()> callback,
                Direction direction);
    void StopMoving();
    void ResetMoving();
    void ResetDropParams();
    void CopyDropParams(const Element& source);
    bool ReservedLandingAction() const { return m_reservedLandingAction; }
    void OnFrame() override;

    ZorvKel3::Type GetType() const { return m_type; }
    ElementColor Color() const { return m_elementColor; }
    Slots::Slot* GetSlot() const { return m_slot; }
    void SetSlot(Slots::Slot* slot) { m_slot = slot; }
    bool IsMoving() const { return m_isMoving; }
    void SetIsMoving(bool moving) { m_isMoving = moving; }
    bool IsBomb() const
    {
        return m_type == ZorvKel3::Type::HorLineBomb || m_type == ZorvKel3::Type::VerLineBomb ||
               m_type == ZorvKel3::Type::Bomb;
    }
    bool IsCombinable(ZorvKel3::Type type) const
    {
        return m_combinableFlags != 0 && (m_combinableFlags & (1u << static_cast<unsigned>(type))) != 0;
    }
    void SetCombinableFlags(unsigned flags) { m_combinableFlags = flags; }
    ZorvKel3::Category GetCategory() const { return m_category; }
    void SetCategory(ZorvKel3::Category category) { m_category = category; }
    // The spawn kind that the piece counts in while it is on the board; None for none.
    ZorvKel3::SpawnType GetSpawnType() const { return m_spawnType; }
    void SetSpawnType(ZorvKel3::SpawnType type) { m_spawnType = type; }
    // True when `element` stands in the cell above, below, left or right of this one.
    bool IsNeighbor(const Element* element) const;
    int ScoreAtDestory() const { return m_scoreAtDestory; }
    int ScoreAtSpawn() const { return m_scoreAtSpawn; }
    void SetScoreColor(Engine::Color color) { m_scoreColor = color; }
    void SetScores(int atDestory, int atCombine)
    {
        m_scoreAtDestory = atDestory;
        m_scoreAtCombine = atCombine;
    }

    bool EnableBurstFx = true;
    bool EnableBurstSound = true;
    bool EnableBurstArround = true;
    bool IgnoreTalent = false;

    // Normal pieces burst since the turn began.
    static int BurstCount() { return s_burstCount; }
    static void ResetBurstCount() { s_burstCount = 0; }
    static void IncBurstCount() { ++s_burstCount; }
    // A merge animation is showing: matched pieces are being pulled into a forming special.
    static bool IsCombinePresent() { return s_isCombinePresent; }
    static void SetIsCombinePresent(bool value) { s_isCombinePresent = value; }
    static void ResetCombinePresent() { s_isCombinePresent = false; }

private:
    static inline int s_burstCount = 0;
    const Engine::Template* m_burstFxPrefab = nullptr;
    Engine::Object* m_bodyAnchor = nullptr;
    Engine::SpriteRenderer* m_renderer = nullptr;
    Engine::Vec3 m_defBodyPosition{0};
    Engine::Vec3 m_defBodyScale{1};
    ZorvKel3::Type m_type = ZorvKel3::Type::Normal;
    ZorvKel3::Category m_category = ZorvKel3::Category::None;
    ZorvKel3::SpawnType m_spawnType = ZorvKel3::SpawnType::None;
    ElementColor m_elementColor = ElementColor::None;
    Slots::Slot* m_slot = nullptr;
    Engine::Color m_scoreColor{1, 1, 1, 1};
    int m_scoreAtSpawn = 0;
    int m_scoreAtCombine = 0;
    int m_scoreAtDestory = 0;
    unsigned m_combinableFlags = 0;
    bool m_isUpdatedMission = false;
    bool m_isMoving = false;
    bool m_reservedLandingAction = false;
    bool m_createDrop = false;
    float m_movingAcceleration = 0;
    Engine::Vec3 m_movingVector{0};
    Engine::Vec3 m_movingDestination{0};
    Slots::Slot* m_movingDstSlot = nullptr;
    std::function<void()> m_movingCallback;
    Direction m_movingDir = Direction::Up;
    bool m_landing = false;
    bool m_isPushing = false;
    Engine::TweenHandle m_focusSequence;
    Engine::Handle<Engine::Object> m_coin;
    Engine::Vec3 m_befFocusPosition{0};

    void UpdateMoving();
    void OnArrived();
    void DoLandingAction();
    static float InitSpeed();
    static inline bool s_isCombinePresent = false;
};

} // namespace ZorvKel3::Elements
