#pragma once

// Standard Base64 with padding and without line breaks, as the codecs store it. Decoding is strict: any other
// character, a missing pad or a length that is not a multiple of four is refused.

#include "engine/platform/Files.h"
#include "engine/platform/Result.h"
#include "framework/ZorvFrame.h"

#include <span>
#include <string>
#include <string_view>

namespace ZorvFrame {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> bytes);
    static std::string Encode(std::string_view bytes);
    static Result<Bytes> Decode(std::string_view text);
};

} // namespace ZorvFrame
