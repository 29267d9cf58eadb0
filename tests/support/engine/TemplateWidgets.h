/*
 * Lets templates build components whose Bind methods name the fields, refs, events and handlers
 * they offer. The binder fills public members, so a test reads the result straight off a
 * component, or fires an event and looks at the counts and call lists that handlers leave behind.
 * Including the header is enough to make the types known, since the constant at its end registers
 * them.
 */
#pragma once

// Small components that template tests and benchmarks build from XML: a sprite with one field of every value kind,
// widgets with events, a popup with handlers and refs, and a panel that reaches its relatives when it is created.

#include "engine/assets/Binder.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

enum class TestKind {
    Normal,
    LineBomb,
    Rainbow,
};

class TestSprite : public Component {
public:
    // The quoted string, not the member's name, ties a field to its template: a member can be
    // renamed freely, but changing a string breaks the templates that use it.
    void Bind(Binder& binder) override
    {
        binder.Field("sprite", m_sprite);
        binder.Field("tint", m_tint);
        binder.Field("glow", m_glow);
        binder.Field("order", m_order);
        binder.Field("offset", m_offset);
        binder.Field("pivot", m_pivot);
        binder.Field("visible", m_visible);
        binder.Field("alpha", m_alpha);
        binder.Field("frames", m_frames);
        binder.Field("path", m_path);
        binder.Field("fall", m_fall);
        binder.Field("fade", m_fade);
    }

    std::string m_sprite;
    Color m_tint;
    Color m_glow;
    int m_order = 0;
    Vec2 m_offset{0};
    Vec3 m_pivot{0};
    bool m_visible = false;
    float m_alpha = 1;
    std::vector<int> m_frames;
    std::vector<Vec2> m_path;
    Curve m_fall;
    Gradient m_fade;
};

class TestPiece : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Field("kind", m_kind);
        binder.Field("burstFx", m_burstFx);
        binder.Ref("body", m_body);
        binder.Ref("decoGroup", m_decoGroup);
        binder.Ref("sprites", m_sprites);
    }

    TestKind m_kind = TestKind::Normal;
    const Template* m_burstFx = nullptr;
    Object* m_body = nullptr;
    std::vector<Handle<Object>> m_decoGroup;
    std::vector<TestSprite*> m_sprites;
};

class TestLabel : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Field("text", m_text);
        binder.Field("font", m_font);
        binder.Field("fontSize", m_fontSize);
    }

    std::string m_text;
    std::string m_font;
    int m_fontSize = 0;
};

class TestButton : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Field("sprite", m_sprite);
        binder.Field("size", m_size);
        binder.Field("text", m_text);
        binder.Ref("target", m_target, false);
        binder.Event("onClick", m_onClick);
    }

    void Click() const
    {
        // Calling an empty std::function throws std::bad_function_call, so the check lets a button
        // without a bound onClick be clicked to no effect.
        if (m_onClick)
            m_onClick();
    }

    std::string m_sprite;
    Vec2 m_size{0};
    std::string m_text;
    Handle<Object> m_target;
    std::function<void()> m_onClick;
};

class TestToggle : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Field("icon", m_icon);
        binder.Event("onChange", m_onChange);
    }

    std::string m_icon;
    // No method here calls this, so a test does it itself, and only on a bound toggle, since an
    // empty function throws.
    std::function<void(bool)> m_onChange;
};

class TestRow : public Component {
public:
    void Bind(Binder& binder) override { binder.Field("gap", m_gap); }

    float m_gap = 0;
};

// Inherits the row's Bind and gap unchanged; being a type of its own lets it be registered under a
// second name.
class TestColumn : public TestRow {};

// Shows its title on the label it names, which it can only do once its relatives are tied.
class TestPanel : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Field("sprite", m_sprite);
        binder.Field("title", m_title);
        binder.Ref("titleLabel", m_titleLabel);
    }
    void OnCreate() override
    {
        // Copies the title once, so a later change to m_title does not reach the label.
        if (m_titleLabel)
            m_titleLabel->m_text = m_title;
    }

    std::string m_sprite;
    std::string m_title;
    TestLabel* m_titleLabel = nullptr;
};

class TestPopup : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Field("closeByBackkey", m_closeByBackkey);
        binder.Ref("soundToggle", m_soundToggle);
        binder.Ref("musicToggle", m_musicToggle);
        binder.Ref("content", m_content, false);
        binder.Handler("Close", &TestPopup::Close);
        binder.Handler("OnHome", &TestPopup::OnHome);
        binder.Handler("OnSoundToggle", &TestPopup::OnSoundToggle);
        // Bound as a lambda where the others are member functions. It holds this, so it must not
        // run after the popup is gone.
        binder.Handler("OnMusicToggle", [this](bool on) { m_calls.push_back(on ? "music on" : "music off"); });
    }

    void Close() { m_calls.push_back("close"); }
    void OnHome() { m_calls.push_back("home"); }
    void OnSoundToggle(bool on) { m_calls.push_back(on ? "sound on" : "sound off"); }

    bool m_closeByBackkey = false;
    TestToggle* m_soundToggle = nullptr;
    Handle<TestToggle> m_musicToggle;
    Object* m_content = nullptr;
    // One entry for each handler call, in order: switching the sound off and then closing leaves
    // "sound off", "close".
    std::vector<std::string> m_calls;
};

class TestLinker : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Ref("early", m_early);
        binder.Ref("late", m_late);
        binder.Ref("missing", m_missing, false);
        binder.Handler("Pressed", [this] { ++m_presses; });
    }
    // Copies the text as it stands at this moment, so a test can tell whether the label already
    // had it when this component was created. "none" means no label was tied, which an empty text
    // would not show.
    void OnCreate() override { m_lateTextAtCreate = m_late ? m_late->m_text : "none"; }

    Object* m_early = nullptr;
    TestLabel* m_late = nullptr;
    Object* m_missing = nullptr;
    int m_presses = 0;
    std::string m_lateTextAtCreate;
};

class TestHost : public Component {
public:
    void Bind(Binder& binder) override
    {
        binder.Handler("Pressed", &TestHost::Pressed);
        // Both names run one method on one counter, so a call through each leaves m_presses at 2.
        binder.Handler("Hosted", &TestHost::Pressed);
    }
    void Pressed() { ++m_presses; }

    int m_presses = 0;
};

// Being inline, this is a single constant however many sources include the header, so the
// registrations run once in a program. The chain stops at the first one that returns false,
// leaving the types after it unregistered.
inline const bool TEMPLATE_WIDGETS_REGISTERED =
    RegisterComponent<TestSprite>("TestSprite") && RegisterComponent<TestPiece>("TestPiece") &&
    RegisterNode<TestLabel>("TestLabel") && RegisterNode<TestButton>("TestButton") &&
    RegisterNode<TestToggle>("TestToggle") && RegisterNode<TestRow>("TestRow") &&
    RegisterNode<TestColumn>("TestColumn") && RegisterNode<TestPanel>("TestPanel") &&
    RegisterComponent<TestPopup>("TestPopup") && RegisterComponent<TestLinker>("TestLinker") &&
    RegisterComponent<TestHost>("TestHost");

} // namespace Engine::Testing
