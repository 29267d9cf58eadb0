#pragma once

// Test equipment for the whole game: the real boot and main scenes on the services' local backends and the virtual
// clock, with the resources that the build made, played a frame at a time and driven by presses where a player
// would press: on a screen's button, on a board cell.

#include "engine/assets/TemplateLibrary.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/platform/Locale.h"
#include "engine/render/NullRenderDevice.h"
#include "framework/ui/UIManager.h"
#include "support/services/ServiceTwins.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ZorvKel3::Testing {

class GameRig {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr std::uint64_t SEED = 7;

    // The country of the device's locale decides which consent screen the first start shows.
    explicit GameRig(std::string country = {});
    ~GameRig();
    GameRig(const GameRig&) = delete;
    GameRig& operator=(const GameRig&) = delete;

    void Frame() { m_services.World().Frame(FRAME); }
    void Play(float seconds);
    // Plays until the condition holds; false when `seconds` of game time passed first.
    bool PlayUntil(const std::function<bool()>& condition, float seconds = 30);

    // The open layer of that name (a HUD or a popup), or none.
    ZorvFrame::UI::UILayer* Layer(std::string_view name) const;
    template <class T>
    T* Layer(std::string_view name) const
    {
        return dynamic_cast<T*>(Layer(name));
    }
    std::string CurrentSubscene() const;

    // Presses and releases the object's middle on the screen, as a finger would.
    void Press(const Engine::Object& object);
    // Presses the button of a layer that runs the handler, found by its caption's text id.
    bool PressButton(std::string_view layer, std::string_view captionTextId);
    // Presses the object of a layer that its template names so.
    bool PressNamed(std::string_view layer, std::string_view objectName);
    void Swipe(int x1, int y1, int x2, int y2);
    void TapCell(int x, int y);
    void BackKey();

    Testing::ServiceTwins& Services() { return m_services; }

private:
    void Touch(int kind, Engine::Vec2 screen);

    Testing::ServiceTwins m_services;
    Engine::NullRenderDevice m_device;
    Engine::Locale m_previousLocale;
    std::optional<Engine::Folders> m_previousFolders;
    std::unique_ptr<Engine::TemplateLibrary> m_templates;
    std::unique_ptr<Engine::PointerDispatcher> m_pointer;
};

} // namespace ZorvKel3::Testing
