#pragma once

// Reading and writing whole files. A file is written to a temporary beside it and then renamed over the old one,
// so a stopped build never leaves a half-written file that looks up to date.

#include <filesystem>
#include <string>

namespace Atlas {

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& contents);

// The line of `offset` in `text`, counted from 1.
int LineAt(const std::string& text, std::ptrdiff_t offset);

} // namespace Atlas
