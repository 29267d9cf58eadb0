// Rainbows: the sweep of one colour, the spread of a special over a colour, and the double sweep of two rainbows.
// Each is a routine that holds the special-bursting and rainbow counts while it runs, marks its targets so that no
// other blast, fall or search takes them, shoots at them one every RAINBOW_BURST_INTERVAL and acts on each target
// as its shot lands.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "framework/codecs/GenericExt.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/effects/EffectTemplates.h"
#include "pieces/effects/Projectile.h"
#include "pieces/effects/RainbowBurst.h"
#include "pieces/elements/Element.h"
#include "pieces/elements/Slimer.h"
#include "pieces/slots/Slot.h"

#include <algorithm>
#include <array>
#include <memory>

namespace ZorvKel3 {

using Engine::Seconds;
using Piece = Elements::Element;
using Slots::Slot;
using ZorvFrame::ObjectPoolManager;

namespace {

// How long the crown's rise and its end take when it has no clips of its own.
constexpr float CROWN_LENGTH = 0.3f;

// The effect that the settings name, or the board's own.
const Engine::Template* Prefab(PrefabLink ContentsSetting::*member, const Engine::Template* builtIn)
{
    const ContentsSetting* contents = ContentsSetting::Instance();
    const Engine::Template* prefab = contents ? (contents->*member).Get() : nullptr;
    return prefab ? prefab : builtIn;
}

// The crown that rises over the rainbow while it fires, 7 units towards the viewer.
Engine::Handle<Effects::RainbowBurst> InstantiateRainbowBurstFx(Engine::Vec3 at)
{
    return ObjectPoolManager::InstantiateWithPool<Effects::RainbowBurst>(
        Prefab(&ContentsSetting::m_fxRainbowBurstPrefab, Effects::EffectTemplates::RainbowBurst()),
        Engine::Vec3(at.x, at.y, at.z - 7));
}

// The crown's rise and its end take as long as its clips; without a crown, as long as they would.
float ActivateBurst(const Engine::Handle<Effects::RainbowBurst>& burst)
{
    Effects::RainbowBurst* crown = burst.Get();
    return crown ? crown->Activate() : CROWN_LENGTH;
}

float StopBurst(const Engine::Handle<Effects::RainbowBurst>& burst)
{
    Effects::RainbowBurst* crown = burst.Get();
    return crown ? crown->Stop() : CROWN_LENGTH;
}

// One shot of a sweep, from the crown to the target; its trail takes the colour of the target's piece.
void Fire(Engine::Vec3 from, Slot* target, Effects::Projectile::Callback hit)
{
    PlaySfx(&ContentsSetting::m_sfxElementRainbowFire);
    auto* shot = ObjectPoolManager::InstantiateWithPool<Effects::Projectile>(
        Prefab(&ContentsSetting::m_fxRainbowProjectilePrefab, Effects::EffectTemplates::Projectile()), from);
    if (shot)
        shot->Fire(from, target, std::move(hit), true);
    else
        hit(target);
}

Engine::Vec3 PositionOf(const Piece* piece, const Slot* slot)
{
    return piece ? piece->Owner().Position() : slot->Position();
}

// A slimer eats what a sweep of its colour takes. The handle reads empty once the slimer has gone.
using SlimerHandle = Engine::Handle<Elements::Slimer>;

Elements::Slimer* LiveSlimer(const SlimerHandle& handle)
{
    Elements::Slimer* slimer = handle.Get();
    return slimer && slimer->GetType() == Type::Slimer ? slimer : nullptr;
}

SlimerHandle FirstSlimer(const std::vector<Slot*>& targets)
{
    for (const Slot* target : targets) {
        if (Piece* piece = target->GetElement(); piece && piece->GetType() == Type::Slimer)
            return SlimerHandle(static_cast<Elements::Slimer*>(piece));
    }
    return {};
}

} // namespace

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
    const Engine::Handle<Effects::RainbowBurst> burst = InstantiateRainbowBurstFx(at);
    co_await Seconds(ActivateBurst(burst));

    PlaySfx(&ContentsSetting::m_sfxElementRainbowStartFire);
    PlaySfx(&ContentsSetting::m_voiceRainbowActivate);
    const bool paint = rainbowSlot->IsExistProperty(PropertyType::Fill);
    const SlimerHandle slimer = FirstSlimer(targets);
    const auto hit = [score, paint, slimer](Slot* target) {
        PlaySfx(&ContentsSetting::m_sfxElementRainbowTargeted);
        if (Elements::Slimer* eater = LiveSlimer(slimer))
            eater->Feed(target);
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

    if (Elements::Slimer* eater = LiveSlimer(slimer))
        eater->Feed(targets);
    co_await Seconds(StopBurst(burst));
    co_await Effects::Projectile::WaitForComplete();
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
    const Engine::Handle<Effects::RainbowBurst> burst = InstantiateRainbowBurstFx(at);
    co_await Seconds(ActivateBurst(burst));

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
    co_await Seconds(StopBurst(burst));
    co_await Effects::Projectile::WaitForComplete();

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
    const Engine::Handle<Effects::RainbowBurst> burst = InstantiateRainbowBurstFx(at);
    co_await Seconds(ActivateBurst(burst));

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
    // A slimer that a shot finds is not hit; once the shots are out it eats what is left of its colour.
    const auto met = std::make_shared<SlimerHandle>();
    const auto hit = [score, paint, met](Slot* target) {
        PlaySfx(&ContentsSetting::m_sfxElementRainbowTargeted);
        target->SetIsElementBrusting(false);
        Piece* piece = target->GetElement();
        if (piece && piece->GetType() == Type::Slimer)
            *met = SlimerHandle(static_cast<Elements::Slimer*>(piece));
        else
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
    if (Elements::Slimer* eater = LiveSlimer(*met))
        eater->Feed(targets);
    co_await Seconds(0.05f);

    Slot::ResetElementChanging();
    co_await Seconds(StopBurst(burst));
    co_await Effects::Projectile::WaitForComplete();
    DecSpecialBursting();
    DecRainbowBursting();
}

} // namespace ZorvKel3
