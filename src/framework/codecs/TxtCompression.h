#pragma once

// The compressed-text codec of the cloud copy of the player record: Base64 of the 4-byte little-endian length of the
// UTF-8 text, followed by a gzip stream of it. Decompress returns a Result (engine/platform/Result.h) that the caller
// must look at: bad Base64, a damaged gzip stream, or a length prefix that is negative, over MAX_LENGTH or not the
// stream's own length are ErrorKind::Damaged, and nothing large is allocated for them.

#include "engine/platform/Result.h"
#include "framework/ZorvFrame.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ZorvFrame {

class TxtCompression {
public:
    static constexpr std::int32_t MAX_LENGTH = 16 * 1024 * 1024;

    static std::string Compress(std::string_view src);
    static Result<std::string> Decompress(std::string_view src);
};

} // namespace ZorvFrame
