/*
 * Turns template names into compiled templates and keeps each result for later calls. A name goes
 * through Locate to a path, through Source to the file as read, and through Load to an entry that
 * holds the compiled template. Find passes on only entries that can be instantiated, and
 * Instantiate builds on Find. Names and files are cached separately, since several names may lead
 * to one file. Errors from compiling and from the shared styles go through Report, which also
 * collects them for CheckAll.
 */
#include "engine/assets/TemplateLibrary.h"

#include "engine/assets/TemplateCompiler.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Engine {

// One file's template, shared by the names that lead to it. found is set even for a broken or
// includeOnly file, so IsBroken and includeOnly must be tested before it is used. reported limits
// the includeOnly message to one per file.
struct TemplateLibrary::Entry {
    std::unique_ptr<XmlTemplate> found;
    bool includeOnly = false;
    bool reported = false;
};

std::string TemplateError::ToString() const
{
    const std::string where = file.empty() ? std::string() : fmt::format("{}:{}: ", file, line);
    return templateName.empty() ? where + message : fmt::format("{}{} (template {})", where, message, templateName);
}

TemplateLibrary::TemplateLibrary(std::filesystem::path resourceFolder, std::vector<std::filesystem::path> searchFolders)
    : m_resourceFolder(std::move(resourceFolder)), m_searchFolders(std::move(searchFolders))
{
    // A throw here means the destructor won't run, so the library that is already registered stays
    // current.
    if (s_current)
        throw std::logic_error("There is one template library at a time");
    s_current = this;
}

TemplateLibrary::~TemplateLibrary()
{
    s_current = nullptr;
}

TemplateLibrary& TemplateLibrary::Current()
{
    if (!s_current)
        throw std::logic_error("No template library has been made");
    return *s_current;
}

// Every element of a template that names a registered type asks here, so answers are kept.
const std::filesystem::path& TemplateLibrary::Locate(std::string_view name)
{
    // A miss is kept too, as an empty path: a file created after its name was first asked for
    // stays unknown to this library.
    if (const auto found = m_located.find(name); found != m_located.end())
        return found->second;
    std::filesystem::path located;
    const std::string fileName = std::string(name) + ".xml";
    std::error_code error;
    for (const std::filesystem::path& folder : m_searchFolders) {
        const std::filesystem::path path = m_resourceFolder / folder / fileName;
        // located.empty() keeps the first hit, so an earlier search folder wins over a later one.
        if (located.empty() && !name.empty() && std::filesystem::is_regular_file(path, error))
            located = path.lexically_normal();
    }
    // The resource folder comes last. With the default folders, "UI/Pause" is tried as
    // templates/UI/Pause.xml, then UI/UI/Pause.xml, then UI/Pause.xml.
    const std::filesystem::path path = m_resourceFolder / fileName;
    if (located.empty() && !name.empty() && std::filesystem::is_regular_file(path, error))
        located = path.lexically_normal();
    return m_located.emplace(name, std::move(located)).first->second;
}

Detail::SourceFile* TemplateLibrary::Source(const std::filesystem::path& path)
{
    // Normalising makes "UI/parts/../Frame.xml" and "UI/Frame.xml" one key, so both give the same
    // SourceFile.
    const std::string key = path.lexically_normal().string();
    if (const auto found = m_sources.find(key); found != m_sources.end())
        return found->second.get();
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    auto source = std::make_unique<Detail::SourceFile>();
    // An unreadable file is still kept, with the error inside it; null is returned only when there
    // is no regular file at the path.
    if (!source->Read(path.lexically_normal()))
        source->errors.push_back({{}, key, 0, "the file cannot be read"});
    return m_sources.emplace(key, std::move(source)).first->second.get();
}

Detail::SourceFile* TemplateLibrary::SourceOf(std::string_view name)
{
    const std::filesystem::path& path = Locate(name);
    return path.empty() ? nullptr : Source(path);
}

const std::vector<Detail::SourceFile*>& TemplateLibrary::SharedStyles()
{
    if (m_sharedStylesRead)
        return m_sharedStyles;
    // Set before the loop, so later calls return the list as it stands and errors in these files
    // are reported once.
    m_sharedStylesRead = true;
    for (const std::filesystem::path& folder : m_searchFolders) {
        if (Detail::SourceFile* styles = Source(m_resourceFolder / folder / "Styles.xml")) {
            m_sharedStyles.push_back(styles);
            for (const TemplateError& error : styles->errors)
                Report(error);
        }
    }
    return m_sharedStyles;
}

void TemplateLibrary::Report(const TemplateError& error)
{
    m_errors.push_back(error);
    if (m_errorHandler)
        m_errorHandler(error);
    else
        std::fprintf(stderr, "%s\n", error.ToString().c_str());
}

TemplateLibrary::Entry* TemplateLibrary::Load(std::string_view name)
{
    if (const auto found = m_byName.find(name); found != m_byName.end())
        return found->second;
    const std::filesystem::path& path = Locate(name);
    Detail::SourceFile* source = path.empty() ? nullptr : Source(path);
    if (!source) {
        m_byName.emplace(name, nullptr);
        return nullptr;
    }
    // Another name may have led to the same file.
    for (const auto& entry : m_entries) {
        // With the default folders "Pause" and "UI/Pause" can both mean UI/Pause.xml. Without this
        // search the file would be compiled, and its errors reported, once per name.
        if (entry->found->File() == source->path) {
            m_byName.emplace(name, entry.get());
            return entry.get();
        }
    }

    // Compiling can come back into Load and grow m_entries. The vector then moves only the
    // pointers, so this reference stays valid.
    Entry& entry = *m_entries.emplace_back(std::make_unique<Entry>());
    entry.found.reset(new XmlTemplate(source->name, source->path));
    m_byName.emplace(name, &entry);
    entry.includeOnly = source->IsIncludeOnly();
    if (entry.includeOnly)
        return &entry;

    // The entry is listed first, so that a template that a field of this one names may name this one in turn.
    Detail::TemplateCompiler compiler(*this, *entry.found, *source);
    // Until this returns, the entry has no compiled data but isn't marked broken, so a nested Find
    // of the same name gets its address instead of compiling it again.
    entry.found->m_compiled = compiler.Compile();
    entry.found->m_broken = entry.found->m_compiled == nullptr;
    for (const TemplateError& error : compiler.Errors())
        Report(error);
    return &entry;
}

const XmlTemplate* TemplateLibrary::Find(std::string_view name)
{
    Entry* entry = Load(name);
    if (!entry || entry->found->IsBroken())
        return nullptr;
    // Load doesn't compile an includeOnly file, so it isn't marked broken and needs its own test.
    if (entry->includeOnly) {
        if (!entry->reported) {
            entry->reported = true;
            Report({entry->found->Name(), entry->found->File(), 1,
                    "this template is only for use inside others (includeOnly)"});
        }
        return nullptr;
    }
    return entry->found.get();
}

Object* TemplateLibrary::Instantiate(std::string_view name, Object* parent)
{
    const XmlTemplate* found = Find(name);
    if (!found) {
        // Load or Find has already reported a broken or includeOnly file, so only a missing one is
        // reported here, on each call.
        if (!Exists(name))
            Report({std::string(name), {}, 0, fmt::format("there is no template named '{}'", name)});
        return nullptr;
    }
    return &found->Instantiate(parent);
}

bool TemplateLibrary::Exists(std::string_view name)
{
    return !Locate(name).empty();
}

std::vector<TemplateError> TemplateLibrary::CheckAll()
{
    SharedStyles();
    std::vector<std::string> names;
    for (const std::filesystem::path& folder : m_searchFolders) {
        const std::filesystem::path root = m_resourceFolder / folder;
        std::error_code error;
        if (!std::filesystem::is_directory(root, error))
            continue;
        for (const auto& file : std::filesystem::recursive_directory_iterator(root, error)) {
            const std::filesystem::path& path = file.path();
            // Below the folder UI, menus/Pause.xml becomes the name "menus/Pause", which Locate
            // can turn back into a path.
            if (file.is_regular_file() && path.extension() == ".xml" && path.filename() != "Styles.xml")
                names.push_back(path.lexically_relative(root).replace_extension().generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting settles the order in which templates compile
    // and errors appear.
    std::ranges::sort(names);
    for (const std::string& name : names)
        Load(name);

    std::vector<TemplateError> errors;
    for (const std::string& conflict : ComponentRegistry::Conflicts())
        errors.push_back({{}, {}, 0, fmt::format("two component types are registered as '{}'", conflict)});
    // Templates loaded before this call aren't compiled again, so their errors come from the
    // stored list.
    errors.insert(errors.end(), m_errors.begin(), m_errors.end());
    return errors;
}

} // namespace Engine
