#pragma once

// The boot scene's one screen, the layer "Boot": the picture under the start, what shows while the services start,
// the loading bar, the debug mark and the full-screen fade. The boot scene drives them.

#include "framework/ui/UILayer.h"

namespace Engine {
class UIImage;
}

namespace ZorvFrame::UI {
class ProgressBar;
}

namespace ZorvKel3 {

class UIBoot : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;

    Engine::Object* LoadingProgress() const { return m_loadingProgress; }
    ZorvFrame::UI::ProgressBar* LoadingBar() const { return m_loadingBar; }
    Engine::UIImage* FadeImage() const { return m_fadeImage; }
    Engine::Object* DevIndicator() const { return m_devIndicator; }

private:
    Engine::Object* m_loadingProgress = nullptr;
    ZorvFrame::UI::ProgressBar* m_loadingBar = nullptr;
    Engine::UIImage* m_fadeImage = nullptr;
    Engine::Object* m_devIndicator = nullptr;
};

} // namespace ZorvKel3
