#pragma once

// The save-data cipher: AES-128 in CBC mode with PKCS#7 padding, the key being the first 16 UTF-8 bytes of the pass
// phrase (padded with zero bytes when shorter) and the IV the same 16 bytes, as stored files expect; the cipher text
// is standard Base64. It never throws: a failure writes an Error line with the reason and gives the empty text.

#include "framework/ZorvFrame.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ZorvFrame {

class Crypto {
public:
    static std::string Encrypt(std::string_view textToEncrypt, std::string_view key);
    static std::string Decrypt(std::string_view data, std::string_view key);

    // The 16 bytes that serve as key and IV.
    static std::array<std::uint8_t, 16> KeyBytes(std::string_view key);
};

} // namespace ZorvFrame
