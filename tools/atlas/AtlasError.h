#pragma once

// A fault in the art that stops the build. Its message starts with the file (and line) that holds the fault, in
// the form that editors and terminals turn into a link.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Atlas {

class AtlasError : public std::runtime_error {
public:
    AtlasError(const std::filesystem::path& file, const std::string& message)
        : std::runtime_error(file.string() + ": error: " + message)
    {
    }
    AtlasError(const std::filesystem::path& file, int line, const std::string& message)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": error: " + message)
    {
    }
};

} // namespace Atlas
