/*
 * Keeps one language tag for the whole program and a counter that rises only when a different tag
 * is set, so setting the same tag again makes no text reshape.
 */
#include "engine/text/TextStyle.h"

namespace Engine {

namespace {

std::string s_language = "en";
uint32_t s_generation = 0;

} // namespace

void SetTextLanguage(std::string tag)
{
    if (tag == s_language)
        return;
    s_language = std::move(tag);
    ++s_generation;
}

const std::string& TextLanguage()
{
    return s_language;
}

uint32_t TextLanguageGeneration()
{
    return s_generation;
}

} // namespace Engine
