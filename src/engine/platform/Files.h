#pragma once

// Whole-file reads and the one way the project writes a file. A read tells an absent file (ErrorKind::Absent) apart
// from one that could not be read (ErrorKind::Io), so that a save is never written over after an I/O error. A write
// goes to a temporary file in the same folder, is flushed to disk, renamed over the target and the folder flushed:
// the target is the old file or the new one, never a mix, and a failed write leaves the old file as it was.

#include "engine/platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

using Bytes = std::vector<std::uint8_t>;

class Files {
public:
    static Result<Bytes> ReadBytes(const std::filesystem::path& path);
    static Result<std::string> ReadText(const std::filesystem::path& path);

    static Result<void> Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static Result<void> Write(const std::filesystem::path& path, std::string_view text);
};

} // namespace Engine
