/*
 * Counts bombs down turn by turn and plays what the player sees of it: the spinning number, the
 * pulse, the warning ring and the spark. UPDATE walks the board and calls UpdateTime on each bomb,
 * whose result decides between the shared tick sound and a handover to the mission manager. The
 * number lives in m_time, while the warning state lives in the active flag of the ring object.
 * DoExplosion is a routine that plays the end of a bomb, and Burst is the path of one that is
 * cleared.
 */
#include "pieces/elements/TimeBomb.h"

#include "board/BoardSound.h"
#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/slots/Slot.h"

#include <string>

namespace ZorvKel3::Elements {

using Engine::Tween;

namespace {

// Asks whether an instance is valid before fetching it, so callers need only a null check.
MissionManager* Missions()
{
    return MissionManager::IsValidInstance() ? MissionManager::Instance() : nullptr;
}

} // namespace

// The tick sounds once per call, however many bombs there are, and only if at least one still has
// time left. A bomb going from 1 to 0 is registered instead, and so is one already at zero.
void TimeBomb::UPDATE(Playboard& board)
{
    bool counted = false;
    for (Slots::Slot* slot : board.SlotList()) {
        auto* bomb = dynamic_cast<TimeBomb*>(slot->GetElement());
        if (!bomb)
            continue;
        if (bomb->UpdateTime()) {
            counted = true;
        } else if (MissionManager* missions = Missions()) {
            missions->RegisterTimeBomb(bomb);
        }
    }
    if (counted)
        PlaySfx(&ContentsSetting::m_sfxElementTimbombCount);
}

void TimeBomb::OnCreate()
{
    Colorable::OnCreate();
    if (Engine::Object* text = Owner().Find("Count"))
        m_countText = text->GetComponent<Engine::TextRenderer>();
    m_warning = Owner().Find("Warning");
    m_blink = Owner().Find("Blink");
}

void TimeBomb::Initialize(Slots::Slot* slot, ZorvKel3::Type type, ElementColor color)
{
    Colorable::Initialize(slot, type, color);
    // A level that names no rule for time bombs still plays: its bombs start from the default count.
    m_time = DEFAULT_TIME;
    // Only a positive value from the level replaces the default, so a rule with 0 still gives 15
    // turns.
    if (const Playboard* board = Playboard::Instance()) {
        if (const auto info = board->LevelData().GetSpawnInfo(SpawnType::TimeBomb); info && info->Value() > 0)
            m_time = info->Value();
    }
    if (m_countText) {
        Engine::Tweens::Kill(m_countText->Owner(), true);
        // Later spins add a full turn to the current angle, so the text has to start upright to
        // end upright.
        m_countText->Owner().SetLocalRotation(0);
        // The table starts at the colour whose value is 1. A colour of value 0 gives index -1,
        // fails the range check and keeps the style as it is.
        const int index = static_cast<int>(Color()) - 1;
        if (index >= 0 && index < static_cast<int>(COLORS)) {
            Engine::TextStyle style = m_countText->Style();
            style.color = m_textColors[static_cast<size_t>(index)];
            m_countText->SetStyle(style);
        }
        m_countText->SetColor(Engine::Color::WHITE);
    }
    if (m_blink)
        m_blink->SetActive(false);
    SetWarning(false);
    ShowTime();
}

void TimeBomb::ShowTime()
{
    if (m_countText)
        m_countText->SetText(std::to_string(m_time));
}

// Reads the ring itself, so a bomb built without a ring reports no warning whatever its count.
bool TimeBomb::IsWarning() const
{
    return m_warning && m_warning->ActiveSelf();
}

void TimeBomb::SetWarning(bool on)
{
    // Nothing happens when the state is unchanged. Going from 5 to 4 therefore leaves the ring's
    // endless pulse running smoothly instead of restarting it.
    if (!m_warning || m_warning->ActiveSelf() == on)
        return;
    m_warning->SetActive(on);
    Engine::Tweens::Kill(*m_warning, false);
    m_warning->SetLocalScale(1);
    if (on)
        Tween(*m_warning).Scale(1.15f, 0.4f).Ease(Engine::Ease::InOutSine).Loops(-1, Engine::LoopType::Yoyo);
}

void TimeBomb::Pulse(float scale)
{
    Engine::Handle<Engine::Object> self(Owner());
    // Two yoyo loops go out and back, 0.4 s in all. The final scale of 1 is set outright, since a
    // pulse that began during another would return to an in-between size.
    Tween(Owner()).Scale(scale, 0.2f).Loops(2, Engine::LoopType::Yoyo).OnComplete([self] {
        if (Engine::Object* object = self.Get())
            object->SetLocalScale(1);
    });
}

// From 6 the count drops to 5, the ring appears, the pulse is the strong one and the result is
// true. From 1 it drops to 0, the ring goes, the pulse is the mild one and the result is false. At
// zero or below it returns at once, with no animation.
bool TimeBomb::UpdateTime()
{
    if (m_time <= 0)
        return false;
    if (m_countText)
        Tween(m_countText->Owner()).LocalRotate(m_countText->Owner().LocalRotation() + 360, 0.3f);
    --m_time;
    ShowTime();
    const bool warning = m_time >= 1 && m_time <= WARNING_TIME;
    SetWarning(warning);
    Pulse(warning ? 1.3f : 1.15f);
    if (m_blink) {
        // One spark off the fuse.
        m_blink->SetActive(true);
        m_blink->SetLocalScale(0.4f);
        Engine::Handle<Engine::Object> spark(*m_blink);
        Tween(*m_blink).Scale(1.2f, 0.25f).Ease(Engine::Ease::OutQuad).OnComplete([spark] {
            if (Engine::Object* object = spark.Get())
                object->SetActive(false);
        });
    }
    return m_time > 0;
}

// The value is stored unclamped and the ring is hidden even for a low count. With 5 it stays
// hidden until the next UpdateTime brings the count to 4.
void TimeBomb::SetTime(int time)
{
    m_time = time;
    ShowTime();
    if (m_countText)
        Tween(m_countText->Owner()).LocalRotate(m_countText->Owner().LocalRotation() + 360, 0.3f);
    Pulse(1.3f);
    SetWarning(false);
}

void TimeBomb::Copy(const Element& source)
{
    // Takes over the count and the matching ring without the spin or pulse of a turn. Any other
    // kind of source leaves the bomb alone.
    if (const auto* bomb = dynamic_cast<const TimeBomb*>(&source)) {
        m_time = bomb->m_time;
        ShowTime();
        SetWarning(m_time >= 1 && m_time <= WARNING_TIME);
    }
}

Engine::Routine TimeBomb::DoExplosion()
{
    m_time = 0;
    ShowTime();
    Tween(Owner()).ShakePosition(1.25f, 0.1f, 50, 90);
    Tween(Owner()).ShakeScale(1.25f, 0.1f, 50, 90);
    // Matches the length of both shakes, so the fade and swell begin once they are over. The
    // routine does not wait for those last 0.25 s, nor does it remove the bomb.
    co_await Engine::Seconds(1.25f);
    if (Renderer())
        Tween(*Renderer()).Fade(0, 0.25f);
    Tween(Owner()).Scale(2, 0.25f);
    PlaySfx(&ContentsSetting::m_sfxElementTimbombExplode);
    if (const ContentsSetting* contents = ContentsSetting::Instance()) {
        const Engine::Vec3 at = Owner().Position();
        ZorvFrame::ObjectPoolManager::InstantiateVfx(contents->m_fxTimebombExplosionPrefab.Get(),
                                                     Engine::Vec3(at.x, at.y, at.z - 50), 1.5f);
    }
}

bool TimeBomb::Burst(int combo)
{
    SetWarning(false);
    PlaySfx(&ContentsSetting::m_sfxTimbombBurst);
    PlayGhost(0.5f);
    return Colorable::Burst(combo);
}

bool TimeBomb::UpdateMission()
{
    // When the base refuses, the mission check is skipped. Without a mission manager the result is
    // still true.
    if (!Element::UpdateMission())
        return false;
    if (MissionManager* missions = Missions())
        missions->Check(&Owner(), GetType(), Color());
    return true;
}

} // namespace ZorvKel3::Elements
