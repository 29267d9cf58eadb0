/*
 * Keeps the shared list of renderers in step with their lifetimes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

namespace Engine {

Renderer::Renderer()
{
    s_all.push_back(this);
}

Renderer::~Renderer()
{
    std::erase(s_all, this);
}

} // namespace Engine
