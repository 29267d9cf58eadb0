/*
 * Keeps a text's shaped layout and asks the current shaper for a new one only when an input
 * differs from the last shaping. A change of language reaches the blocks through the shared
 * generation number.
 */
#include "engine/ui/TextShaper.h"

namespace Engine {

void TextShaper::SetLanguage(std::string language)
{
    if (language == s_language)
        return;
    s_language = std::move(language);
    ++s_generation;
}

bool TextBlock::SetText(std::string_view text)
{
    if (text == m_text)
        return false;
    m_text.assign(text);
    return true;
}

// The block owns the layout: the pointer holds until a later call shapes again or finds no shaper.
const TextLayout* TextBlock::Layout(Vec2 box)
{
    TextShaper* shaper = TextShaper::Current();
    if (!shaper) {
        m_layout.reset();
        m_shapedBy = nullptr;
        return nullptr;
    }
    // A null layout is never a hit, so a shaping that gave none is tried again on the next call.
    if (m_layout && m_shapedBy == shaper && m_shapedGeneration == TextShaper::Generation() && m_shapedBox == box &&
        m_shapedText == m_text && m_shapedStyle == m_style)
        return m_layout.get();
    TextShaper::CountShape();
    m_layout = shaper->Shape(m_text, m_style, box, TextShaper::Language());
    m_shapedBy = shaper;
    m_shapedGeneration = TextShaper::Generation();
    m_shapedBox = box;
    // Assigning in place keeps the capacity, so a counter that changes every frame does not allocate here.
    m_shapedText.assign(m_text);
    m_shapedStyle = m_style;
    return m_layout.get();
}

bool TextBlock::Overflows(Vec2 box)
{
    const TextLayout* layout = Layout(box);
    return layout && layout->Overflows();
}

} // namespace Engine
