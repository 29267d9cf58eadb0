#pragma once

// Where the template fixtures are. The compiler may have been given this file's path relative to the build folder,
// which is where the test program is.

#include <filesystem>

namespace Engine::Testing {

inline std::filesystem::path TemplateData()
{
    std::filesystem::path source = __FILE__;
    if (source.is_relative())
        source = std::filesystem::read_symlink("/proc/self/exe").parent_path() / source;
    return (source.parent_path() / "data").lexically_normal();
}

} // namespace Engine::Testing
