#pragma once

// A small zip utility for packing text files, which the game itself does not call. Entries are enciphered with
// WinZip AES-256 under the password. Archive errors come back as a failed Result.

#include "engine/platform/Files.h"
#include "engine/platform/Result.h"
#include "framework/ZorvFrame.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ZorvFrame {

class ZipManager {
public:
    // False when the source file does not exist; else writes `zipFileName` (through the atomic writer) holding one
    // entry, the source under its bare file name, protected by `password`, and gives true.
    static Result<bool> Zip(const std::filesystem::path& sourceFileName, const std::filesystem::path& zipFileName,
                            std::string_view password);

    // `stream` is an archive; `password` is given as hexadecimal digit pairs of the password's UTF-16 little-endian
    // bytes. The first entry, read whole, as UTF-8 text; none when the archive has no entry.
    static Result<std::optional<std::string>> UnZipText(std::span<const std::uint8_t> stream,
                                                        std::string_view password);

    // The hexadecimal form that UnZipText takes, of a UTF-8 password.
    static std::string PasswordToHex(std::string_view password);
};

} // namespace ZorvFrame
