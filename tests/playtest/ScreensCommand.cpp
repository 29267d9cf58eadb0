// playtest screens: opens every layer that has a template in the resource folder's UI/, draws it on the offscreen
// device at the size given and writes DIR/<layer name>.png, then lists the layers and the texts that overflow
// their box, that have no text in the table in the language, or that have letters no font has, and the controls that
// a press cannot reach. A finding is any of these, or an error in the log. The busy indicator and a sheet of the
// interface kit's pieces (kit/UI/KitSampler.xml beside this file) are drawn the same way.

#include "Commands.h"
#include "Playtest.h"
#include "board/BoardScreens.h"
#include "content/ContentsSetting.h"
#include "content/LevelManager.h"
#include "content/Player.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/platform/Folders.h"
#include "engine/platform/MainThread.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawingPhase.h"
#include "engine/render/OffscreenDevice.h"
#include "engine/scene/World.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "flow/screens/services/ServiceViews.h"
#include "framework/tables/Language.h"
#include "framework/tables/TextTable.h"
#include "framework/ui/Progress.h"
#include "framework/ui/UIManager.h"
#include "services/PlatformService.h"
#include "services/Store.h"
#include "services/backends/AdCardView.h"
#include "services/backends/GamesBackend.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace Playtest {

namespace {

using Engine::Object;

// Takes "540x960" as 540, the letter x and 960. Both sides must lie between 64 and 8192, ends
// included, and a capital X is refused.
std::optional<Engine::Vec2> ParseSize(const std::string& text)
{
    int width = 0;
    int height = 0;
    char separator = 0;
    if (std::sscanf(text.c_str(), "%d%c%d", &width, &separator, &height) != 3 || separator != 'x' || width < 64 ||
        height < 64 || width > 8192 || height > 8192)
        return std::nullopt;
    return Engine::Vec2(static_cast<float>(width), static_cast<float>(height));
}

// The name must equal the stored name of a selectable language exactly, case included; anything
// else gives none, which the command refuses.
std::optional<ZorvFrame::Language> ParseLanguage(const std::string& name)
{
    for (const ZorvFrame::Language language : ZorvFrame::SelectableLanguages()) {
        if (ZorvFrame::StoredName(language) == name)
            return language;
    }
    return std::nullopt;
}

// The file stem is the name that the layer is opened by. Directory order is unspecified, so the
// sort is what keeps the pictures and the report in the same order from run to run. A folder that
// cannot be opened gives an empty list.
std::vector<std::string> LayerNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".xml" && entry.path().stem() != "Styles")
            names.push_back(entry.path().stem().string());
    }
    std::ranges::sort(names);
    return names;
}

// What a layer is opened with when it shows nothing without arguments.
ZorvFrame::UI::UIArgs ArgumentsOf(const std::string& layer)
{
    using ZorvFrame::TextTable;
    if (layer == "AdCard")
        return {ZorvKel3::AdCard{ZorvKel3::AdFormat::Rewarded, 0, 0, true, 5}, std::function<void()>()};
    if (layer == "AdBanner")
        return {ZorvKel3::AdCard{ZorvKel3::AdFormat::Banner, 1, 4, true, 0}};
    if (layer == "AdMiddle")
        return {ZorvKel3::AdCard{ZorvKel3::AdFormat::Middle, 2, 6, true, 0}};
    if (layer == "StoreSheet") {
        const auto* contents = ZorvKel3::ContentsSetting::Instance();
        ZorvKel3::StoreItem item;
        // Without content settings or products the sheet gets a default item. The price text is
        // made from the same item, so a price of 0.99 reads "$0.99".
        if (contents && !contents->m_iapProducts.empty())
            item = ZorvKel3::StoreItem::Of(contents->m_iapProducts.front());
        return {item, fmt::format("${:.2f}", item.price), std::function<void(bool)>()};
    }
    // The level screens show the first level, as a player meets them.
    const ZorvKel3::LevelManager* levels = ZorvKel3::LevelManager::Instance();
    // Falls back to an empty level when there is no level manager or the first level does not
    // load, so the layers below still get an argument of the right type.
    const ZorvKel3::LevelData first =
        levels ? levels->LoadLevel(1, ZorvKel3::LevelData::Mode::Normal).value_or(ZorvKel3::LevelData())
               : ZorvKel3::LevelData();
    if (layer == "Mission")
        return {1};
    if (layer == "MissionNoti")
        return {first, 1};
    if (layer == "LevelResultClear" || layer == "LevelResultFailed")
        return {1, first, 1240, 2};
    if (layer == "Continue")
        return {ZorvKel3::ContinueType::Moves, 1};
    if (layer == "HowToPlayTop" || layer == "HowToPlayBottom")
        return {std::string("tutorial_first_swap"), true};
    // The two empty values hold their places, so that the texts for no and yes stay fourth and
    // sixth. The texts are looked up at this moment, so the language has to be set before any
    // layer is opened.
    if (layer == "Message")
        return {TextTable::Localize("ad_tip_title_0"),
                TextTable::Localize("ad_tip_0"),
                std::any(),
                TextTable::Localize("no"),
                std::any(),
                TextTable::Localize("yes")};
    return {};
}

// The player in mid-game has signed in to the games service and holds a score on the level leaderboard.
void SeedGamesService(ZorvFrame::PlatformService& games)
{
    // The queue is drained between the two calls, so that whatever the sign-in posts to the main
    // thread has run before the score is reported. A last level of 0 is reported as 1.
    games.SignIn([](bool) {}, true);
    Engine::MainThread::Drain();
    games.ReportLeaderboard("Level", std::max(ZorvKel3::Player::LastLevel(), 1));
    Engine::MainThread::Drain();
}

// Draws what the layer holds after a second and a half, checks its texts and writes its picture.
void Capture(Engine::World& world, Engine::OffscreenDevice& device, const ZorvFrame::TextTable& table,
             const Object& root, const std::string& name, const std::filesystem::path& out,
             nlohmann::ordered_json& report, bool isLayer = true)
{
    // Everything below reads the state that the last of these frames leaves, the hit tests and the
    // pixels included, so the checks have to stay after the loop.
    for (int frame = 0; frame < 90; ++frame)
        world.Frame(1 / 60.0f);
    // The kit sheet and the busy indicator pass false: they are checked and drawn like the rest,
    // but do not appear in the list of layers.
    if (isLayer)
        report["layers"].push_back(name);
    for (Engine::Label* label : Engine::Label::All()) {
        // The list holds labels from outside this layer too, so only those shown beneath the root
        // are checked.
        if (!label->IsActiveAndEnabled() || !label->Owner().IsChildOf(root))
            continue;
        const std::string where = name + ":" + label->Owner().Name();
        // One label can land in several lists. The entries read layer:object, and a missing text
        // adds its id as a third part.
        if (label->Overflows())
            report["overflowingTexts"].push_back(where);
        if (label->MissingGlyphs() > 0)
            report["missingGlyphs"].push_back(where);
        // An id that the table lacks, or that has no text in this language, shows nothing a player can read.
        if (!label->TextId().empty()) {
            const ZorvFrame::TextData* row = table.Find(label->TextId());
            if (!row || (*row)[ZorvFrame::TextTable::CurLanguage()].empty())
                report["missingTexts"].push_back(where + ":" + label->TextId());
        }
    }
    // A control that lies off the screen, or under something else, cannot be pressed.
    const Engine::Vec2 screen = Engine::Camera::ScreenSize();
    std::vector<Engine::Selectable*> controls;
    root.GetComponentsInChildren(controls);
    for (const Engine::Selectable* control : controls) {
        if (!control->IsActiveAndEnabled() || !control->IsInteractable())
            continue;
        const Engine::Rect bounds = control->Rect().ScreenRect();
        // Only the centre is tested: a control that is covered at its edges but free in the middle
        // passes.
        const Engine::Graphic* hit = Engine::Canvas::RaycastAll(bounds.Center());
        // Half a pixel of slack absorbs rounding: on a screen 540 wide, a right edge at 540.4 is
        // inside and one at 541 is not.
        const bool inside = bounds.min.x >= -0.5f && bounds.min.y >= -0.5f && bounds.max.x <= screen.x + 0.5f &&
                            bounds.max.y <= screen.y + 0.5f;
        // The topmost graphic may belong to something beneath the control, such as the caption of
        // a button, and still counts as the control being hit.
        if (!inside || !hit || !hit->Owner().IsChildOf(control->Owner()))
            report["unreachableControls"].push_back(name + ":" + control->Owner().Name());
    }
    if (!Engine::SavePng(device.ReadPixels(), out / (name + ".png")))
        std::cerr << "playtest: cannot write the picture of " << name << '\n';
}

} // namespace

// Checks all arguments before it starts the platform, so a refused call opens no layer. After that
// the order matters: device, screen size, sprites, language and player are in place before the
// world exists, and the world is gone before sprites and device are withdrawn.
int ScreensCommand(const std::vector<std::string>& arguments)
{
    // The folder comes first. An option in its place means that the folder was forgotten, and is
    // not taken as a folder name.
    if (arguments.empty() || arguments[0].starts_with("--")) {
        std::cerr << "playtest: screens needs a folder for the pictures\n";
        return EXIT_REFUSED;
    }
    const std::filesystem::path out = arguments[0];
    const auto options = ParseOptions({arguments.begin() + 1, arguments.end()}, {"--language", "--size"});
    if (!options)
        return EXIT_REFUSED;
    std::string languageName = "english";
    std::string sizeText = "540x960";
    // With two known names, whatever is not the language is the size. A third option would need a
    // branch of its own here.
    for (const auto& [name, value] : *options)
        (name == "--language" ? languageName : sizeText) = value;
    const std::optional<ZorvFrame::Language> language = ParseLanguage(languageName);
    const std::optional<Engine::Vec2> size = ParseSize(sizeText);
    if (!language || !size) {
        std::cerr << "playtest: unknown language or size: " << languageName << ", " << sizeText << '\n';
        return EXIT_REFUSED;
    }
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::cerr << "playtest: cannot make " << out << ": " << error.message() << '\n';
        return EXIT_REFUSED;
    }

    // No folder is given, so the run works on a fresh one and leaves an existing save alone. It is
    // declared before everything that uses it and is therefore removed last.
    const DataFolder data(std::nullopt);
    const Platform platform = StartPlatform(data.Path());
    const std::filesystem::path resources = Engine::Folders::Current().resources;
    Engine::OffscreenDevice device(static_cast<int>(size->x), static_cast<int>(size->y));
    Engine::RenderDevice::SetCurrent(&device);
    // The camera gets the same size as the device, so that the bounds and hit tests in Capture
    // agree with the pixels of the picture.
    Engine::Camera::SetScreenSize(*size);
    Engine::Sprites::SetFolder(resources);
    ZorvFrame::TextTable table = ZorvFrame::TextTable::LoadResources();
    table.Initialize();
    ZorvFrame::TextTable::SetLanguage(*language);
    // When the contents fail to load the player is not loaded either, but the run goes on, and
    // ArgumentsOf falls back to its default values.
    if (ZorvKel3::ContentsSetting::LoadGameContents())
        ZorvKel3::Player::Load();

    // All five lists exist from the start, so each is printed even when it stays empty.
    nlohmann::ordered_json report = {{"layers", nlohmann::json::array()},
                                     {"overflowingTexts", nlohmann::json::array()},
                                     {"missingTexts", nlohmann::json::array()},
                                     {"missingGlyphs", nlohmann::json::array()},
                                     {"unreachableControls", nlohmann::json::array()}};
    {
        // Lives in an inner scope, so that the world, the drawing phase and the template library,
        // which work with the device and the resources, are destroyed before these are released
        // below.
        Engine::World world;
        Engine::DrawingPhase drawing(world, device);
        // The sampler's folder is searched for templates as well, but LayerNames reads only UI in
        // the resources, so the sheet has to be opened by name further down.
        Engine::TemplateLibrary library(resources, {"templates", "UI", KIT_SAMPLER_FOLDER});
        ZorvKel3::InstallServiceViews();
        SeedGamesService(Object::Create("Games").AddComponent<ZorvFrame::PlatformService>());
        Object::Create("Camera").AddComponent<Engine::Camera>();
        auto& manager = Object::Create("UI").AddComponent<ZorvFrame::UI::UIManager>();
        manager.OnInitialize();
        for (const std::string& name : LayerNames(resources / "UI")) {
            ZorvFrame::UI::UILayer* layer = manager.Open(name, ArgumentsOf(name));
            // A template for which no layer opens is passed over: it gets no picture and no place
            // in the list.
            if (!layer)
                continue;
            Capture(world, device, table, layer->Owner(), name, out, report);
            layer->OnClose();
            // The picture and the hit tests take in the whole screen, so a layer still standing
            // would show in the next picture and could cover its controls. This frame lets the
            // close take effect first.
            world.Frame(1 / 60.0f);
        }
        if (ZorvFrame::UI::UILayer* kit = manager.Open("KitSampler")) {
            // Both lookups may find nothing: without the sheet this picture is left out, and
            // without a gauge the sheet is drawn as its template has it.
            if (auto* gauge = kit->Owner().GetComponentInChildren<ZorvFrame::UI::ProgressBar>()) {
                gauge->InitValue(0.6f);
                gauge->SetText("12,480");
            }
            Capture(world, device, table, kit->Owner(), "KitSampler", out, report, false);
            kit->OnClose();
            world.Frame(1 / 60.0f);
        }
        manager.ShowProgress(true, false);
        // The root is the manager's own object, so labels and controls anywhere beneath it are
        // checked under the name Busy. That is why the other layers are closed by now.
        Capture(world, device, table, manager.Owner(), "Busy", out, report, false);
        manager.ShowProgress(false, false);
        world.Clear();
    }
    Engine::Sprites::UnloadAll();
    // The device is a local variable and was registered by its address, so it is withdrawn before
    // the function returns.
    Engine::RenderDevice::SetCurrent(nullptr);
    std::cout << report.dump() << std::endl;
    // The error count is read last, so that errors logged while layers close and the world is torn
    // down count as findings too.
    const bool findings = !report["overflowingTexts"].empty() || !report["missingTexts"].empty() ||
                          !report["missingGlyphs"].empty() || !report["unreachableControls"].empty() ||
                          platform.console->Errors() > 0;
    return findings ? EXIT_FINDING : EXIT_WELL;
}

} // namespace Playtest
