#pragma once

// What the canvas draws: images (a sprite, or plain colour, stretched, nine-sliced, tiled or filled over the
// rectangle) and labels (a text in the rectangle).
// A canvas graphic is a renderer, so tweens fade and tint it, but no camera draws it on its own: its canvas draws
// the whole tree in sibling order, with the alpha of the canvas groups above it and the clips of its masks.
//
// A graphic that is a raycast target takes presses in its rectangle for its object and the widgets above it;
// images are targets unless told not to be, labels are not.

#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextCache.h"
#include "engine/text/TextLabel.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct Sprite;

class Graphic : public Renderer {
public:
    Graphic() { SetLayerMask(0); }

    void Bind(Binder& binder) override;
    void OnCreate() override { m_rect = &m_rectSpec.Apply(Owner()); }

    Engine::Color Color() const override { return m_color; }
    void SetColor(Engine::Color color) override { m_color = color; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform& Rect() const { return m_rect ? *m_rect : m_rectSpec.Apply(Owner()); }

    // The canvas draws graphics; the frame's drawing passes them by.
    void Draw(DrawContext& /*context*/) override {}
    virtual void DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha) = 0;

protected:
    Engine::Color m_color;
    bool m_raycastTarget = true;

private:
    RectSpec m_rectSpec;
    RectTransform* m_rect = nullptr;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class UIImage : public Graphic {
public:
    void Bind(Binder& binder) override;

    const Engine::Sprite* Sprite() const { return m_sprite; }
    void SetSprite(const Engine::Sprite* sprite) { m_sprite = sprite; }
    ImageType Type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    FillMethod Fill() const { return m_fillMethod; }
    void SetFill(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    // A simple image keeps the sprite's proportions inside its rectangle.
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    // Gives the rectangle the sprite's own size.
    void SetNativeSize();

    void DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha) override;

private:
    const Engine::Sprite* m_sprite = nullptr;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Horizontal;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    bool m_preserveAspect = false;
    BlendMode m_blend = BlendMode::Alpha;
};

// A text in its rectangle, drawn as the text renderer shapes it: shaped once for its text, style, language, box
// and the canvas's scale, and again only when one of these changes.
class Label : public Graphic, public TextLabel {
public:
    Label();
    ~Label() override;

    void Bind(Binder& binder) override;
    void OnCreate() override;

    // The text as shown. A template's text that starts with '@' is a text id, which the translator turns into the
    // text of the current language (and again when the language changes).
    const std::string& Text() const override { return m_text; }
    void SetText(std::string text) override;
    const std::string& TextId() const { return m_textId; }
    void SetTextId(std::string_view id);

    // Sizes in design pixels.
    const TextStyle& Style() const { return m_style; }
    void SetStyle(TextStyle style);
    float FontSize() const { return m_style.size; }
    void SetFontSize(float size);
    // The language tag the text is shaped for; empty follows the game's language.
    const std::string& Language() const { return m_language; }
    void SetLanguage(std::string tag);

    // As last shaped (shaping at the design size when it has not been drawn): whether the text fits its
    // rectangle even shrunk, and how many of its letters no face has.
    bool Overflows();
    int MissingGlyphs();
    const RenderedText* Rendered() const { return m_rendered.get(); }

    // A text bent along a curve: each letter of the first line lifted (design pixels, up) and turned (degrees,
    // counter-clockwise) about the middle of its baseline. An empty bend, or one that does not match the letters,
    // draws the text straight.
    struct LetterBend {
        float lift = 0;
        float degrees = 0;
        bool operator==(const LetterBend&) const = default;
    };
    void SetBend(std::vector<LetterBend> bend) { m_bend = std::move(bend); }
    const std::vector<LetterBend>& Bend() const { return m_bend; }
    // The letters of the first line as last shaped (shaping them when needed), in design pixels from the top left
    // of the text's picture, y down. The style is told to measure them.
    std::vector<TextLetter> Letters();

    void DrawGraphic(DrawList& list, const SortKey& key, const Affine& toScreen, float alpha) override;

    using Translator = std::function<std::string(std::string_view id)>;
    static void SetTranslator(Translator translator) { s_translator = std::move(translator); }
    static std::string Translate(std::string_view id);

    static const std::vector<Label*>& All() { return s_all; }

private:
    void Retranslate();
    const RenderedText& Render(float scale);
    static float RasterScale(float exact);

    static inline Translator s_translator;
    static inline std::vector<Label*> s_all;

    std::string m_text;
    std::string m_templateText;
    std::string m_textId;
    TextStyle m_style;
    std::string m_language;
    static constexpr uint32_t UNTRANSLATED = ~0u;
    uint32_t m_translatedGeneration = UNTRANSLATED;
    std::shared_ptr<const RenderedText> m_rendered;
    float m_renderedScale = 0;
    Vec2 m_renderedBox{-1};
    uint32_t m_renderedGeneration = 0;
    bool m_dirty = true;
    std::vector<LetterBend> m_bend;
};

} // namespace Engine
