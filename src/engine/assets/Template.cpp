/*
 * Makes an inactive root, runs the build function on it if there is one, and only then sets the
 * active state the template asks for.
 */
#include "engine/assets/Template.h"

#include "engine/scene/Object.h"

namespace Engine {

CodeTemplate::CodeTemplate(std::string name, Build build, bool active)
    : Template(std::move(name)), m_build(std::move(build)), m_active(active)
{
}

Object& CodeTemplate::Instantiate(Object* parent) const
{
    Object& root = Object::Create(Name(), parent);
    root.SetActive(false);
    if (m_build)
        m_build(root);
    root.SetActive(m_active);
    return root;
}

} // namespace Engine
