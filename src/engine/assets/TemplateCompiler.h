#pragma once

// Compiles one template file, with the templates it uses, into a CompiledTemplate. What a file may say:
//
//     <UIPause closeByBackkey="true">              a registered type: a node type makes a child object that
//       <Dialog title="@pause">                    carries it, a component type adds itself to the enclosing
//         <Row gap="48">                           object (at the root it makes the root object)
//           <MuteToggle id="soundToggle" onChange="OnSoundToggle"/>
//         </Row>
//         <Button style="go" onClick="Close"/>     another template by name: its root takes the use's attributes
//       </Dialog>                                  over its own, and its <Children/> holds the use's children
//     </UIPause>
//
//     <Object name="body" position="0 1.5">        a plain child object
//     <Include template="Dialog"/>                 a template by name, as <Dialog/> is
//     <Include file="parts/Frame.xml"/>            a file, relative to the one that includes it
//     <Style name="go" sprite="button_go"/>        attributes that style="go" (or style="go wide") applies under
//                                                  the element's own; a file's styles come before the shared ones
//
// Object attributes: name, id, active, position ("x y" or "x y z"), x, y, z, rotation (degrees anticlockwise), scale
// ("s", "x y" or "x y z"); on an element that makes an object they are the object's, so no field may take these
// names. A component takes enabled. Every other attribute goes to the component's Bind. The root
// object takes the template's name; any other object its name, else its id, else its element's name. A root that
// says includeOnly="true" is a part that only other templates use, and is not made on its own.
//
// Ids are scoped by use: a template used twice may name its parts alike. A ref looks for the id in the file in which
// its attribute (or, without one, its element) is written, then anywhere in the instance, where it must be unique. A
// handler is looked for on the event's object and its parents, then anywhere in the instance, where it must be
// offered once.

#include "engine/assets/CompiledTemplate.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/Strings.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Detail {

struct SourceFile;

struct SourceAttribute {
    std::string_view name;
    std::string_view value;
    const SourceFile* file = nullptr;
    int line = 0;
    int scope = 0;
    bool used = false;
};

using Attributes = std::vector<SourceAttribute>;

// A file as read, kept while the library lives, since templates that use it are compiled from it.
struct SourceFile {
    std::string path; // as messages show it
    std::string name; // the file's name without its folder and extension
    std::string text;
    pugi::xml_document document;
    std::vector<size_t> lineStarts;
    std::vector<TemplateError> errors; // of the file itself: its XML and its styles
    StringMap<Attributes> styles;

    bool Read(const std::filesystem::path& file);
    int LineAt(ptrdiff_t offset) const;
    int LineOf(pugi::xml_node node) const;
    int LineOf(pugi::xml_node node, std::string_view attribute) const;
    bool IsIncludeOnly() const;
};

class TemplateCompiler {
public:
    TemplateCompiler(TemplateLibrary& library, const XmlTemplate& target, SourceFile& source);
    ~TemplateCompiler();

    // None when the template is broken; Errors() then tells why.
    std::unique_ptr<CompiledTemplate> Compile();
    const std::vector<TemplateError>& Errors() const { return m_errors; }

    void Error(const SourceFile& file, int line, std::string message);
    void Error(const SourceAttribute& attribute, std::string message);
    TemplateLibrary& Library() const { return m_library; }

    struct Scope;
    struct PendingRef;
    struct PendingEvent;
    struct HandlerDecl;
    struct BuildComponent;

private:
    void Expand(pugi::xml_node element, const Scope& scope, int parent, const Attributes* over,
                std::string_view defaultName);
    void ExpandChildren(pugi::xml_node element, const Scope& scope, int parent);
    void ExpandTemplate(SourceFile& source, pugi::xml_node use, const Scope& scope, int parent,
                        const Attributes& attributes, std::string_view defaultName);
    void Include(pugi::xml_node element, const Scope& scope, int parent, Attributes& attributes);
    void PlaceChildren(pugi::xml_node marker, const Scope& scope, int parent);
    Attributes ReadAttributes(pugi::xml_node element, const Scope& scope);
    const Attributes* FindStyle(const SourceFile& file, std::string_view name);
    int AddObject(int parent, std::string_view name);
    void ApplyObjectAttributes(int object, Attributes& attributes);
    void AddComponent(const ComponentType& type, int object, const Scope& scope, Attributes& attributes,
                      const SourceFile& file, int line);
    void ReportUnused(const Attributes& attributes, std::string_view element);
    void Adopt(const SourceFile& source);
    void Resolve();
    int FindHandler(int object, const PendingEvent& event, std::string_view consumer);
    int FindId(int scope, const std::string& id, bool& ambiguous) const;
    bool HasComponent(int object, const RefOps& ops) const;

    TemplateLibrary& m_library;
    const XmlTemplate& m_target;
    SourceFile& m_source;
    std::vector<const SourceFile*> m_stack;
    std::vector<const SourceFile*> m_adopted;
    std::vector<CompiledObject> m_objects;
    std::vector<BuildComponent> m_components;
    std::map<std::pair<int, std::string>, int, std::less<>> m_ids;
    int m_nextScope = 0;
    int m_handlerSlots = 0;
    std::vector<TemplateError> m_errors;
};

} // namespace Engine::Detail
