/*
 * Boots the game against a fixed locale, screen size and random seed, then lets a test drive it by
 * input events. Presses, swipes and taps all go through Touch, which queues one event and plays
 * one frame, so the game reacts as time moves on. Lookups go through Layer, which ignores screens
 * that are hidden or closing. The constructor changes engine-wide state and the destructor undoes
 * or resets it, so two rigs should not overlap.
 */
#include "support/flow/GameRig.h"

#include "board/Playboard.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasInput.h"
#include "engine/ui/Graphic.h"
#include "flow/scenes/GameScenes.h"
#include "flow/scenes/LobbySubscene.h"
#include "framework/core/Subscene.h"
#include "pieces/slots/Slot.h"

namespace ZorvKel3::Testing {

GameRig::GameRig(std::string country)
{
    Engine::Locale locale;
    locale.language = "en";
    locale.country = std::move(country);
    m_previousLocale = Engine::Locale::SetCurrent(std::move(locale));
    // Starts from a copy of the current folders, so only the resources folder differs. It is set
    // before the sprites and templates below are pointed at it.
    Engine::Folders folders = Engine::Folders::Current();
    folders.resources = Engine::Folders::FindResources(Engine::Folders::ExecutableFolder());
    m_previousFolders = Engine::Folders::SetCurrent(folders);
    Engine::Camera::SetScreenSize({540, 960});
    Engine::RenderDevice::SetCurrent(&m_device);
    Engine::Input::Reset();
    Engine::CanvasInput::Reset();
    Engine::Sprites::SetFolder(folders.resources);
    m_templates = std::make_unique<Engine::TemplateLibrary>(folders.resources);
    m_pointer = std::make_unique<Engine::PointerDispatcher>(*m_services.World());
    // The same seed plays the same game, so a journey meets the same boards every time.
    Engine::Random::SeedAll(SEED);
    LobbySubscene::ResetRun();
    RegisterGameScenes(*m_services.World());
    // Comes last, once the seed, the run state and the scene list are in place. The constructor
    // plays no frame itself; the caller does that.
    m_services.World()->LoadScene("boot");
}

GameRig::~GameRig()
{
    // The world is emptied first, while the templates, atlases and device that its objects may use
    // still exist. The device is unset after the atlases are unloaded, because m_device dies with
    // the rig.
    m_services.World()->Clear();
    m_pointer.reset();
    m_templates.reset();
    Engine::Sprites::UnloadAll();
    Engine::RenderDevice::SetCurrent(nullptr);
    Engine::Input::Reset();
    Engine::Time::SetTimeScale(1);
    if (m_previousFolders)
        Engine::Folders::SetCurrent(std::move(*m_previousFolders));
    Engine::Locale::SetCurrent(std::move(m_previousLocale));
}

void GameRig::Play(float seconds)
{
    // The small slack keeps a sum of frame times that lands a rounding error short of the end from
    // costing one more frame.
    const double end = Engine::Time::RealNow() + seconds - 1e-6;
    while (Engine::Time::RealNow() < end)
        Frame();
}

bool GameRig::PlayUntil(const std::function<bool()>& condition, float seconds)
{
    const double end = Engine::Time::RealNow() + seconds;
    // The condition is tested before the clock, so one that already holds succeeds without a
    // frame, and the last frame's outcome still counts. With 0 seconds one frame is played before
    // giving up, as the clock must pass the end.
    while (!condition()) {
        if (Engine::Time::RealNow() > end)
            return false;
        Frame();
    }
    return true;
}

ZorvFrame::UI::UILayer* GameRig::Layer(std::string_view name) const
{
    if (!ZorvFrame::UI::UIManager::IsValidInstance())
        return nullptr;
    ZorvFrame::UI::UILayer* layer = ZorvFrame::UI::UIManager::Instance()->Find(name);
    // A layer stops counting as soon as it starts closing, so waiting for it to be gone does not
    // wait for it to be destroyed.
    return layer && layer->Owner().ActiveInHierarchy() && !layer->IsClosing ? layer : nullptr;
}

std::string GameRig::CurrentSubscene() const
{
    if (!ZorvFrame::SubsceneManager::IsValidInstance())
        return {};
    const ZorvFrame::Subscene* current = ZorvFrame::SubsceneManager::Instance()->CurrentSubscene();
    return current ? current->SubsceneName() : std::string();
}

void GameRig::Touch(int kind, Engine::Vec2 screen)
{
    Engine::Input::Push({static_cast<Engine::PointerEvent::Kind>(kind), screen, 0});
    Frame();
}

void GameRig::Press(const Engine::Object& object)
{
    const auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect)
        return;
    // Taken once, so the release lands where the press did even if the object moves or shrinks in
    // the frame between. An object without a RectTransform gets no events and no frame.
    const Engine::Vec2 at = rect->ScreenRect().Center();
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Down), at);
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Up), at);
}

bool GameRig::PressButton(std::string_view layerName, std::string_view captionTextId)
{
    const ZorvFrame::UI::UILayer* layer = Layer(layerName);
    if (!layer)
        return false;
    for (const Engine::Label* label : Engine::Label::All()) {
        if (label->TextId() != captionTextId || !label->Owner().ActiveInHierarchy() ||
            !label->Owner().IsChildOf(layer->Owner()))
            continue;
        if (const auto* button = label->Owner().GetComponentInParent<Engine::Button>()) {
            Press(button->Owner());
            // Leaves the loop at once, since the frames played by the press may change the set of
            // labels being walked. True means a press was sent, not that the button acted on it.
            return true;
        }
    }
    return false;
}

namespace {

// Searches depth first, the root included, and the first active match in child order wins when
// names repeat.
const Engine::Object* FindNamed(const Engine::Object& root, std::string_view name)
{
    if (root.Name() == name && root.ActiveInHierarchy())
        return &root;
    for (size_t index = 0; index < root.ChildCount(); ++index) {
        if (const Engine::Object* found = FindNamed(root.Child(index), name))
            return found;
    }
    return nullptr;
}

} // namespace

bool GameRig::PressNamed(std::string_view layerName, std::string_view objectName)
{
    const ZorvFrame::UI::UILayer* layer = Layer(layerName);
    const Engine::Object* target = layer ? FindNamed(layer->Owner(), objectName) : nullptr;
    if (!target)
        return false;
    Press(*target);
    return true;
}

void GameRig::Swipe(int x1, int y1, int x2, int y2)
{
    const Playboard* board = Playboard::Instance();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!board || !camera)
        return;
    // Worked out anew for each event, so the end point is read after the frame that handled the
    // press. Both cells must have a slot on the board.
    const auto at = [&](int x, int y) { return camera->WorldToScreenPoint(board->GetSlot(x, y)->Position()); };
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Down), at(x1, y1));
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Move), at(x2, y2));
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Up), at(x2, y2));
}

void GameRig::TapCell(int x, int y)
{
    const Playboard* board = Playboard::Instance();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!board || !camera)
        return;
    // Read once, so press and release share one point and no movement turns the tap into a swipe.
    const Engine::Vec2 at = camera->WorldToScreenPoint(board->GetSlot(x, y)->Position());
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Down), at);
    Touch(static_cast<int>(Engine::PointerEvent::Kind::Up), at);
}

void GameRig::BackKey()
{
    Engine::Input::PushBackKey();
    Frame();
}

} // namespace ZorvKel3::Testing
