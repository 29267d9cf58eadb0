#pragma once

// The title, the HUD of the "intro" sub-scene: the five friends pop in around the name, a shine turns behind it,
// and the start button checks the running version against the latest release before it takes the player into
// the lobby.

#include "framework/ui/UILayer.h"

#include <string_view>

namespace Engine {
class Button;
class UIImage;
} // namespace Engine

namespace ZorvKel3 {

// True when `running` is an older release than `latest`, comparing the dotted numbers one by one as numbers, so
// that 1.10.0 is newer than 1.9.0; a missing part counts as 0 and any text after a part's digits is ignored.
bool IsOlderVersion(std::string_view running, std::string_view latest);

class UIIntro : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnEnabled() override;
    void OnOpen() override;

    void OnStart();
    bool VerifyVersion();
    void StartPlay();

    bool IsVerifyVersion = false;

private:
    Engine::Routine Appearing();
    Engine::Routine StartImpl();
    void Pop(Engine::Object* anchor, float duration);

    Engine::Object* m_frogAnchor = nullptr;
    Engine::Object* m_bearAnchor = nullptr;
    Engine::Object* m_catAnchor = nullptr;
    Engine::Object* m_bunnyAnchor = nullptr;
    Engine::Object* m_tigerAnchor = nullptr;
    Engine::Object* m_shineTransform = nullptr;
    Engine::UIImage* m_shineImage = nullptr;
    Engine::Button* m_startButton = nullptr;
    Engine::Object* m_biAnchor = nullptr;
    Engine::UIImage* m_fadeCover = nullptr;
    Engine::TweenHandle m_shineSpin;
    float m_shineSpeed = 1;
};

} // namespace ZorvKel3
