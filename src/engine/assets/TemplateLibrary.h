#pragma once

// The templates of the game, found by name in the resource folder: scene, piece, effect and layer templates, each an
// XML file. A name is a file's path below one of the search folders ("templates" and "UI" by default) or below the
// resource folder itself ("UI/Pause"), without ".xml". A file is read and checked once, on first use, and kept as a
// compact description, so instantiating it again only makes the objects.
//
// A broken template is reported, with the name of its file and the line, through the error handler (standard error
// by default); Find and Instantiate then give none. CheckAll reads every template at start-up, so that the program
// can refuse to start with the list of what is broken rather than fail later in a screen.
//
// Styles: a file's own <Style> elements, then those of the files named Styles.xml in the search folders.

#include "engine/assets/XmlTemplate.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Object;

struct TemplateError {
    std::string templateName;
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message"
    std::string ToString() const;
};

namespace Detail {
struct SourceFile;
class TemplateCompiler;
} // namespace Detail

class TemplateLibrary {
public:
    using ErrorHandler = std::function<void(const TemplateError& error)>;

    explicit TemplateLibrary(std::filesystem::path resourceFolder,
                             std::vector<std::filesystem::path> searchFolders = {"templates", "UI"});
    ~TemplateLibrary();
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // The library that the program reads its templates from; there is one at a time.
    static TemplateLibrary& Current();
    static bool HasCurrent() { return s_current != nullptr; }

    // None for a name that no file has, and for a broken template (reported when it was read).
    const XmlTemplate* Find(std::string_view name);
    // A new instance under the parent (a root of the current scene without one); none when the template is
    // missing or broken, either reported.
    Object* Instantiate(std::string_view name, Object* parent = nullptr);
    // A file of that name exists, broken or not.
    bool Exists(std::string_view name);

    // Reads every template of the search folders, apart from those marked includeOnly, which are checked where
    // they are used, and gives every error found, registrations of one component name twice included.
    std::vector<TemplateError> CheckAll();

    const std::vector<TemplateError>& Errors() const { return m_errors; }
    void SetErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

private:
    friend class Detail::TemplateCompiler;

    struct Entry;

    Entry* Load(std::string_view name);
    const std::filesystem::path& Locate(std::string_view name);
    Detail::SourceFile* Source(const std::filesystem::path& path);
    Detail::SourceFile* SourceOf(std::string_view name);
    const std::vector<Detail::SourceFile*>& SharedStyles();
    void Report(const TemplateError& error);

    static inline TemplateLibrary* s_current = nullptr;

    std::filesystem::path m_resourceFolder;
    std::vector<std::filesystem::path> m_searchFolders;
    StringMap<Entry*> m_byName;
    StringMap<std::filesystem::path> m_located;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<std::string, std::unique_ptr<Detail::SourceFile>> m_sources;
    std::vector<Detail::SourceFile*> m_sharedStyles;
    bool m_sharedStylesRead = false;
    std::vector<TemplateError> m_errors;
    ErrorHandler m_errorHandler;
};

} // namespace Engine
