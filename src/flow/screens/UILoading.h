#pragma once

// The loading screen, the layer "Loading": a friend and a tip over the orchard while the lobby or a level gets
// ready. The tips come round in order, one for each opening in a run. It is reached from anywhere through OPEN and
// CLOSE.

#include "framework/ui/UILayer.h"

#include <string>
#include <vector>

namespace Engine {
class Label;
class UIImage;
struct Sprite;
} // namespace Engine

namespace ZorvKel3 {

class UILoading : public ZorvFrame::UI::UILayer {
public:
    void Bind(Engine::Binder& binder) override;
    void OnOpen() override;
    void OnClose() override;

    static UILoading* OPEN();
    static void CLOSE();

    static UILoading* Instance() { return s_instance.Get(); }
    static inline int s_count = 0;

private:
    Engine::Label* m_tipText = nullptr;
    Engine::UIImage* m_tipImage = nullptr;
    std::vector<const Engine::Sprite*> m_imageSrcs;
    std::vector<std::string> m_textIds;

    static inline Engine::Handle<UILoading> s_instance;
};

} // namespace ZorvKel3
