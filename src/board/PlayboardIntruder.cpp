// The intruder's attack at the end of a turn on an intruder level: it throws a prop onto a plain piece.

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "pieces/PieceTemplates.h"
#include "pieces/elements/Element.h"
#include "pieces/slots/Intruder.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3 {

using Engine::Seconds;

// Plays the attack as one timed sequence of about 1.3 seconds and then hands the board on to Ready
// or Shuffling. The state is marked processed before anything else, so a second entry while that
// mark stands goes straight to Ready. The piece that flies is only for show: the prop that stays
// is made in the target cell on landing, and the flying one is then destroyed. The target keeps
// its brusting mark during the flight, which stops DoMatching from using it as a pivot.
Engine::Routine Playboard::IntruderAttackRoutine()
{
    if (IsProcessedState(PlayState::Intruder)) {
        SetState(PlayState::Ready);
        co_return;
    }
    SetStateProcessed(PlayState::Intruder);
    Slots::Slot* target = GetRandomNormalElementSlot(false);
    // Without a prop to throw, or a plain piece to throw it at, the intruder waits for the next turn.
    if (!target || !m_intruder || !PieceTemplates::Element(Type::Prop)) {
        SetState(IsMatchable() ? PlayState::Ready : PlayState::Shuffling);
        co_return;
    }
    if (ContentsSetting* contents = ContentsSetting::Instance())
        PlaySfx(contents->IntruderAttackSfx());
    co_await Seconds(0.2f);

    m_intruder->Attack();
    Elements::Element* shot = target->InstantiateElement(Type::Prop, ElementColor::None);
    // The raw pointer serves only until the next wait; after that the handle tells whether the
    // piece still exists.
    const Engine::Handle<Elements::Element> thrown(shot);
    target->SetIsElementBrusting(true);
    if (shot) {
        Engine::Object& object = shot->Owner();
        const Engine::Vec3 from = m_intruder->Position();
        object.SetPosition(Engine::Vec3(from.x, from.y, from.z - 5));
        Engine::Tweens::Kill(object);
        object.SetLocalRotation(0);
        Engine::Tween(object).LocalRotate(360, 0.3f);
        Engine::Tween(object).Scale(2, 0.3f).Ease(Engine::Ease::OutBack);
    }
    co_await Seconds(0.3f);

    if (Elements::Element* live = thrown.Get()) {
        const Engine::Vec3 to = target->Position();
        Engine::Tween(live->Owner()).Scale(1, 0.5f).Ease(Engine::Ease::InOutBack);
        Engine::Tween(live->Owner()).Move(Engine::Vec3(to.x, to.y, to.z - 1), 0.5f).Ease(Engine::Ease::InOutBack);
    }
    co_await Seconds(0.4f);

    // The move lasts 0.5 seconds, so after 0.4 the sound leads the landing by 0.1.
    PlaySfx(&ContentsSetting::m_sfxIntruderFire);
    co_await Seconds(0.1f);

    target->DestroyElement();
    target->ChangeElement(Type::Prop, ElementColor::None, true);
    target->SetIsElementBrusting(false);
    // Lets the next match search start from this cell.
    target->SetIsMatchingCheck(true);
    if (Elements::Element* live = thrown.Get())
        live->Destroy();
    co_await Seconds(0.3f);

    SetState(IsMatchable() ? PlayState::Ready : PlayState::Shuffling);
}

} // namespace ZorvKel3
