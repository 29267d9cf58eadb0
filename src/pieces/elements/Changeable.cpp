/*
 * Recolours the changeable pieces on the board and lets others wait until they are done. The
 * static DoChange collects the pieces, sets s_effectedCount to their number and starts one
 * ChangeRoutine on each; a routine's callback takes one off the count when it ends. IsChanging
 * stays true until the count is back at zero.
 */
#include "pieces/elements/Changeable.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "board/SpawnManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "pieces/slots/Slot.h"

#include <vector>

namespace ZorvKel3::Elements {

using Engine::Tween;

void Changeable::DoChange(Playboard& board)
{
    s_effectedCount = 0;
    std::vector<Changeable*> pieces;
    for (Slots::Slot* slot : board.SlotList()) {
        if (auto* piece = dynamic_cast<Changeable*>(slot->GetElement()))
            pieces.push_back(piece);
    }
    if (pieces.empty())
        return;
    PlaySfx(&ContentsSetting::m_sfxElementChangerAction);
    // The full count is in place before the first routine starts, since the callbacks only count
    // down.
    s_effectedCount = static_cast<int>(pieces.size());
    for (Changeable* piece : pieces)
        piece->DoChange(SpawnManager::GetRandomColor(piece->Color()), [] { --s_effectedCount; });
}

void Changeable::OnFrame()
{
    Colorable::OnFrame();
    // Colours count from 1 and the sprite arrays from 0: colour 1 blinks with entry 0, and a
    // colour outside 1 to 6 does not blink.
    const int index = static_cast<int>(Color()) - 1;
    if (index >= 0 && index < static_cast<int>(COLORS))
        m_blinker.Update(Engine::Time::DeltaTime(), Renderer(), m_sprites[static_cast<size_t>(index)],
                         m_blinkSprites[static_cast<size_t>(index)]);
}

bool Changeable::Burst(int combo)
{
    PlayGhost(0.3f);
    return Colorable::Burst(combo);
}

void Changeable::DoChange(ElementColor color, std::function<void()> callback)
{
    StartRoutine(ChangeRoutine(color, std::move(callback)));
}

// The piece spins away, takes its new colour out of sight, and spins back.
Engine::Routine Changeable::ChangeRoutine(ElementColor color, std::function<void()> callback)
{
    // A piece that goes back to its pool stops this routine; the count must drop all the same.
    struct Done {
        std::function<void()> callback;
        ~Done()
        {
            if (callback)
                callback();
        }
    } done{std::move(callback)};

    Engine::Object& object = Owner();
    // A tween left from a move or landing would fight the spin over the same scale.
    Engine::Tweens::Kill(object, false);
    Tween(object).LocalRotate(object.LocalRotation() + 360, 0.5f);
    Tween(object).Scale(0, 0.5f).Ease(Engine::Ease::InBack);
    co_await Engine::Seconds(0.5f);
    // The scale has just reached zero, so the change of sprite is not seen.
    SetColor(color);
    Tween(object).LocalRotate(object.LocalRotation() - 360, 0.5f);
    Tween(object).Scale(1, 0.5f).Ease(Engine::Ease::OutBack);
    co_await Engine::Seconds(0.5f);
    // Sets the exact resting pose, whatever the last tween step left.
    object.SetLocalScale(1);
    object.SetLocalRotation(0);
    // The new colour may complete a match where the piece stands, so its slot is marked for a
    // check.
    if (Slots::Slot* slot = GetSlot())
        slot->SetIsMatchingCheck(true);
}

} // namespace ZorvKel3::Elements
