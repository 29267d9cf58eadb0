#pragma once

// A tutorial step's words, at the top of the screen ("HowToPlayTop") or at its foot ("HowToPlayBottom"), with a
// continue button when the step waits for the player and a skip for the whole lesson. It leaves the board free to
// touch, and only one is open at a time.

#include "framework/ui/UILayer.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Label;
}

namespace ZorvKel3 {

class UIHowToPlay : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void OnClose() override;

    static UIHowToPlay* OPEN(const std::string& descId, bool isTop, bool withButton);
    static void CLOSE();
    static UIHowToPlay* Instance() { return s_instance.Get(); }

    void OnSkip();

    std::function<void()> OnSkipCallback;

private:
    Engine::Label* m_descText = nullptr;
    std::vector<Engine::Object*> m_continueGroup;
    Engine::Object* m_skipButton = nullptr;
    std::string m_descId;

    static inline Engine::Handle<UIHowToPlay> s_instance;
};

} // namespace ZorvKel3
