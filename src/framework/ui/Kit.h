#pragma once

// The pieces of the interface kit that screens are written with: a button with its face and caption (styled
// "go", "plain", "red" or "grey"), and the dialog: a dimmer over the screen, a wood-framed paper with a ribbon
// title and a red cross, and a column that holds what the screen puts in it.

#include "engine/ui/Button.h"

#include <string>

namespace Engine {
class Label;
class UIImage;
struct Sprite;
} // namespace Engine

namespace ZorvFrame::UI {

class TextButton : public Engine::Button {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

    // A text id after '@', else the text itself.
    void SetText(std::string_view text);
    Engine::Label* Caption() const { return m_caption; }

    void OnPointerDown(const Engine::PointerData& data) override;
    void OnPointerUp(const Engine::PointerData& data) override;

private:
    void ShowPressed(bool pressed);

    const Engine::Sprite* m_sprite = nullptr;
    const Engine::Sprite* m_pressedSprite = nullptr;
    std::string m_text;
    Engine::UIImage* m_face = nullptr;
    Engine::Label* m_caption = nullptr;
};

class DialogFrame : public Engine::CanvasElement {
public:
    void Bind(Engine::Binder& binder) override;
    void OnCreate() override;

    Engine::Object* Frame() const { return m_frame; }
    void SetTitle(std::string_view title);
    Engine::Label* TitleLabel() const { return m_titleLabel; }

private:
    std::string m_title;
    Engine::Vec2 m_frameSize{0};
    bool m_closeButton = true;
    Engine::Object* m_frame = nullptr;
    Engine::Label* m_titleLabel = nullptr;
    Engine::Object* m_ribbon = nullptr;
    Engine::Object* m_close = nullptr;
};

} // namespace ZorvFrame::UI
