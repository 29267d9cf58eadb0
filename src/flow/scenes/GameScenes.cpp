#include "flow/scenes/GameScenes.h"

#include "board/MissionManager.h"
#include "board/Playboard.h"
#include "content/ContentsSetting.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "flow/map/MapController.h"
#include "flow/scenes/IntroScene.h"
#include "flow/scenes/LobbySubscene.h"
#include "flow/scenes/MainScene.h"
#include "flow/scenes/PlaySubscene.h"
#include "flow/screens/GameBoardScreens.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIMessage.h"
#include "pieces/slots/Slot.h"
#include "services/ADManager.h"
#include "services/AnalyticsManagecr.h"
#include "services/CloudService.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"
#include "services/PushManager.h"
#include "services/SystemConfigure.h"

#include <algorithm>
#include <memory>

namespace ZorvKel3 {

using Engine::Object;
using Engine::Vec2;

namespace {

// The board's cells span x -6.75 to 6.75 and y -6.25 to 7.25 once it is centred; its frame adds a little.
constexpr Vec2 BOARD_CENTRE{0, 0.5f};
constexpr float BOARD_HALF_WIDTH = 7.3f;
constexpr float BOARD_HALF_HEIGHT = 7.3f;
// The play HUD's rows above and below the board, in design pixels.
constexpr float HUD_TOP = 360;
constexpr float HUD_BOTTOM = 300;
// The design picture behind the board, 1080x1920 pixels.
constexpr Vec2 BACKGROUND_SIZE{10.8f, 19.2f};

// Keeps the board between the HUD's rows in any window: a narrow one shows more above and below, a wide one more
// of the background beside it.
class PlayCamera : public Engine::Component {
public:
    void OnLateFrame() override
    {
        auto* camera = Owner().GetComponent<Engine::Camera>();
        const Vec2 screen = Engine::Camera::ScreenSize();
        if (!camera || screen.y <= 0)
            return;
        const float aspect = screen.x / screen.y;
        const ZorvFrame::UI::UIManager* ui =
            ZorvFrame::UI::UIManager::IsValidInstance() ? ZorvFrame::UI::UIManager::Instance() : nullptr;
        const float designHeight = ui ? ui->Canvas().Size().y : Engine::Canvas::REFERENCE_RESOLUTION.y;
        const float free = std::max(0.3f, (designHeight - HUD_TOP - HUD_BOTTOM) / designHeight);
        const float half = std::max(BOARD_HALF_HEIGHT / free, BOARD_HALF_WIDTH / aspect);
        camera->SetOrthographicSize(half);
        // The board sits in the middle of the room that the HUD leaves.
        const float shift = (HUD_TOP - HUD_BOTTOM) / 2 / designHeight * 2 * half;
        Owner().SetPosition({BOARD_CENTRE.x, BOARD_CENTRE.y + shift, -10});
    }
};

// Scales the background picture to cover whatever the camera shows, its foot on the bottom edge, so that a wide
// window loses sky rather than the meadow.
class CoverBackground : public Engine::Component {
public:
    void OnLateFrame() override
    {
        if (const Engine::Camera* camera = Engine::Camera::Main()) {
            const Engine::Rect visible = camera->VisibleWorldRect();
            const float scale = std::max(visible.Size().x / BACKGROUND_SIZE.x, visible.Size().y / BACKGROUND_SIZE.y);
            Owner().SetLocalScale(scale);
            Owner().SetPosition({visible.Center().x, visible.min.y + scale * BACKGROUND_SIZE.y / 2, 0});
        }
    }
};

template <class T>
void MakeService(const char* name)
{
    if (!T::IsValidInstance())
        Object::Create(name).AddComponent<T>();
}

ZorvFrame::UI::UIManager& MakeUI()
{
    Object& root = Object::Create("UI");
    auto& manager = root.AddComponent<ZorvFrame::UI::UIManager>();
    // The black of the fades between sub-scenes and scenes, over everything else.
    Object& fade = Object::Create("Fade", &root);
    auto& rect = fade.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    // Past the screen's edges, since the picture's own edge is soft.
    rect.SetSizeDelta({400, 400});
    auto& image = fade.AddComponent<Engine::UIImage>();
    image.SetSprite(Engine::Sprites::Find("ui/dimmer"));
    image.SetColor(Engine::Color::BLACK);
    fade.AddComponent<ZorvFrame::UI::FadeImage>();
    return manager;
}

void BuildBoot()
{
    // The text table is read once for the run, however often the boot scene is built.
    static ZorvFrame::TextTable texts = ZorvFrame::TextTable::LoadResources();
    static const bool textsReady = (texts.Initialize(), true);
    (void)textsReady;
    EnsureGameContents();

    MakeService<ZorvFrame::Sound::SoundManager>("Sound");
    MakeService<ZorvFrame::SystemConfigure>("SystemConfigure");
    MakeService<AnalyticsManagecr>("Analytics");
    MakeService<ZorvFrame::PushManager>("Push");
    MakeService<ZorvFrame::Ads::ADManager>("Advertisements");
    MakeService<ZorvFrame::PlatformService>("GamesService");
    MakeService<ZorvFrame::FacebookManager>("SocialLogin");
    MakeService<ZorvFrame::CloudService>("Cloud");

    Object::Create("Camera").AddComponent<Engine::Camera>().SetBackground({0.55f, 0.8f, 0.95f, 1});
    MakeUI();
    Object::Create("IntroScene").AddComponent<IntroScene>();
}

void BuildPlay(Object& parent, PlaySubscene& play)
{
    Object& background = Object::Create("Background", &parent);
    auto& renderer = background.AddComponent<Engine::SpriteRenderer>();
    renderer.SetSortingLayer(-100);
    background.AddComponent<CoverBackground>();
    play.SetBackgroundRenderer(&renderer);

    // Each episode's levels play over its own corner of the orchard.
    std::vector<std::string> backgrounds;
    const MapLayout& map = MapLayout::Game();
    for (const MapPageLayout& page : map.m_pages)
        backgrounds.insert(backgrounds.end(), page.m_buttons.size(), page.m_background);
    play.SetBackgrounds(std::move(backgrounds));

    Object& root = Object::Create("Playboard", &parent);
    Playboard& board = root.AddComponent<Playboard>();
    root.AddComponent<MissionManager>();
    Object& anchor = Object::Create("Field", &root);
    board.SetFieldAnchor(anchor);
    std::vector<Slots::Slot*> slots;
    for (int index = 0; index < LevelData::CELLS; ++index)
        slots.push_back(&Object::Create("Slot" + std::to_string(index), &anchor).AddComponent<Slots::Slot>());
    board.SetSlots(slots);
    static GameBoardScreens screens;
    board.SetScreens(&screens);
    play.SetBoard(&board);
}

template <class T>
T& MakeSubscene(Object& parent, const char* name, const char* hud)
{
    Object& object = Object::Create(name, &parent);
    T& subscene = object.AddComponent<T>();
    subscene.SetSubsceneName(name);
    subscene.SetHudName(hud);
    return subscene;
}

void BuildMain()
{
    EnsureGameContents();
    Object& cameraObject = Object::Create("Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetBackground({0.55f, 0.8f, 0.95f, 1});
    cameraObject.AddComponent<PlayCamera>();
    MakeUI();

    Object& root = Object::Create("MainScene");
    root.AddComponent<ZorvFrame::SubsceneManager>();
    MakeSubscene<IntroSubscene>(root, "intro", "Intro");
    MakeSubscene<LobbySubscene>(root, "lobby", "Lobby");
    auto& play = MakeSubscene<PlaySubscene>(root, "play", "Play");
    BuildPlay(play.Owner(), play);
    root.AddComponent<MainScene>();
}

} // namespace

bool EnsureGameContents()
{
    return ContentsSetting::Instance() || ContentsSetting::LoadGameContents();
}

void RegisterGameScenes(Engine::World& world)
{
    Engine::SceneDefinition boot;
    boot.name = "boot";
    boot.build = BuildBoot;
    boot.preparation = {[] { Engine::Sprites::Load("ui"); }, [] { Engine::Sprites::Load("logo"); }};
    world.RegisterScene(std::move(boot));

    Engine::SceneDefinition main;
    main.name = "main";
    main.build = BuildMain;
    // What the title and the lobby show; the board's atlases load as the first level starts, behind its loading
    // screen.
    for (const char* atlas : {"ui", "icons", "characters", "logo", "lobby", "orchard", "map1"})
        main.preparation.emplace_back([atlas] { Engine::Sprites::Load(atlas); });
    world.RegisterScene(std::move(main));
}

} // namespace ZorvKel3
