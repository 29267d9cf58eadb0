#pragma once

// A template read from an XML file. Each element names a registered type, <Object> for a plain child object, or
// another template; see TemplateLibrary for where files are found and TemplateCompiler.h for what a file may say.
// The file is compiled once into a flat description of objects and components with their parsed values, which
// Instantiate turns into objects, inactive until every field, id and handler is tied.

#include "engine/assets/Template.h"
#include "engine/core/Strings.h"

#include <memory>
#include <string>

namespace Engine {

namespace Detail {
struct CompiledTemplate;
} // namespace Detail

class XmlTemplate : public Template {
public:
    ~XmlTemplate() override;

    // A broken template makes an empty, inactive object of its name; the library never hands one out, but a
    // template may name one that is read after it.
    Object& Instantiate(Object* parent = nullptr) const override;

    const std::string& File() const { return m_file; }
    bool IsBroken() const { return m_broken; }
    // The objects an instance is made of.
    size_t ObjectCount() const;

private:
    friend class TemplateLibrary;

    // Only a library reads templates, since what they use is found through it.
    XmlTemplate(std::string name, std::string file);

    std::string m_file;
    std::unique_ptr<Detail::CompiledTemplate> m_compiled;
    bool m_broken = false;
};

} // namespace Engine
