/*
 * Works out where the program keeps its data, cache and resources from the environment, the user's
 * home and the executable's place. `FromEnvironment` only settles the paths; the data and cache
 * folders are created when asked for, and resource paths are checked as text before being joined
 * on.
 */
#include "engine/platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace Engine {

namespace {

constexpr const char* APPLICATION = "velloran";

std::filesystem::path Home()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

// XDG says that a relative path in these variables is to be ignored.
std::filesystem::path XdgFolder(const char* variable, const char* fallback)
{
    if (const char* value = std::getenv(variable); value && *value == '/')
        return std::filesystem::path(value) / APPLICATION;
    return Home() / fallback / APPLICATION;
}

std::filesystem::path Created(const std::filesystem::path& folder)
{
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

} // namespace

std::filesystem::path Folders::Data() const
{
    return Created(data);
}

std::filesystem::path Folders::Cache() const
{
    return Created(cache);
}

std::optional<std::filesystem::path> Folders::Resource(std::string_view relative) const
{
    // Normalising leaves any remaining `..` at the front, so the first part tells enough: `a/../b`
    // becomes `b`, while `a/../../b` becomes `../b` and is refused.
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    // An absolute path must be refused, since joining it with `/` would drop `resources`
    // altogether.
    if (relative.empty() || path.has_root_path() || path.has_root_name())
        return std::nullopt;
    const auto first = path.begin();
    if (first != path.end() && *first == "..")
        return std::nullopt;
    return resources / path;
}

Folders Folders::FromEnvironment(const std::filesystem::path& dataDir)
{
    Folders folders;
    // A given folder is used as it stands, without the application's name added.
    folders.data = dataDir.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : std::filesystem::absolute(dataDir);
    folders.cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    folders.resources = FindResources(ExecutableFolder());
    return folders;
}

std::filesystem::path Folders::ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : executable.parent_path();
}

std::filesystem::path Folders::FindResources(const std::filesystem::path& executableFolder)
{
    // For an executable in /usr/bin the first candidate lies under /usr/bin/share and the second
    // under /usr/share. With neither present the first is returned, so the caller gets a path
    // either way.
    const std::filesystem::path buildTree = executableFolder / "share" / APPLICATION;
    const std::filesystem::path installed = (executableFolder.parent_path() / "share" / APPLICATION).lexically_normal();
    std::error_code ignored;
    if (std::filesystem::is_directory(buildTree, ignored))
        return buildTree;
    if (std::filesystem::is_directory(installed, ignored))
        return installed;
    return buildTree;
}

} // namespace Engine
