// Rainbows: the sweep of one colour, the spread of a special over a colour, and the double sweep of two rainbows.
// Each is a routine that holds the special-bursting and rainbow counts while it runs, marks its targets so that no
// other blast, fall or search takes them, shoots at them one every RAINBOW_BURST_INTERVAL and acts on each target
// as its shot lands.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/assets/Template.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "framework/codecs/GenericExt.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>
#include <functional>

namespace ZorvKel3 {

using Engine::Seconds;
using Piece = Elements::Element;
using Slots::Slot;
using ZorvFrame::ObjectPoolManager;

namespace {

// Drawn over the pieces and their covers.
constexpr int FX_LAYER = PieceTemplates::COVER_LAYER + 10;
// A shot's flight: its x arrives at 0.4 and its y at 0.5 of the curves, which it runs through at half a unit a
// second, so it lands about a second after it leaves.
constexpr float SHOT_X_END = 0.4f;
constexpr float SHOT_Y_PEAK = 0.2f;
constexpr float SHOT_END = 0.5f;
constexpr float SHOT_SPEED = 0.5f;
// A shot stays counted for this long after it lands, so that a sweep ends a moment after its last hit.
constexpr float SHOT_LINGER = 0.5f;

float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Engine::SpriteRenderer& AddSprite(Engine::Object& object, const char* sprite, float size, int order)
{
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(FX_LAYER);
    renderer.SetOrderInLayer(order);
    renderer.SetSprite(Engine::Sprites::Find(sprite));
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(Engine::Vec2(size));
    return renderer;
}

// The glow that the rainbow leaves in its cell while it fires: its flower grows, spins in a ring of light and
// shrinks away when the firing stops.
class RainbowGlow : public Engine::Component {
public:
    static constexpr float READY_LENGTH = 0.3f;
    static constexpr float STOP_LENGTH = 0.3f;

    void OnCreate() override
    {
        m_ring = Owner().GetComponent<Engine::SpriteRenderer>();
        m_flower = Owner().Find("Flower");
    }
    float Activate()
    {
        Engine::Object& self = Owner();
        Engine::Tweens::Kill(self);
        self.SetLocalScale(0);
        self.SetLocalRotation(0);
        Engine::Tween(self).Scale(1.3f, READY_LENGTH).Ease(Engine::Ease::OutBack);
        m_spinning = true;
        s_live.emplace_back(this);
        return READY_LENGTH;
    }
    float Stop()
    {
        Engine::Tween(Owner()).Scale(0, STOP_LENGTH).Ease(Engine::Ease::InBack);
        Engine::Handle<RainbowGlow> self(*this);
        Invoke(STOP_LENGTH, [self] {
            if (RainbowGlow* glow = self.Get())
                glow->Retire();
        });
        return STOP_LENGTH;
    }
    // Takes away every glow whose rainbow was stopped before it could stop the glow.
    static void RetireAll()
    {
        const std::vector<Engine::Handle<RainbowGlow>> glows = s_live;
        for (const Engine::Handle<RainbowGlow>& handle : glows) {
            if (RainbowGlow* glow = handle.Get())
                glow->Retire();
        }
        s_live.clear();
    }
    void OnFrame() override
    {
        if (!m_spinning)
            return;
        const float delta = Engine::Time::DeltaTime();
        Owner().SetLocalRotation(Owner().LocalRotation() - 240 * delta);
        if (m_flower)
            m_flower->SetLocalRotation(m_flower->LocalRotation() + 480 * delta);
    }

private:
    void Retire()
    {
        CancelAllInvokes();
        m_spinning = false;
        std::erase_if(s_live, [this](const Engine::Handle<RainbowGlow>& glow) { return glow.Get() == this; });
        ObjectPoolManager::DestroyWithPool(&Owner());
    }

    static inline std::vector<Engine::Handle<RainbowGlow>> s_live;
    Engine::SpriteRenderer* m_ring = nullptr;
    Engine::Object* m_flower = nullptr;
    bool m_spinning = false;
};

// One shot of a sweep: it arcs from the rainbow to its target, lands there and calls back with the cell.
class RainbowShot : public Engine::Component {
public:
    using Hit = std::function<void(Slot*)>;

    void OnCreate() override { m_renderer = Owner().GetComponent<Engine::SpriteRenderer>(); }
    void Fire(Engine::Vec3 start, Slot* target, Hit hit, Engine::Color color)
    {
        m_target = target;
        m_hit = std::move(hit);
        m_start = Engine::Vec3(start.x, start.y, start.z - 10);
        const Engine::Vec3 destination = target->Position();
        m_destination = Engine::Vec3(destination.x, destination.y, m_start.z);
        m_peak = m_start.y + Engine::Random::Particles().Range(-2.0f, 0.5f);
        m_elapsed = 0;
        m_distance = 0;
        m_landed = false;
        Owner().SetPosition(m_start);
        Owner().SetLocalScale(1);
        if (m_renderer)
            m_renderer->SetColor(color);
        s_inFlight.emplace_back(this);
    }
    void OnFrame() override
    {
        if (m_landed)
            return;
        if (m_distance >= SHOT_END) {
            Land();
            return;
        }
        m_elapsed += Engine::Time::DeltaTime();
        m_distance = std::min(m_elapsed * SHOT_SPEED, SHOT_END);
        const float x = m_start.x + (m_destination.x - m_start.x) * Smooth(m_distance / SHOT_X_END);
        const float y =
            m_distance < SHOT_Y_PEAK
                ? m_start.y + (m_peak - m_start.y) * Smooth(m_distance / SHOT_Y_PEAK)
                : m_peak + (m_destination.y - m_peak) * Smooth((m_distance - SHOT_Y_PEAK) / (SHOT_END - SHOT_Y_PEAK));
        Owner().SetPosition(Engine::Vec3(x, y, m_start.z));
        Owner().SetLocalRotation(Owner().LocalRotation() + 720 * Engine::Time::DeltaTime());
    }
    // Drops the shot without its hit.
    void Cancel()
    {
        m_landed = true;
        m_hit = nullptr;
        Retire();
    }

    static int InFlight()
    {
        std::erase_if(s_inFlight, [](const Engine::Handle<RainbowShot>& shot) { return !shot.Get(); });
        return static_cast<int>(s_inFlight.size());
    }
    static void CancelAll()
    {
        const std::vector<Engine::Handle<RainbowShot>> shots = s_inFlight;
        for (const Engine::Handle<RainbowShot>& handle : shots) {
            if (RainbowShot* shot = handle.Get())
                shot->Cancel();
        }
        s_inFlight.clear();
    }

private:
    void Land()
    {
        m_landed = true;
        Owner().SetPosition(m_destination);
        Owner().SetLocalScale(0);
        // The cell outlives the shot unless the board has gone.
        if (Slot* target = m_target.Get(); target && m_hit) {
            const Hit hit = std::move(m_hit);
            m_hit = nullptr;
            hit(target);
        }
        Engine::Handle<RainbowShot> self(*this);
        Invoke(SHOT_LINGER, [self] {
            if (RainbowShot* shot = self.Get())
                shot->Retire();
        });
    }
    void Retire()
    {
        CancelAllInvokes();
        std::erase_if(s_inFlight, [this](const Engine::Handle<RainbowShot>& shot) { return shot.Get() == this; });
        ObjectPoolManager::DestroyWithPool(&Owner());
    }

    static inline std::vector<Engine::Handle<RainbowShot>> s_inFlight;
    Engine::SpriteRenderer* m_renderer = nullptr;
    Engine::Handle<Slot> m_target;
    Hit m_hit;
    Engine::Vec3 m_start{0};
    Engine::Vec3 m_destination{0};
    float m_peak = 0;
    float m_elapsed = 0;
    float m_distance = 0;
    bool m_landed = true;
};

const Engine::Template& GlowTemplate()
{
    static const Engine::CodeTemplate made("fx/RainbowGlow", [](Engine::Object& root) {
        AddSprite(root, "fx/ring", 3.2f, 0).SetColor(Engine::Color(1, 0.93f, 0.55f, 0.9f));
        Engine::Object& flower = Engine::Object::Create("Flower", &root);
        AddSprite(flower, "specials/rainbow", 1.5f, 1);
        root.AddComponent<RainbowGlow>();
    });
    return made;
}

const Engine::Template& ShotTemplate()
{
    static const Engine::CodeTemplate made("fx/RainbowShot", [](Engine::Object& root) {
        AddSprite(root, "fx/sparkle_star", 0.9f, 2);
        root.AddComponent<RainbowShot>();
    });
    return made;
}

RainbowGlow* TakeGlow(Engine::Vec3 at)
{
    return ObjectPoolManager::InstantiateWithPool<RainbowGlow>(&GlowTemplate(), Engine::Vec3(at.x, at.y, at.z - 7));
}

float ActivateGlow(RainbowGlow* glow)
{
    return glow ? glow->Activate() : RainbowGlow::READY_LENGTH;
}

float StopGlow(RainbowGlow* glow)
{
    return glow ? glow->Stop() : RainbowGlow::STOP_LENGTH;
}

// The shot's trail takes the colour of the piece that it aims at.
Engine::Color ShotColor(const Slot* target)
{
    const Piece* piece = target->GetElement();
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (!piece || !contents)
        return Engine::Color::WHITE;
    const int color = static_cast<int>(piece->Color());
    return color >= 1 && color <= 6 ? contents->GetElementColor(piece->Color()) : Engine::Color::WHITE;
}

void Fire(Engine::Vec3 from, Slot* target, RainbowShot::Hit hit)
{
    PlaySfx(&ContentsSetting::m_sfxElementRainbowFire);
    RainbowShot* shot = ObjectPoolManager::InstantiateWithPool<RainbowShot>(&ShotTemplate(), from);
    if (shot)
        shot->Fire(from, target, std::move(hit), ShotColor(target));
    else
        hit(target);
}

bool AllShotsLanded()
{
    return RainbowShot::InFlight() == 0;
}

Engine::Vec3 PositionOf(const Piece* piece, const Slot* slot)
{
    return piece ? piece->Owner().Position() : slot->Position();
}

} // namespace

void Playboard::ClearRainbowShots()
{
    RainbowShot::CancelAll();
    RainbowGlow::RetireAll();
}

Piece* Playboard::RainbowPartner(const Slot* rainbowSlot) const
{
    for (Piece* piece : {m_swap1stElement, m_swap2ndElement}) {
        if (piece && piece->GetSlot() && piece->GetSlot() != rainbowSlot)
            return piece;
    }
    return nullptr;
}

ElementColor Playboard::GetRainbowTargetColor() const
{
    std::array<int, 7> counts{};
    for (const Slot* slot : m_slotList) {
        const Piece* piece = slot->GetElement();
        if (!piece || piece->GetType() != Type::Normal || slot->IsElementBrusting())
            continue;
        const int color = static_cast<int>(piece->Color());
        if (color >= 0 && color < static_cast<int>(counts.size()))
            ++counts[static_cast<size_t>(color)];
    }
    int best = -1;
    for (int color = 0; color < static_cast<int>(counts.size()); ++color) {
        if (counts[static_cast<size_t>(color)] > 0 &&
            (best < 0 || counts[static_cast<size_t>(color)] > counts[static_cast<size_t>(best)]))
            best = color;
    }
    return best < 0 ? SpawnManager::GetRandomColor() : static_cast<ElementColor>(best);
}

std::vector<Slot*> Playboard::FindSlot(ElementColor color) const
{
    std::vector<Slot*> found;
    for (Slot* slot : m_slotList) {
        const Piece* piece = slot->GetElement();
        if (piece && piece->Color() == color && !slot->IsElementMoving() && !slot->IsElementBrusting())
            found.push_back(slot);
    }
    return found;
}

std::vector<Slot*> Playboard::FindSlot(ElementColor color, std::span<const Type> types) const
{
    std::vector<Slot*> found = FindSlot(color);
    std::erase_if(found, [types](const Slot* slot) {
        return std::ranges::find(types, slot->GetElement()->GetType()) == types.end();
    });
    return found;
}

std::vector<Slot*> Playboard::FindBurstableSlot(const std::vector<Slot*>& exclusionList) const
{
    std::vector<Slot*> found;
    for (Slot* slot : m_slotList) {
        if (!slot->IsBlocked() && std::ranges::find(exclusionList, slot) == exclusionList.end())
            found.push_back(slot);
    }
    return found;
}

void Playboard::SetRainbowTargets(const std::vector<Slot*>& targets)
{
    for (Slot* target : targets) {
        if (target->IsBursting() || target->IsElementBrusting())
            continue;
        target->SetIsElementBrusting(true);
        target->ActivateBlink(RAINBOW_BURST_DURATION, true);
    }
}

void Playboard::ActivateRainbow(Slot* rainbowSlot, ElementColor targetColor)
{
    if (!rainbowSlot)
        return;
    const ElementColor color = targetColor == ElementColor::Random ? GetRainbowTargetColor() : targetColor;
    const Piece* rainbow = rainbowSlot->GetElement();
    std::vector<Slot*> targets = FindSlot(color);
    SetRainbowTargets(targets);
    // The rainbow goes back to its pool as its burst ends; its score and place are taken now.
    StartRoutine(RainbowSweepRoutine(rainbowSlot, std::move(targets), rainbow ? rainbow->ScoreAtDestory() : 0,
                                     PositionOf(rainbow, rainbowSlot)));
}

void Playboard::ActivateRainbow(Slot* rainbowSlot)
{
    if (!rainbowSlot)
        return;
    Piece* partner = RainbowPartner(rainbowSlot);
    if (!partner)
        return;
    // A partner that was dragged onto the rainbow goes back to its own cell, where its shot lands.
    Engine::Tween(partner->Owner()).Move(partner->GetSlot()->Position(), SWITCHING_SPEED);
    ActivateRainbow(rainbowSlot, partner->Color());
}

Engine::Routine Playboard::RainbowSweepRoutine(Slot* rainbowSlot, std::vector<Slot*> targets, int score,
                                               Engine::Vec3 at)
{
    IncSpecialBursting();
    IncRainbowBursting();
    PlaySfx(&ContentsSetting::m_sfxElementRainbowActivate);
    RainbowGlow* glow = TakeGlow(at);
    co_await Seconds(ActivateGlow(glow));

    PlaySfx(&ContentsSetting::m_sfxElementRainbowStartFire);
    PlaySfx(&ContentsSetting::m_voiceRainbowActivate);
    const bool paint = rainbowSlot->IsExistProperty(PropertyType::Fill);
    const auto hit = [score, paint](Slot* target) {
        PlaySfx(&ContentsSetting::m_sfxElementRainbowTargeted);
        target->Burst(true, score);
        if (paint)
            target->Fill(0);
    };
    float fireTime = 0;
    for (Slot* target : targets) {
        target->SetIsElementBrusting(false);
        Fire(at, target, hit);
        fireTime += RAINBOW_BURST_INTERVAL;
        co_await Seconds(RAINBOW_BURST_INTERVAL);
    }
    if (fireTime < 1)
        co_await Seconds(1 - fireTime);

    co_await Seconds(StopGlow(glow));
    co_await Engine::Until(AllShotsLanded);
    DecSpecialBursting();
    DecRainbowBursting();
}

void Playboard::ActivateRainbowAndBomb(Slot* rainbowSlot, Type targetType)
{
    if (!rainbowSlot)
        return;
    Piece* partner = RainbowPartner(rainbowSlot);
    if (!partner)
        return;
    Engine::Tween(partner->Owner()).Move(partner->GetSlot()->Position(), SWITCHING_SPEED);
    StartRoutine(RainbowAndBombRoutine(rainbowSlot, partner->GetSlot(), targetType, partner->Color(),
                                       PositionOf(rainbowSlot->GetElement(), rainbowSlot)));
}

Engine::Routine Playboard::RainbowAndBombRoutine(Slot* rainbowSlot, Slot* partnerSlot, Type targetType,
                                                 ElementColor color, Engine::Vec3 at)
{
    IncSpecialBursting();
    IncRainbowBursting();
    PlaySfx(&ContentsSetting::m_sfxElementRainbowActivate);
    static constexpr std::array CONVERTIBLE{Type::Normal, Type::TimeBomb, Type::Changeable};
    std::vector<Slot*> targets = FindSlot(color, CONVERTIBLE);
    SetRainbowTargets(targets);
    RainbowGlow* glow = TakeGlow(at);
    co_await Seconds(ActivateGlow(glow));

    PlaySfx(&ContentsSetting::m_sfxElementRainbowStartFire);
    PlaySfx(&ContentsSetting::m_voiceRainbowActivate);
    const bool paint =
        rainbowSlot->IsExistProperty(PropertyType::Fill) || partnerSlot->IsExistProperty(PropertyType::Fill);
    const bool lineBombs = targetType == Type::HorLineBomb || targetType == Type::VerLineBomb;
    const auto convert = [targetType, lineBombs, paint](Slot* target) {
        PlaySfx(&ContentsSetting::m_sfxElementRainbowTargeted);
        if (!target->GetElement())
            return;
        Type type = targetType;
        if (lineBombs)
            type = Engine::Random::Game().Range(0, 2) == 0 ? Type::HorLineBomb : Type::VerLineBomb;
        // The mark stays on until the new special's own turn to go off.
        target->ChangeElement(type, false);
        target->SetIsElementBrusting(true);
        if (paint)
            target->Fill(0);
    };
    float fireTime = 0;
    for (Slot* target : targets) {
        Fire(at, target, convert);
        fireTime += RAINBOW_BURST_INTERVAL;
        co_await Seconds(RAINBOW_BURST_INTERVAL);
    }
    if (fireTime < 1)
        co_await Seconds(1 - fireTime);
    Slot::ResetElementChanging();
    co_await Seconds(StopGlow(glow));
    co_await Engine::Until(AllShotsLanded);

    // The partner goes off first, then each new special in the order it was made.
    targets.insert(targets.begin(), partnerSlot);
    for (Slot* target : targets) {
        target->SetIsElementBrusting(false);
        target->Burst(true, 0);
        co_await Seconds(0.05f);
    }
    co_await Seconds(0.5f);
    DecSpecialBursting();
    DecRainbowBursting();
    co_await Seconds(0.5f);
}

void Playboard::ActivateRainbowAndRainbow(Slot* rainbowSlot)
{
    if (!rainbowSlot)
        return;
    const Piece* partner = RainbowPartner(rainbowSlot);
    const Piece* rainbow = rainbowSlot->GetElement();
    StartRoutine(RainbowAndRainbowRoutine(rainbowSlot, partner ? partner->GetSlot() : nullptr,
                                          rainbow ? rainbow->ScoreAtDestory() : 0, PositionOf(rainbow, rainbowSlot)));
}

Engine::Routine Playboard::RainbowAndRainbowRoutine(Slot* rainbowSlot, Slot* partnerSlot, int score, Engine::Vec3 at)
{
    IncSpecialBursting();
    IncRainbowBursting();
    PlaySfx(&ContentsSetting::m_sfxElementRainbowActivate);
    std::vector<Slot*> targets = FindBurstableSlot({rainbowSlot});
    ZorvFrame::GenericExt::Shuffle(targets);
    SetRainbowTargets(targets);
    RainbowGlow* glow = TakeGlow(at);
    co_await Seconds(ActivateGlow(glow));

    PlaySfx(&ContentsSetting::m_sfxElementRainbowStartFire);
    PlaySfx(&ContentsSetting::m_voiceRainbowActivate);
    const bool paint = rainbowSlot->IsExistProperty(PropertyType::Fill) ||
                       (partnerSlot && partnerSlot->IsExistProperty(PropertyType::Fill));
    if (partnerSlot) {
        if (Piece* partner = partnerSlot->GetElement(); partner && partner->GetType() == Type::Rainbow) {
            partner->UpdateMission();
            partnerSlot->DestroyElement();
        }
    }
    for (Slot* target : targets) {
        if (!target->IsBlocked())
            target->SetIsElementBrusting(true);
    }
    const auto hit = [score, paint](Slot* target) {
        PlaySfx(&ContentsSetting::m_sfxElementRainbowTargeted);
        target->SetIsElementBrusting(false);
        // A slimer is not hit; it eats what the sweep leaves of its colour.
        const Piece* piece = target->GetElement();
        if (!piece || piece->GetType() != Type::Slimer)
            target->Burst(true, score);
        if (paint)
            target->Fill(0);
    };
    for (Slot* target : targets) {
        if (target->IsBlocked())
            continue;
        Fire(at, target, hit);
        co_await Seconds(RAINBOW_BURST_INTERVAL);
    }
    if (paint) {
        rainbowSlot->Fill(0);
        if (partnerSlot)
            partnerSlot->Fill(0);
    }
    co_await Seconds(0.05f);

    Slot::ResetElementChanging();
    co_await Seconds(StopGlow(glow));
    co_await Engine::Until(AllShotsLanded);
    DecSpecialBursting();
    DecRainbowBursting();
}

} // namespace ZorvKel3
