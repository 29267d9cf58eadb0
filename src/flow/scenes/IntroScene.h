#pragma once

// The boot scene's root: it sets the pace, loads the tables, fades in, waits for the terms and privacy agreement
// where the locale asks for one, starts the sound and then each platform service in turn, and loads the main scene
// behind a progress bar.

#include "framework/core/Scene.h"

#include <string>

namespace Engine {
class Object;
class UIImage;
} // namespace Engine

namespace ZorvFrame::UI {
class ProgressBar;
}

namespace ZorvKel3 {

// Keeps the boot road waiting until the consent screen that the locale asks for has closed. With the agreement
// already stored, or in a locale that asks for none, it is complete at once.
class WaitForStipulation {
public:
    WaitForStipulation();
    bool KeepWaiting() const { return !m_completed; }
    // The consent screen that the locale asks for, or none: "EUStipulation", "KRStipulation" or "".
    static std::string RequiredLayer();

private:
    bool m_completed = false;
};

class IntroScene : public ZorvFrame::Scene {
public:
    void OnCreate() override;
    void OnFirstFrame() override;

    void UpdateProgress(float value);

    // How many seconds each service may hold the boot road where the service itself sets no limit.
    static constexpr float SERVICE_WAIT_LIMIT = 5.0f;

private:
    Engine::Routine LoadingMainScene();

    Engine::Object* m_loadingProgress = nullptr;
    ZorvFrame::UI::ProgressBar* m_loadingBar = nullptr;
    Engine::UIImage* m_fadeImage = nullptr;
    Engine::Object* m_devIndicator = nullptr;
};

} // namespace ZorvKel3
