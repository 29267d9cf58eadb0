#pragma once

// Label components that show localised text on the label beside them (a world text or a canvas label): Localize
// shows the text of its id, Version the "version" text and the program's version. Both follow language changes
// while they are enabled.

#include "engine/scene/Component.h"
#include "engine/text/TextLabel.h"
#include "framework/ZorvFrame.h"
#include "framework/tables/TextTable.h"

#include <string>

namespace ZorvFrame {

class Localize : public Engine::Component {
public:
    ~Localize() override { TextTable::UnregisterCallback(m_callback); }

    const std::string& TextId() const { return m_textId; }
    // Shows the new text at once when the label is live.
    void SetTextId(std::string textId);

    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

private:
    void Refresh();

    Engine::TextLabel* m_uiText = nullptr;
    std::string m_textId;
    TextTable::CallbackId m_callback = 0;
};

class Version : public Engine::Component {
public:
    ~Version() override { TextTable::UnregisterCallback(m_callback); }

    // The version alone ("1.0.0"), without the program's name.
    static std::string AppVersion();

    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

private:
    void Refresh();

    Engine::TextLabel* m_uiText = nullptr;
    TextTable::CallbackId m_callback = 0;
};

} // namespace ZorvFrame
