/*
 * Reads and replaces whole files byte for byte, and turns text offsets into line numbers for
 * messages.
 */
#include "Files.h"

#include "AtlasError.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Atlas {

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw AtlasError(file, "cannot be read");
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

void WriteFile(const std::filesystem::path& file, const std::string& contents)
{
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(contents.data(), std::streamsize(contents.size()));
        // Flushing brings buffered write errors out before the check, while the old file is still
        // untouched.
        stream.flush();
        if (!stream) {
            throw AtlasError(file, "cannot be written");
        }
    }
    // The stream is closed by now, so the renamed file is complete.
    std::filesystem::rename(temporary, file);
}

int LineAt(const std::string& text, std::ptrdiff_t offset)
{
    // Offsets outside the text give the first or last line.
    offset = std::clamp<std::ptrdiff_t>(offset, 0, std::ptrdiff_t(text.size()));
    return 1 + int(std::count(text.begin(), text.begin() + offset, '\n'));
}

} // namespace Atlas
