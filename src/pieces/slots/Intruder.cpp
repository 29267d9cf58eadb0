/*
 * Builds the crow and its bar as a small object tree and turns lost hit points into poses, tweens,
 * effects and sound. Build names the parts that OnCreate later looks up, Initialize fills in the
 * hit points and hides the crow and its bar, and Appear brings them in. DecHp and Attack pick a
 * pose through SetPose, and OnFrame counts that pose down and goes back to idle. The hit points
 * change at once while the bar follows in a tween, so m_curHp holds the real value and
 * m_shownRatio the share that the bar is heading for.
 */
#include "pieces/slots/Intruder.h"

#include "board/BoardSound.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/text/TextRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/core/Log.h"
#include "framework/pool/ObjectPoolManager.h"
#include "pieces/PieceTemplates.h"
#include "pieces/slots/BoardProperties.h"
#include "pieces/slots/PropertyFx.h"
#include "pieces/slots/Slot.h"

#include <algorithm>

namespace ZorvKel3::Slots {

using Engine::Object;

namespace {

// One value serves the nest, the crow and the m_depth of both classes, so a change here moves them
// together.
constexpr int DEPTH = -20;
const Engine::Color FEATHER{0.35f, 0.3f, 0.5f, 1};
const Engine::Color SPARK{1, 0.95f, 0.6f, 1};
// The crow's idle frames change this often.
constexpr float IDLE_FRAME_SECONDS = 0.45f;
// The bar's size in world units, under the nest.
constexpr float BAR_WIDTH = 2.2f;
constexpr float BAR_HEIGHT = 0.42f;
// The fill lies this much inside the track, and is never narrower than its rounded ends.
constexpr float BAR_INSET = 0.12f;
constexpr float FILL_MIN = 0.3f;

// Sliced drawing stretches the middle of a sprite and keeps its borders, so the rounded ends hold
// their shape when ShowHp changes the width.
void FitTo(Engine::SpriteRenderer& renderer, const char* sprite, Engine::Vec2 size)
{
    renderer.SetSprite(PropertyFx::Art(sprite));
    renderer.SetDrawMode(Engine::SpriteDrawMode::Sliced);
    renderer.SetSize(size);
}

} // namespace

// The child names are a contract with OnCreate: a part renamed here is not found there, its
// pointer stays null, and the later methods skip it without a message.
void Intruder::Build(Object& root)
{
    Object& centre = Object::Create("Centre", &root);
    // Position() adds the same offset to the root, so the effects play over the middle of the nest
    // and not over the top-left cell.
    centre.SetLocalPosition(Offset());
    PropertyFx::AddArt(centre, "Nest", "objects/intruder_nest", DEPTH, 0);
    PropertyFx::AddArt(centre, "Animator", "objects/intruder_idle_0", DEPTH, 2);

    Object& slider = Object::Create("Slider", &centre);
    slider.SetLocalPosition(Engine::Vec3(0, -1.2f, -0.05f));
    auto& track = slider.AddComponent<Engine::SpriteRenderer>();
    track.SetSortingLayer(PieceTemplates::COVER_LAYER);
    // The orders 95, 96 and 97 stack the track, the fill and the text, and their small steps in z
    // follow the same order.
    track.SetOrderInLayer(95);
    FitTo(track, "ui/progress_track", Engine::Vec2(BAR_WIDTH, BAR_HEIGHT));
    Object& fill = Object::Create("Fill", &slider);
    fill.SetLocalPosition(Engine::Vec3(0, 0, -0.005f));
    auto& bar = fill.AddComponent<Engine::SpriteRenderer>();
    bar.SetSortingLayer(PieceTemplates::COVER_LAYER);
    bar.SetOrderInLayer(96);
    FitTo(bar, "ui/progress_fill", Engine::Vec2(BAR_WIDTH - BAR_INSET, BAR_HEIGHT - BAR_INSET));
    Object& label = Object::Create("Text", &slider);
    label.SetLocalPosition(Engine::Vec3(0, 0, -0.01f));
    auto& text = label.AddComponent<Engine::TextRenderer>();
    Engine::TextStyle style;
    style.size = 30;
    style.minSize = 24;
    style.outlineWidth = 5;
    style.outlineColor = {0.3f, 0.15f, 0.2f, 1};
    style.wrap = false;
    text.SetStyle(style);
    text.SetSortingLayer(PieceTemplates::COVER_LAYER);
    text.SetOrderInLayer(97);
    root.AddComponent<Intruder>();
}

// Each lookup leans on the one before it, so a missing parent leaves its children null too. The
// hit points still count down without any of the art.
void Intruder::OnCreate()
{
    Property::OnCreate();
    Object* centre = Owner().Find("Centre");
    m_animationAnchor = centre ? centre->Find("Animator") : nullptr;
    m_body = m_animationAnchor ? m_animationAnchor->GetComponent<Engine::SpriteRenderer>() : nullptr;
    m_sliderGroup = centre ? centre->Find("Slider") : nullptr;
    Object* fill = m_sliderGroup ? m_sliderGroup->Find("Fill") : nullptr;
    m_hpFill = fill ? fill->GetComponent<Engine::SpriteRenderer>() : nullptr;
    Object* label = m_sliderGroup ? m_sliderGroup->Find("Text") : nullptr;
    m_hpText = label ? label->GetComponent<Engine::TextRenderer>() : nullptr;
}

void Intruder::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                          bool isInitiallySet)
{
    // The base call goes first, so that the depth and mission type set below stand whatever it
    // writes.
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::None;
    if (std::optional<IntruderData> data = IntruderData::ToObject(extraParam)) {
        m_data = std::move(*data);
    } else {
        // The level reader refuses such a file; an intruder made without parameters still has one hit point.
        Log::Error("The intruder has no valid parameters: " + extraParam);
        m_data = IntruderData{{}, 1};
    }
    m_curHp = m_data.HP;
    // The remembered share and the drawn bar are set together, so the tween of the first hit
    // starts from a full bar.
    m_shownRatio = 1;
    ShowHp(1);
    if (m_hpText)
        m_hpText->SetText("100%");
    if (m_animationAnchor) {
        // Tweens are ended before the scale is set; one still running would write its own scale
        // over the reset on its next frame.
        Engine::Tweens::Kill(*m_animationAnchor);
        m_animationAnchor->SetLocalScale(1);
        m_animationAnchor->SetActive(false);
    }
    if (m_body)
        m_body->SetColor(Engine::Color::WHITE);
    SetPose(Pose::Idle, 0);
    if (m_sliderGroup)
        m_sliderGroup->SetActive(false);
}

Engine::Vec3 Intruder::Position() const
{
    return Owner().Position() + Offset();
}

float Intruder::HpRatio() const
{
    // The casts keep this from being an integer division, which would give 0 after the first hit.
    // A maximum of 0 gives an empty bar instead of a division by zero.
    return m_data.HP > 0 ? static_cast<float>(m_curHp) / static_cast<float>(m_data.HP) : 0;
}

std::string Intruder::HpText() const
{
    // The cast cuts off the fraction: 2 of 3 hit points show as 66%. With 1 of 200 left the share
    // is 0.5%, which is cut to 0 and then raised to 1.
    int percent = static_cast<int>(HpRatio() * 100);
    if (m_curHp > 0 && percent < 1)
        percent = 1;
    return std::to_string(percent) + "%";
}

void Intruder::ShowHp(float ratio)
{
    if (!m_hpFill)
        return;
    // The left end stays put while the fill shrinks. The full fill is 2.2 - 0.12 = 2.08 wide; at
    // half it is 1.04 wide with its centre at -1.04 + 0.52 = -0.52, so its left end is still at
    // -1.04. At a tenth, 0.208 is raised to FILL_MIN.
    const float inner = BAR_WIDTH - BAR_INSET;
    const float width = std::max(FILL_MIN, inner * ratio);
    m_hpFill->SetSize(Engine::Vec2(width, BAR_HEIGHT - BAR_INSET));
    m_hpFill->Owner().SetLocalPosition(Engine::Vec3(-inner / 2 + width / 2, 0, -0.005f));
    // At a ratio of 0 the fill still has its least width, so only the transparent colour hides it.
    m_hpFill->SetColor(ratio > 0 ? Engine::Color::WHITE : Engine::Color{1, 1, 1, 0});
}

// The time matters for Hit and Attack alone; OnFrame never counts Idle or Die down, so their
// callers pass 0. The pose is stored before the check for a body, and the frame counters restart
// so that each pose begins at its first picture.
void Intruder::SetPose(Pose pose, float seconds)
{
    m_pose = pose;
    m_poseTime = seconds;
    m_frame = 0;
    m_frameTime = 0;
    if (!m_body)
        return;
    switch (pose) {
    case Pose::Idle:
        m_body->SetSprite(PropertyFx::Art("objects/intruder_idle_0"));
        break;
    case Pose::Hit:
    case Pose::Die:
        m_body->SetSprite(PropertyFx::Art("objects/intruder_hit"));
        break;
    case Pose::Attack:
        m_body->SetSprite(PropertyFx::Art("objects/intruder_attack_0"));
        break;
    }
}

void Intruder::OnFrame()
{
    if (!m_body || !m_animationAnchor || !m_animationAnchor->ActiveSelf())
        return;
    const float delta = Engine::Time::DeltaTime();
    if (m_pose == Pose::Hit || m_pose == Pose::Attack) {
        m_poseTime -= delta;
        m_frameTime += delta;
        // The test on m_frame makes the switch happen once. An attack of 0.5 s shows its first
        // picture for about 0.2 s and the second for the rest.
        if (m_pose == Pose::Attack && m_frameTime > 0.2f && m_frame == 0) {
            m_frame = 1;
            m_body->SetSprite(PropertyFx::Art("objects/intruder_attack_1"));
        }
        if (m_poseTime <= 0)
            SetPose(Pose::Idle, 0);
        return;
    }
    // Only Die gets this far without being idle: it has no end, so its picture stays while the
    // tween shrinks the crow.
    if (m_pose != Pose::Idle)
        return;
    m_frameTime += delta;
    if (m_frameTime < IDLE_FRAME_SECONDS)
        return;
    m_frameTime = 0;
    // Flips between 0 and 1. The time left over is dropped, so a long frame moves the animation on
    // by one picture at most.
    m_frame = 1 - m_frame;
    m_body->SetSprite(PropertyFx::Art(m_frame == 0 ? "objects/intruder_idle_0" : "objects/intruder_idle_1"));
}

void Intruder::Appear()
{
    if (m_animationAnchor) {
        m_animationAnchor->SetActive(true);
        m_animationAnchor->SetLocalScale(0.2f);
        // OutBack runs a little past the full size and settles back, which gives the entrance its
        // bounce.
        Engine::Tween(*m_animationAnchor).Scale(1, 0.4f).Ease(Engine::Ease::OutBack);
    }
    if (m_sliderGroup) {
        m_sliderGroup->SetActive(true);
        m_sliderGroup->SetLocalScale(0);
        Engine::Tween(*m_sliderGroup).Scale(1, 0.25f).Ease(Engine::Ease::OutBack);
    }
    PropertyFx::Play(PropertyFx::Kind::Puff, Position(), FEATHER, 1.5f);
    PlaySfx(&ContentsSetting::m_sfxIntruderAppear);
}

void Intruder::DecHp()
{
    // Further calls after the last hit point do nothing, so the death cannot play twice.
    if (m_curHp <= 0)
        return;
    --m_curHp;
    if (m_animationAnchor) {
        // Hits can come faster than the 0.3 s punch lasts. Ending the old one and going back to
        // scale 1 keeps a new punch from starting at a size caught halfway.
        Engine::Tweens::Kill(*m_animationAnchor, true);
        m_animationAnchor->SetLocalScale(1);
    }
    if (m_curHp <= 0) {
        PropertyFx::Play(PropertyFx::Kind::Stars, Position(), SPARK, 2);
        SetPose(Pose::Die, 0);
        if (m_sliderGroup)
            m_sliderGroup->SetActive(false);
        if (m_animationAnchor) {
            // The crow holds its hit picture for 0.3 s, then shrinks and tilts together for 0.6 s.
            // The bar is already hidden, so this branch returns without updating the fill or the
            // text.
            Engine::Tween(*m_animationAnchor).Scale(0, 0.6f).Ease(Engine::Ease::InBack).Delay(0.3f);
            Engine::Tween(*m_animationAnchor).LocalRotate(-25, 0.6f).Delay(0.3f);
        }
        PropertyFx::Play(PropertyFx::Kind::Puff, Position(), FEATHER, 1.5f);
        PlaySfx(&ContentsSetting::m_sfxIntruderDie);
        return;
    }
    SetPose(Pose::Hit, 0.35f);
    if (m_animationAnchor)
        Engine::Tween(*m_animationAnchor).PunchScale(Engine::Vec3(0.12f), 0.3f, 8, 1);
    // The old share must be read before it is replaced. With 10 hit points the first hit slides
    // the bar from 1 to 0.9, the second from 0.9 to 0.8.
    const float from = m_shownRatio;
    m_shownRatio = HpRatio();
    // The tween may outlast the intruder, so it holds a handle and looks it up for each value
    // instead of keeping a bare pointer.
    const Engine::Handle<Intruder> self(*this);
    Engine::Tween(*this).To([from] { return from; },
                            [self](float value) {
                                if (Intruder* live = self.Get())
                                    live->ShowHp(value);
                            },
                            m_shownRatio, 0.2f);
    if (m_hpText)
        m_hpText->SetText(HpText());
    Engine::Random& random = Engine::Random::Game();
    const Engine::Vec3 at = Position() + Engine::Vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0);
    const ContentsSetting* contents = ContentsSetting::Instance();
    if (contents && contents->m_fxIntruderHitPrefab.Get())
        ZorvFrame::ObjectPoolManager::InstantiateVfx(contents->m_fxIntruderHitPrefab.Get(), at, 1);
    else
        PropertyFx::Play(PropertyFx::Kind::Sparkle, at, SPARK);
}

void Intruder::Attack()
{
    // The pose lasts 0.1 s longer than the hop below. This is only the crow's movement; the prop
    // is not thrown from here.
    SetPose(Pose::Attack, 0.5f);
    if (m_animationAnchor)
        Engine::Tween(*m_animationAnchor).PunchPosition(Engine::Vec3(0, 0.25f, 0), 0.4f, 4, 0.5f);
}

Intruder* Intruder::Find(const Playboard& /*board*/)
{
    const std::vector<Intruder*> found = PropertiesOnBoard<Intruder>(PropertyType::Intruder);
    // When several are found the first one counts, so callers deal with a single intruder.
    return found.empty() ? nullptr : found.front();
}

void IntruderDummy::Initialize(Slot* slot, PropertyType type, int intParam, const std::string& extraParam,
                               bool isInitiallySet)
{
    // A dummy reads no hit points from its parameters; it takes only the crow's depth and its lack
    // of a mission.
    Property::Initialize(slot, type, intParam, extraParam, isInitiallySet);
    m_depth = DEPTH;
    m_missionType = MissionType::None;
}

} // namespace ZorvKel3::Slots
