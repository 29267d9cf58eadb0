/*
 * Turns an XML template, with the templates it uses expanded in place, into the flat lists of a
 * CompiledTemplate. SourceFile::Read parses a file and indexes its lines and styles. Compile then
 * makes two passes over shared lists: Expand walks the elements, adds objects and components and
 * runs Bind on a prototype of each component, while Resolve ties the noted refs and events to
 * object indices and handler slots, which needs the whole tree. Errors are gathered so that one
 * compile can report several, and a single one means that no result is returned.
 */
#include "engine/assets/TemplateCompiler.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace Engine::Detail {

namespace {

// ApplyObjectAttributes marks each of these as used, so a name added here also needs a branch
// there, or its value is dropped without an error.
constexpr std::string_view OBJECT_ATTRIBUTES[] = {"name", "id", "active",   "position", "x",
                                                  "y",    "z",  "rotation", "scale"};

bool IsObjectAttribute(std::string_view name)
{
    return std::ranges::find(OBJECT_ATTRIBUTES, name) != std::end(OBJECT_ATTRIBUTES);
}

bool IsSpace(char character)
{
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can hold for the bytes of non-ASCII text.
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

bool HasElementChildren(pugi::xml_node node)
{
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            return true;
    }
    return false;
}

// Finds the first unused attribute of that name and marks it, so whatever is still unmarked once
// the object and Bind have taken theirs is what ReportUnused reports. The pointer leads into the
// vector and lasts only until the vector grows.
SourceAttribute* Take(Attributes& attributes, std::string_view name)
{
    for (SourceAttribute& attribute : attributes) {
        if (!attribute.used && attribute.name == name) {
            attribute.used = true;
            return &attribute;
        }
    }
    return nullptr;
}

// A later attribute replaces an earlier one of its name; ids of different uses are both kept, since each names the
// object in its own file.
void Set(Attributes& attributes, const SourceAttribute& attribute)
{
    for (SourceAttribute& existing : attributes) {
        // The whole entry is replaced, file, line and scope included, so a later error points to
        // the place whose value won. If a template's root has id="panel" and its use says
        // id="left", the two scopes differ and the object answers to both.
        if (existing.name == attribute.name && (attribute.name != "id" || existing.scope == attribute.scope)) {
            existing = attribute;
            return;
        }
    }
    attributes.push_back(attribute);
}

} // namespace

// False means only that the file could not be opened. Malformed XML still returns true, with an
// error recorded and an empty document.
bool SourceFile::Read(const std::filesystem::path& file)
{
    path = file.string();
    name = file.stem().string();
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return false;
    std::ostringstream contents;
    contents << stream.rdbuf();
    text = contents.str();

    // Line n starts at lineStarts[n - 1]: the text "a\nb" gives 0 and 2.
    lineStarts.push_back(0);
    for (size_t index = 0; index < text.size(); ++index) {
        if (text[index] == '\n')
            lineStarts.push_back(index + 1);
    }

    // Fixing the encoding to UTF-8 keeps the parser from converting the buffer, so its offsets can
    // be used as positions in text and lineStarts.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // The template name stays empty here because several templates may use this file; Adopt
        // fills it in for each of them.
        errors.push_back(
            {{}, path, LineAt(result.offset), fmt::format("not well-formed XML: {}", result.description())});
        // A failed parse can leave a partial tree. Without the reset, Compile would find a root
        // and expand half a file.
        document.reset();
        return true;
    }

    // Styles are found wherever they stand in the file, before any element is compiled.
    for (const pugi::xpath_node found : document.select_nodes("//Style")) {
        const pugi::xml_node style = found.node();
        const std::string_view styleName = style.attribute("name").value();
        if (styleName.empty()) {
            errors.push_back({{}, path, LineOf(style), "a <Style> needs a name"});
            continue;
        }
        // The first style of a name stays and later ones are only reported.
        if (styles.contains(styleName)) {
            errors.push_back({{}, path, LineOf(style), fmt::format("a second style named '{}'", styleName)});
            continue;
        }
        Attributes& values = styles[std::string(styleName)];
        for (const pugi::xml_attribute attribute : style.attributes()) {
            // No scope is given, since it depends on the element that uses the style;
            // ReadAttributes sets it on its own copy.
            if (std::string_view(attribute.name()) != "name")
                values.push_back({attribute.name(), attribute.value(), this, LineOf(style, attribute.name())});
        }
    }
    return true;
}

int SourceFile::LineAt(ptrdiff_t offset) const
{
    if (offset < 0)
        return 1;
    return static_cast<int>(std::ranges::upper_bound(lineStarts, static_cast<size_t>(offset)) - lineStarts.begin());
}

int SourceFile::LineOf(pugi::xml_node node) const
{
    return LineAt(node.offset_debug());
}

// The parser keeps no places of attributes, so the attribute is looked for in the element's start tag.
int SourceFile::LineOf(pugi::xml_node node, std::string_view attribute) const
{
    const ptrdiff_t start = node.offset_debug();
    if (start < 0)
        return 1;
    // The search ends at the first '>' after the element's start. If there is none, end is npos
    // and the loop stops when find returns npos as well.
    const size_t end = text.find('>', static_cast<size_t>(start));
    for (size_t at = text.find(attribute, static_cast<size_t>(start)); at < end;
         at = text.find(attribute, at + attribute.size())) {
        size_t after = at + attribute.size();
        while (after < text.size() && IsSpace(text[after]))
            ++after;
        // A match counts only as a whole name, with a space before it and '=' after it. In <Object
        // xy="1" x="2"> a search for x passes over xy, because y follows instead of '='. An
        // element's offset points behind its '<', so at - 1 is still inside the text.
        if (IsSpace(text[at - 1]) && after < text.size() && text[after] == '=')
            return LineAt(static_cast<ptrdiff_t>(at));
    }
    // When the attribute is not found, the line of the element itself has to do.
    return LineAt(start);
}

// A missing attribute or a document without a root reads as false, since pugixml's empty handles
// return defaults.
bool SourceFile::IsIncludeOnly() const
{
    return document.document_element().attribute("includeOnly").as_bool();
}

// One use of a template file during the expansion. Each use gets a new id, so the ids written in a
// file that is used twice stay apart. Scopes are locals of Compile and ExpandTemplate, and inner
// ones point to outer ones, so no pointer to a scope may be kept for Resolve; pending refs store
// the number instead.
struct TemplateCompiler::Scope {
    int id = 0;
    const SourceFile* file = nullptr;
    const Scope* outer = nullptr; // where the use of this template was written; none for the compiled file
    pugi::xml_node use;           // whose children <Children/> places
    // Mutable because scopes are passed as const, yet PlaceChildren has to leave its mark for
    // ExpandTemplate to check.
    mutable bool childrenPlaced = false;
};

// A ref as it was written, kept until Resolve because it may name an object that comes later in
// the tree. The file and line are those of the attribute, or of the element when the ref has no
// attribute.
struct TemplateCompiler::PendingRef {
    std::string name;
    std::vector<std::string> ids; // one for a plain ref; an empty one leaves a list's entry empty
    int scope = 0;
    const RefOps* ops = nullptr;
    bool required = true;
    const SourceFile* file = nullptr;
    int line = 0;
};

struct TemplateCompiler::PendingEvent {
    std::string name;
    std::string handler; // empty when the element names none
    const CallOps* ops = nullptr;
    const SourceFile* file = nullptr;
    int line = 0;
};

// The slot stays -1 until FindHandler ties a first event to the handler.
struct TemplateCompiler::HandlerDecl {
    std::string name;
    const CallOps* ops = nullptr;
    int slot = -1;
};

// A component while it is compiled. Only data goes into the result; the prototype must live
// through Resolve, where HasComponent tests refs against it. The object is an index into
// m_objects.
struct TemplateCompiler::BuildComponent {
    CompiledComponent data;
    std::unique_ptr<Component> prototype;
    int object = 0;
    const SourceFile* file = nullptr;
    int line = 0;
    std::vector<PendingRef> refs;
    std::vector<PendingEvent> events;
    std::vector<HandlerDecl> handlers;
};

namespace {

// Runs Bind on the prototype: parses the values that the element gives and notes the refs, events and handlers.
class CompileBinder final : public Binder {
public:
    CompileBinder(TemplateCompiler& compiler, TemplateCompiler::BuildComponent& build, Attributes& attributes,
                  int scope)
        : Binder(*build.prototype), m_compiler(compiler), m_build(build), m_attributes(attributes), m_scope(scope)
    {
    }

private:
    void BindField(std::string_view name, const ValueOps& ops, void* field) override
    {
        StoredValue stored(std::string(name), ops);
        if (SourceAttribute* attribute = Take(m_attributes, name)) {
            // The created value has to be given back: on success stored takes it over and destroys
            // it later, on failure it is destroyed here.
            void* value = ops.create();
            ParseContext context(&m_compiler.Library());
            if (ops.parse(attribute->value, value, context)) {
                // The prototype sees its values, so a Bind that branches on one takes the same path each time.
                ops.assign(field, value);
                stored.SetValue(value);
            } else {
                ops.destroy(value);
                m_compiler.Error(*attribute, fmt::format("{}=\"{}\" of <{}>: {}", name, attribute->value,
                                                         m_build.data.type->name, context.Reason()));
            }
        }
        // A field without a valid value is stored too, with a null value, so that the list keeps
        // step with the calls in Bind.
        m_build.data.fields.push_back(std::move(stored));
    }

    void BindRef(std::string_view name, const RefOps& ops, void* /*field*/, bool required) override
    {
        TemplateCompiler::PendingRef ref{std::string(name), {}, m_scope, &ops, required, m_build.file, m_build.line};
        const SourceAttribute* attribute = Take(m_attributes, name);
        // Without resize it is a plain ref, which looks for an id equal to its own name when the
        // element gives none. A list without an attribute simply stays empty.
        if (!ops.resize) {
            ref.ids.emplace_back(attribute ? attribute->value : name);
        } else if (attribute) {
            // The value "a - b" gives the ids "a", "" and "b". The empty one keeps its place in
            // the list and ends up as -1.
            for (const std::string_view id : Split(attribute->value, " \t\r\n,"))
                ref.ids.emplace_back(id == "-" ? std::string_view() : id);
        }
        if (attribute) {
            // An id is looked up first in the scope where it was written. For an attribute passed
            // in by the use of a template, that is the scope of the using file and not of the
            // component's own.
            ref.scope = attribute->scope;
            ref.file = attribute->file;
            ref.line = attribute->line;
        }
        m_build.refs.push_back(std::move(ref));
    }

    void BindHandler(std::string_view name, const CallOps& ops, const void* /*source*/,
                     void* (* /*make*/)(const void* source)) override
    {
        m_build.handlers.push_back({std::string(name), &ops});
    }

    // An event that the element does not mention keeps an empty handler name, which Resolve turns
    // into -1 without an error.
    void BindEvent(std::string_view name, const CallOps& ops, void* /*field*/) override
    {
        TemplateCompiler::PendingEvent event{std::string(name), {}, &ops, m_build.file, m_build.line};
        if (const SourceAttribute* attribute = Take(m_attributes, name)) {
            event.handler = attribute->value;
            event.file = attribute->file;
            event.line = attribute->line;
        }
        m_build.events.push_back(std::move(event));
    }

    TemplateCompiler& m_compiler;
    TemplateCompiler::BuildComponent& m_build;
    Attributes& m_attributes;
    int m_scope;
};

} // namespace

TemplateCompiler::TemplateCompiler(TemplateLibrary& library, const XmlTemplate& target, SourceFile& source)
    : m_library(library), m_target(target), m_source(source)
{
}

TemplateCompiler::~TemplateCompiler() = default;

// The error carries the name of the template being compiled and the path of the file at fault,
// which differ when the mistake is in a template used inside it.
void TemplateCompiler::Error(const SourceFile& file, int line, std::string message)
{
    m_errors.push_back({m_target.Name(), file.path, line, std::move(message)});
}

void TemplateCompiler::Error(const SourceAttribute& attribute, std::string message)
{
    Error(*attribute.file, attribute.line, std::move(message));
}

// Brings in the errors found while reading a source, once per compile however often the source is
// used. The loop works on copies, so the source's own list stays without a template name for the
// next compile.
void TemplateCompiler::Adopt(const SourceFile& source)
{
    if (std::ranges::find(m_adopted, &source) != m_adopted.end())
        return;
    m_adopted.push_back(&source);
    for (TemplateError error : source.errors) {
        error.templateName = m_target.Name();
        m_errors.push_back(std::move(error));
    }
}

std::unique_ptr<CompiledTemplate> TemplateCompiler::Compile()
{
    Adopt(m_source);
    const pugi::xml_node root = m_source.document.document_element();
    if (!root) {
        // If Adopt has already brought an error that explains the missing root, a second message
        // would only add noise.
        if (m_errors.empty())
            Error(m_source, 1, "the file has no root element");
        return nullptr;
    }
    Scope top{m_nextScope++, &m_source};
    // The compiled file goes on the stack as well, so that a template further in that uses it
    // again is caught.
    m_stack.push_back(&m_source);
    Expand(root, top, -1, nullptr, m_target.Name());
    m_stack.pop_back();
    // This happens when the root is a <Style> or a <Children/>, neither of which makes an object
    // here or records an error.
    if (m_objects.empty() && m_errors.empty())
        Error(m_source, m_source.LineOf(root), fmt::format("<{}> makes no object", root.name()));
    // Resolve runs even after errors in the expansion, so bad refs and events are reported in the
    // same compile.
    Resolve();
    if (!m_errors.empty())
        return nullptr;

    auto compiled = std::make_unique<CompiledTemplate>();
    compiled->objects = std::move(m_objects);
    // The list cannot be empty here, since that would have been an error above. Object 0 is the
    // root, and it takes the template's name even if its element has a name or id of its own.
    compiled->objects[0].name = m_target.Name();
    compiled->components.reserve(m_components.size());
    // The order must be kept, because the objects hold indices into this list.
    for (BuildComponent& build : m_components)
        compiled->components.push_back(std::move(build.data));
    compiled->handlerSlots = m_handlerSlots;
    return compiled;
}

// Handles one element by its tag, with the built-in tags first, then component types, then
// templates. A parent of -1 means there is no enclosing object. The attributes in over come from
// the use of a template and are passed only for that template's root, where they override its own.
// The default name is for an object without a name or id; if it is empty, the tag serves.
void TemplateCompiler::Expand(pugi::xml_node element, const Scope& scope, int parent, const Attributes* over,
                              std::string_view defaultName)
{
    const std::string_view tag = element.name();
    const SourceFile& file = *scope.file;
    const int line = file.LineOf(element);
    if (tag == "Style")
        return;
    if (tag == "Children") {
        PlaceChildren(element, scope, parent);
        return;
    }

    Attributes attributes = ReadAttributes(element, scope);
    if (element == file.document.document_element()) {
        // Allowed only on the root of a file. It is taken so that it is not reported as unknown,
        // and parsed just to report a bad value, since IsIncludeOnly reads it from the document.
        // This comes before the merge below, so an includeOnly given by a use of the template is
        // not accepted in its place.
        if (SourceAttribute* includeOnly = Take(attributes, "includeOnly")) {
            bool ignored = false;
            ParseContext context;
            if (!ValueKind<bool>::Parse(includeOnly->value, ignored, context))
                Error(*includeOnly, fmt::format("includeOnly=\"{}\": {}", includeOnly->value, context.Reason()));
        }
    }
    if (over) {
        // The used marks travel along: the template attribute that Include has taken arrives here
        // as used, so the root neither applies it nor reports it.
        for (const SourceAttribute& attribute : *over)
            Set(attributes, attribute);
    }

    if (tag == "Include") {
        Include(element, scope, parent, attributes);
        return;
    }
    if (tag == "Object") {
        // The object is added before its children are expanded, which gives the order of parents
        // before children. It is passed on as an index because the list may move its objects as it
        // grows.
        const int object = AddObject(parent, defaultName.empty() ? tag : defaultName);
        ApplyObjectAttributes(object, attributes);
        ReportUnused(attributes, tag);
        ExpandChildren(element, scope, object);
        return;
    }
    if (const ComponentType* type = ComponentRegistry::Find(tag)) {
        // After this error the work goes on with the component type, which wins over the template.
        if (m_library.Exists(tag))
            Error(file, line, fmt::format("<{}> names both a component type and a template", tag));
        int object = parent;
        // A plain component joins the enclosing object. Without one, at the root of the compiled
        // template, it gets an object of its own and may set that object's attributes, just as a
        // node type does.
        if (type->kind == ComponentKind::Node || parent < 0) {
            object = AddObject(parent, defaultName.empty() ? tag : defaultName);
            ApplyObjectAttributes(object, attributes);
        }
        // The object has taken its attributes by now, so on an element that makes an object,
        // position sets the transform and never reaches a field of that name.
        AddComponent(*type, object, scope, attributes, file, line);
        ReportUnused(attributes, tag);
        // For a plain component this is still the enclosing object, so elements nested in the
        // component go to that object too.
        ExpandChildren(element, scope, object);
        return;
    }
    if (SourceFile* source = m_library.SourceOf(tag)) {
        ExpandTemplate(*source, element, scope, parent, attributes, defaultName);
        return;
    }
    Error(file, line, fmt::format("unknown element <{}>: no component type or template has that name", tag));
}

void TemplateCompiler::ExpandChildren(pugi::xml_node element, const Scope& scope, int parent)
{
    for (const pugi::xml_node child : element.children()) {
        // Children get neither overriding attributes nor a default name, since both are meant for
        // a template's root alone.
        if (child.type() == pugi::node_element)
            Expand(child, scope, parent, nullptr, {});
    }
}

// Expands the root of another file in the place of the element that uses it. The new scope
// remembers that element and the scope it was written in, so that <Children/> can go back to them.
void TemplateCompiler::ExpandTemplate(SourceFile& source, pugi::xml_node use, const Scope& scope, int parent,
                                      const Attributes& attributes, std::string_view defaultName)
{
    const int line = scope.file->LineOf(use);
    // The stack holds the files being expanded now. If A uses B and B uses A, the stack is A, B
    // when A comes up again, and the recursion ends here. Two uses side by side are fine, as the
    // first is popped before the second starts.
    if (std::ranges::find(m_stack, &source) != m_stack.end()) {
        Error(*scope.file, line, fmt::format("{} uses itself", source.name));
        return;
    }
    Adopt(source);
    const pugi::xml_node root = source.document.document_element();
    if (!root)
        return;
    const Scope inner{m_nextScope++, &source, &scope, use};
    m_stack.push_back(&source);
    // A default name that came from further out wins. If the root of A is <B/>, using A gives an
    // object named A, although the object is made from B's root.
    Expand(root, inner, parent, &attributes, defaultName.empty() ? std::string_view(source.name) : defaultName);
    m_stack.pop_back();
    // Without this check, the children written at the use would be dropped without a word.
    if (!inner.childrenPlaced && HasElementChildren(use)) {
        Error(*scope.file, line,
              fmt::format("<{}> has children, but {} has no <Children/> to hold them", use.name(), source.name));
    }
}

void TemplateCompiler::Include(pugi::xml_node element, const Scope& scope, int parent, Attributes& attributes)
{
    const SourceAttribute* name = Take(attributes, "template");
    const SourceAttribute* path = Take(attributes, "file");
    // Equal results mean that both attributes were given or neither was.
    if ((name != nullptr) == (path != nullptr)) {
        Error(*scope.file, scope.file->LineOf(element), "<Include> takes either a template or a file");
        return;
    }
    SourceFile* source = nullptr;
    if (name) {
        source = m_library.SourceOf(name->value);
        if (!source)
            Error(*name, fmt::format("there is no template named '{}'", name->value));
    } else {
        // The path is taken from the folder of the file in which the <Include> stands, not from
        // that of the template being compiled.
        source = m_library.Source(std::filesystem::path(scope.file->path).parent_path() / path->value);
        if (!source)
            Error(*path, fmt::format("there is no file '{}'", path->value));
    }
    // The remaining attributes go to the included root as overrides. With no default name passed
    // on, the object is named after the included file unless it has a name or id.
    if (source)
        ExpandTemplate(*source, element, scope, parent, attributes, {});
}

void TemplateCompiler::PlaceChildren(pugi::xml_node marker, const Scope& scope, int parent)
{
    // A template made on its own has no children given to place.
    if (!scope.outer)
        return;
    if (scope.childrenPlaced) {
        Error(*scope.file, scope.file->LineOf(marker), "a second <Children/>");
        return;
    }
    scope.childrenPlaced = true;
    // The children are expanded in the scope where they were written, so their ids, styles and
    // error places belong to the using file, while their parent is the object around the marker.
    ExpandChildren(scope.use, *scope.outer, parent);
}

// Styles go in first, in the order they are listed, and the element's own attributes second. With
// style="big red" where both set scale, the value of red holds unless the element gives a scale
// itself. The two loops make this so wherever style stands among the attributes.
Attributes TemplateCompiler::ReadAttributes(pugi::xml_node element, const Scope& scope)
{
    const SourceFile& file = *scope.file;
    Attributes attributes;
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (name != "style")
            continue;
        for (const std::string_view styleName : Split(attribute.value())) {
            const Attributes* style = FindStyle(file, styleName);
            if (!style) {
                Error(file, file.LineOf(element, name), fmt::format("unknown style '{}'", styleName));
                continue;
            }
            // A copy, because the style is shared by every element that names it, while the scope
            // is that of this element.
            for (SourceAttribute value : *style) {
                value.scope = scope.id;
                Set(attributes, value);
            }
        }
    }
    for (const pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (name != "style")
            Set(attributes, {name, attribute.value(), &file, file.LineOf(element, name), scope.id});
    }
    return attributes;
}

// The file's own styles hide shared ones of the same name, and among shared files the first in the
// list wins. The file is the one the element was written in, so a template does not see the styles
// of the files that use it.
const Attributes* TemplateCompiler::FindStyle(const SourceFile& file, std::string_view name)
{
    if (const auto found = file.styles.find(name); found != file.styles.end())
        return &found->second;
    for (const SourceFile* shared : m_library.SharedStyles()) {
        if (const auto found = shared->styles.find(name); found != shared->styles.end())
            return &found->second;
    }
    return nullptr;
}

// Returns the index that stands for the object from here on. A reference into m_objects is good
// only until the next call.
int TemplateCompiler::AddObject(int parent, std::string_view name)
{
    CompiledObject& object = m_objects.emplace_back();
    object.name = name;
    object.parent = parent;
    return static_cast<int>(m_objects.size()) - 1;
}

// Takes the object's attributes in list order, which matters where two set the same value:
// position="1 2 3" followed by x="7" gives 7 2 3, but the other way round the position overwrites
// the x.
void TemplateCompiler::ApplyObjectAttributes(int object, Attributes& attributes)
{
    CompiledObject& data = m_objects[object];
    const SourceAttribute* name = nullptr;
    const SourceAttribute* id = nullptr;
    for (SourceAttribute& attribute : attributes) {
        if (attribute.used || !IsObjectAttribute(attribute.name))
            continue;
        attribute.used = true;
        ParseContext context;
        bool parsed = true;
        const std::string_view key = attribute.name;
        if (key == "name") {
            name = &attribute;
        } else if (key == "id") {
            id = &attribute;
            // The scope is part of the key, so the same id in two uses of a template is no clash.
            // Within one scope the first object keeps the id.
            const auto [existing, added] = m_ids.try_emplace({attribute.scope, std::string(attribute.value)}, object);
            if (!added)
                Error(attribute, fmt::format("the id '{}' is taken", attribute.value));
        } else if (key == "active") {
            parsed = ValueKind<bool>::Parse(attribute.value, data.active, context);
        } else if (key == "position") {
            const std::vector<std::string_view> parts = Split(attribute.value, " \t\r\n,");
            Vec2 flat(0);
            // Three numbers set the whole position. Any other count goes to the Vec2 parser, and
            // on success the z set so far stays, so z="5" and position="1 2" give 1 2 5.
            if (parts.size() == 3)
                parsed = ValueKind<Vec3>::Parse(attribute.value, data.position, context);
            else if ((parsed = ValueKind<Vec2>::Parse(attribute.value, flat, context)))
                data.position = Vec3(flat, data.position.z);
        } else if (key == "x" || key == "y" || key == "z") {
            // Subtracting 'x' turns x, y and z into the indices 0, 1 and 2.
            parsed = ValueKind<float>::Parse(attribute.value, data.position[key[0] - 'x'], context);
        } else if (key == "rotation") {
            parsed = ValueKind<float>::Parse(attribute.value, data.rotation, context);
        } else if (key == "scale") {
            const std::vector<std::string_view> parts = Split(attribute.value, " \t\r\n,");
            float uniform = 1;
            Vec2 flat(1);
            // One number scales all axes, so "2" gives 2 2 2, and two numbers leave z at 1, so "2
            // 3" gives 2 3 1. The last branch tests the count again so that a failed parse of one
            // or two numbers does not go on to the Vec3 parser, which would replace its result.
            if (parts.size() == 1 && (parsed = ValueKind<float>::Parse(attribute.value, uniform, context)))
                data.scale = Vec3(uniform);
            else if (parts.size() == 2 && (parsed = ValueKind<Vec2>::Parse(attribute.value, flat, context)))
                data.scale = Vec3(flat, 1);
            else if (parts.size() != 1 && parts.size() != 2)
                parsed = ValueKind<Vec3>::Parse(attribute.value, data.scale, context);
        }
        if (!parsed)
            Error(attribute, fmt::format("{}=\"{}\": {}", attribute.name, attribute.value, context.Reason()));
    }
    // Decided after the loop so that a name beats an id in either order. With neither, the default
    // name from AddObject stays.
    if (name)
        data.name = name->value;
    else if (id)
        data.name = id->value;
}

void TemplateCompiler::AddComponent(const ComponentType& type, int object, const Scope& scope, Attributes& attributes,
                                    const SourceFile& file, int line)
{
    BuildComponent build;
    build.data.type = &type;
    build.prototype = type.make();
    build.object = object;
    build.file = &file;
    build.line = line;
    // Taken before Bind runs, so a field named enabled would not receive it.
    if (const SourceAttribute* enabled = Take(attributes, "enabled")) {
        ParseContext context;
        if (!ValueKind<bool>::Parse(enabled->value, build.data.enabled, context))
            Error(*enabled, fmt::format("enabled=\"{}\": {}", enabled->value, context.Reason()));
    }
    CompileBinder binder(*this, build, attributes, scope.id);
    // This fills build's fields, refs, events and handlers. The binder holds a reference to build,
    // so it has to be done before build is moved away below.
    build.prototype->Bind(binder);
    // The size before the push is the index that the component is about to get.
    m_objects[object].components.push_back(static_cast<int>(m_components.size()));
    m_components.push_back(std::move(build));
}

// Has to run after everything that may take an attribute, or valid ones would be reported as
// unknown.
void TemplateCompiler::ReportUnused(const Attributes& attributes, std::string_view element)
{
    for (const SourceAttribute& attribute : attributes) {
        if (attribute.used)
            continue;
        // A component element shares the enclosing object, whose transform it cannot set.
        const std::string_view hint =
            IsObjectAttribute(attribute.name) ? ", which is an object's and not a component's" : "";
        Error(attribute, fmt::format("unknown attribute '{}' of <{}>{}", attribute.name, element, hint));
    }
}

// The prototypes stand in for the components, which do not exist until the template is
// instantiated. One that fits is enough.
bool TemplateCompiler::HasComponent(int object, const RefOps& ops) const
{
    return std::ranges::any_of(m_objects[object].components,
                               [&](int index) { return ops.accepts(*m_components[index].prototype); });
}

namespace {

// Returns a pointer into the component's list so that FindHandler can write the slot through it.
TemplateCompiler::HandlerDecl* Offered(TemplateCompiler::BuildComponent& component, std::string_view name)
{
    const auto found = std::ranges::find(component.handlers, name, &TemplateCompiler::HandlerDecl::name);
    return found == component.handlers.end() ? nullptr : &*found;
}

} // namespace

// Gives the slot that ties the event to a handler, or -1 after recording an error. The consumer is
// the component type's name, for the messages only.
int TemplateCompiler::FindHandler(int object, const PendingEvent& event, std::string_view consumer)
{
    int provider = -1;
    HandlerDecl* handler = nullptr;
    // The nearest object that offers the handler...
    for (int at = object; at >= 0 && !handler; at = m_objects[at].parent) {
        for (const int index : m_objects[at].components) {
            // Within one object the first component that offers the handler wins; the test of
            // handler stops later ones from replacing it.
            if (!handler && (handler = Offered(m_components[index], event.handler)))
                provider = index;
        }
    }
    // ...or else the one component of the instance that does.
    for (size_t index = 0; index < m_components.size() && provider < 0; ++index) {
        // This loop runs only if the walk up the parents found nothing. It leaves provider alone
        // and so goes through all components, which is how a second offer comes to light instead
        // of the first one being picked at random.
        HandlerDecl* offered = Offered(m_components[index], event.handler);
        if (!offered)
            continue;
        if (handler) {
            Error(*event.file, event.line,
                  fmt::format("the handler '{}' ({} of <{}>) is offered by more than one component, and by none "
                              "on the object or its parents",
                              event.handler, event.name, consumer));
            return -1;
        }
        handler = offered;
    }
    if (!handler) {
        Error(*event.file, event.line,
              fmt::format("unknown handler '{}' ({} of <{}>)", event.handler, event.name, consumer));
        return -1;
    }
    // Handlers are found by name alone, so the argument types are compared here before the two may
    // share a slot.
    if (*handler->ops->signature != *event.ops->signature) {
        Error(*event.file, event.line,
              fmt::format("the handler '{}' takes other arguments than {} of <{}> gives", event.handler, event.name,
                          consumer));
        return -1;
    }
    // A slot is handed out when the first event is tied, and further events of the same handler
    // share it. If two events name one handler and a third names another, the counter goes up by
    // two.
    if (handler->slot < 0)
        handler->slot = m_handlerSlots++;
    return handler->slot;
}

// An id of the ref's own file, or else the one object of the instance that has it.
int TemplateCompiler::FindId(int scope, const std::string& id, bool& ambiguous) const
{
    if (const auto found = m_ids.find(std::pair(scope, id)); found != m_ids.end())
        return found->second;
    int target = -1;
    for (const auto& [key, object] : m_ids) {
        if (key.second != id)
            continue;
        // A second match ends the search. A ref to "title" finds it in another scope as long as
        // one scope has it; if two do, the result is -1 with ambiguous set, so that Resolve can
        // tell this from an unknown id.
        ambiguous = target >= 0;
        if (ambiguous)
            return -1;
        target = object;
    }
    return target;
}

// Runs after the expansion, when the lists of objects and components no longer grow, so the
// indices and handler pointers used here stay valid.
void TemplateCompiler::Resolve()
{
    for (BuildComponent& build : m_components) {
        const std::string& typeName = build.data.type->name;
        for (const PendingRef& ref : build.refs) {
            CompiledRef& compiled = build.data.refs.emplace_back(CompiledRef{ref.name, {}});
            for (const std::string& id : ref.ids) {
                // Each id adds an entry, tied or not, so that the targets of a list keep their
                // positions. The reference is good only until the next entry is added.
                int& target = compiled.targets.emplace_back(-1);
                if (id.empty())
                    continue;
                bool ambiguous = false;
                target = FindId(ref.scope, id, ambiguous);
                if (ambiguous) {
                    Error(*ref.file, ref.line,
                          fmt::format("the id '{}' (a ref of <{}>) is in more than one of the templates used here, "
                                      "and not in the file of the ref",
                                      id, typeName));
                } else if (target >= 0) {
                    // A ref whose ops have no accepts function takes any object; otherwise the
                    // object must carry a component that fits.
                    if (ref.ops->accepts && !HasComponent(target, *ref.ops)) {
                        Error(*ref.file, ref.line,
                              fmt::format("the object '{}' has no {} (a ref of <{}>)", id,
                                          TypeName(*ref.ops->component), typeName));
                        target = -1;
                    }
                } else if (ref.required) {
                    Error(*ref.file, ref.line, fmt::format("unknown id '{}' (a ref of <{}>)", id, typeName));
                }
            }
        }
        for (const PendingEvent& event : build.events) {
            const int slot = event.handler.empty() ? -1 : FindHandler(build.object, event, typeName);
            build.data.events.emplace_back(event.name, slot);
        }
    }
    // A separate loop, because an event of a later component may still give a slot to a handler of
    // an earlier one. Copied in the loop above, that handler would be stored with -1 and never
    // reach the event.
    for (BuildComponent& build : m_components) {
        for (const HandlerDecl& handler : build.handlers)
            build.data.handlers.emplace_back(handler.name, handler.slot);
    }
}

} // namespace Engine::Detail
