/*
 * Runs start-up as one coroutine. OnCreate opens the boot layer and keeps pointers to its widgets,
 * OnFirstFrame initializes the tables and starts LoadingMainScene, and that routine drives the
 * widgets, testing each pointer for null. Services come up strictly in turn: Initialize, then a
 * wait object polled until it lets go, so a slow service holds back those after it, and a manager
 * without an instance is skipped together with its wait. The main scene loads last and is
 * activated only after the closing fade.
 */
#include "flow/scenes/IntroScene.h"

#include "content/ContentsSetting.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/text/TextFormat.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "flow/screens/UIBoot.h"
#include "framework/core/Log.h"
#include "framework/core/Options.h"
#include "framework/sound/SoundManager.h"
#include "framework/tables/TableManager.h"
#include "framework/ui/Progress.h"
#include "framework/ui/UIManager.h"
#include "services/ADManager.h"
#include "services/CloudService.h"
#include "services/FacebookManager.h"
#include "services/PlatformService.h"
#include "services/PushManager.h"
#include "services/SystemConfigure.h"

#include <algorithm>
#include <memory>

namespace ZorvKel3 {

using Engine::Seconds;
using Engine::While;
using ZorvFrame::Log;
using ZorvFrame::Options;
using ZorvFrame::SystemConfigure;
using ZorvFrame::UI::UIManager;

namespace {

// The main scene's index among the registered scenes.
constexpr size_t MAIN_SCENE_INDEX = 1;

// Takes the wait object by non-const reference, so one predicate serves each service's own
// WaitForInitialize type and the same object is polled until it is done.
template <class Wait>
bool StillWaiting(Wait& wait)
{
    return wait.KeepWaiting();
}

} // namespace

// The EU test comes first, so a locale that passed both tests would get "EUStipulation". An empty
// result means that no consent is needed.
std::string WaitForStipulation::RequiredLayer()
{
    if (SystemConfigure::IsLocaleInEU())
        return "EUStipulation";
    if (SystemConfigure::IsLocaleInKR())
        return "KRStipulation";
    return {};
}

WaitForStipulation::WaitForStipulation()
{
    Log::Trace("Wait for Terms of service & Privacy Policy check.");
    // A stored agreement yields the same empty name as a locale without terms, so one test below
    // covers both cases.
    const std::string layer = Options::TermsAndPrivacyAgreed() ? std::string() : RequiredLayer();
    ZorvFrame::UI::UILayer* screen =
        layer.empty() || !UIManager::IsValidInstance() ? nullptr : UIManager::Instance()->Open(layer);
    // With no screen, nothing would ever call the callback, so the wait must complete here or the
    // boot would hang. The stored agreement is left as it was.
    if (!screen) {
        m_completed = true;
        return;
    }
    // Any close of the screen counts as agreement; the screen therefore does not close by the back key.
    screen->OnClosedCallback = [this] {
        // The callback writes through this, so the object must stay alive at the same address
        // until the screen has closed; LoadingMainScene holds it as a local across the whole wait.
        Options::SetTermsAndPrivacyAgreed(true);
        m_completed = true;
    };
}

void IntroScene::OnCreate()
{
    Engine::Application::SetTargetFrameRate(60);
    Engine::Application::SetVerticalSync(true);
    Engine::Input::SetSingleTouch(true);
    if (UIManager::IsValidInstance()) {
        // When no UIBoot comes back, the four pointers stay null and the boot still runs, only
        // without its visuals.
        if (auto* boot = UIManager::Instance()->Open<UIBoot>("Boot")) {
            m_loadingProgress = boot->LoadingProgress();
            m_loadingBar = boot->LoadingBar();
            m_fadeImage = boot->FadeImage();
            m_devIndicator = boot->DevIndicator();
        }
    }
    if (m_loadingProgress)
        m_loadingProgress->SetActive(false);
    if (m_loadingBar) {
        m_loadingBar->InitValue(0);
        m_loadingBar->Owner().SetActive(false);
    }
    if (m_devIndicator)
        m_devIndicator->SetActive(false);
    // The cover starts active and black, hiding the layer until LoadingMainScene fades it out.
    if (m_fadeImage) {
        m_fadeImage->Owner().SetActive(true);
        m_fadeImage->SetColor(Engine::Color::BLACK);
    }
}

void IntroScene::OnFirstFrame()
{
    Scene::OnFirstFrame();
    if (ZorvFrame::TableManager::IsValidInstance())
        ZorvFrame::TableManager::Instance()->Initialize();
    StartRoutine("LoadingMainScene", LoadingMainScene());
}

void IntroScene::UpdateProgress(float value)
{
    // Only the upper end is clamped: 1.2 becomes 1, while a negative value would pass through.
    value = std::min(value, 1.0f);
    if (!m_loadingBar)
        return;
    m_loadingBar->SetValue(value, 0.25f);
    // P1 is the percent format with one decimal, so 0.45 is shown as 45.0 percent.
    m_loadingBar->SetText(Engine::FormatComposite("{0:P1}", value));
}

Engine::Routine IntroScene::LoadingMainScene()
{
    co_await Engine::EndOfFrame();

    if (m_fadeImage)
        Engine::Tween(*m_fadeImage).Fade(0, 1);
    // The fade above takes one second, so this pause leaves about half a second before the cover
    // is switched off.
    co_await Seconds(1.5f);

    if (m_fadeImage)
        m_fadeImage->Owner().SetActive(false);
    {
        // The block keeps stipulation alive while the predicate refers to it, and ends only once
        // KeepWaiting has turned false.
        WaitForStipulation stipulation;
        co_await While([&stipulation] { return stipulation.KeepWaiting(); });
    }

    Log::Trace("Initialize Managers.");
    if (ZorvFrame::Sound::SoundManager::IsValidInstance())
        ZorvFrame::Sound::SoundManager::Instance()->Initialize();
    const bool debug = SystemConfigure::IsValidInstance() && SystemConfigure::Instance()->IsDebugMode();
    if (m_devIndicator)
        m_devIndicator->SetActive(debug);
    co_await Engine::EndOfFrame();

    if (m_loadingProgress)
        m_loadingProgress->SetActive(true);
    if (SystemConfigure::IsValidInstance()) {
        SystemConfigure::Instance()->Initialize();
        // The wait object is created after Initialize and lives in the coroutine frame, so the
        // captured reference stays valid across suspensions. The service blocks below follow the
        // same pattern.
        SystemConfigure::WaitForInitialize wait;
        co_await While([&wait] { return StillWaiting(wait); });
    }
    if (ZorvFrame::PushManager::IsValidInstance()) {
        ZorvFrame::PushManager::Instance()->Initialize();
        ZorvFrame::PushManager::WaitForInitialize wait;
        co_await While([&wait] { return StillWaiting(wait); });
    }
    if (ZorvFrame::Ads::ADManager::IsValidInstance()) {
        const ContentsSetting* contents = ContentsSetting::Instance();
        // Stands in for each ad unit when the contents settings are absent, so the ad manager is
        // still initialized.
        const Unit none;
        ZorvFrame::Ads::ADManager::Instance()->Initialize(
            debug, contents ? contents->m_adsUnitInterstirial : none, contents ? contents->m_adsUnitRewarded : none,
            contents ? contents->m_adsUnitNative : none, contents ? contents->m_adsUnitBanner : none,
            contents ? contents->m_adsUnitMiddle : none, contents ? contents->m_adsUnitOpen : none);
        ZorvFrame::Ads::ADManager::WaitForInitialize wait;
        co_await While([&wait] { return StillWaiting(wait); });
    }
    if (ZorvFrame::PlatformService::IsValidInstance()) {
        ZorvFrame::PlatformService::Instance()->Initialize();
        ZorvFrame::PlatformService::WaitForInitialize wait;
        co_await While([&wait] { return StillWaiting(wait); });
    }
    if (ZorvFrame::FacebookManager::IsValidInstance()) {
        ZorvFrame::FacebookManager::Instance()->Initialize();
        ZorvFrame::FacebookManager::WaitForInitialize wait;
        co_await While([&wait] { return StillWaiting(wait); });
    }
    if (ZorvFrame::CloudService::IsValidInstance()) {
        ZorvFrame::CloudService::Instance()->Initialize();
        ZorvFrame::CloudService::WaitForInitialize wait;
        co_await While([&wait] { return StillWaiting(wait); });
    }

    Log::Trace("COMPLETED SERVICE MANAGER!");
    if (m_loadingProgress)
        m_loadingProgress->SetActive(false);
    if (m_loadingBar) {
        // The bar is flattened before it is shown, otherwise it would appear at full height before
        // growing in.
        m_loadingBar->Owner().SetLocalScale({1, 0, 1});
        m_loadingBar->Owner().SetActive(true);
        Engine::Tween(m_loadingBar->Owner()).ScaleY(1, 0.3f);
    }
    co_await Seconds(0.5f);

    std::shared_ptr<Engine::SceneLoad> load = Engine::World::Current().LoadSceneAsync(MAIN_SCENE_INDEX);
    // Must precede the loop: the loaded scene may not take over until the closing fade has run.
    load->SetAllowActivation(false);
    Engine::SceneLoad* loading = load.get();
    // A progress of 0.9 counts as loaded here, with activation still held back. The bar shows nine
    // tenths of the raw value, so 0.5 gives 0.45 and the loop ends below 0.81; the call after it
    // fills the bar to 1.
    while (loading->Progress() < 0.9f) {
        UpdateProgress(loading->Progress() * 0.9f);
        co_await Engine::NextFrame();
    }

    co_await Engine::EndOfFrame();
    UpdateProgress(1);
    if (m_fadeImage) {
        m_fadeImage->Owner().SetActive(true);
        // Alpha is reset to 0 so that the fade to black starts from a clear picture.
        m_fadeImage->SetColor(Engine::Color::BLACK.WithAlpha(0));
        Engine::Tween(*m_fadeImage).Fade(1, 1);
    }
    // Lasts as long as the fade, so the scenes change behind a black screen.
    co_await Seconds(1);
    loading->SetAllowActivation(true);
}

} // namespace ZorvKel3
