#pragma once

// Something that builds a scene object with its children and components: a template read from an XML file, or one
// written in code. Pools are keyed by template, and every instance is made the same way: the whole tree is built
// inactive, then activated as the template says, so each component's OnCreate finds all of its relatives.

#include <functional>
#include <string>

namespace Engine {

class Object;

class Template {
public:
    explicit Template(std::string name) : m_name(std::move(name)) {}
    virtual ~Template() = default;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Name() const { return m_name; }
    // A new instance under the parent (a root of the current scene without one), named like the template.
    virtual Object& Instantiate(Object* parent = nullptr) const = 0;

private:
    std::string m_name;
};

// A template whose tree is built by a function, for engine objects made in code and for tests.
class CodeTemplate : public Template {
public:
    using Build = std::function<void(Object& root)>;
    CodeTemplate(std::string name, Build build, bool active = true);
    Object& Instantiate(Object* parent = nullptr) const override;

private:
    Build m_build;
    bool m_active;
};

} // namespace Engine
