/*
 * Wraps OpenSSL's block encoder and decoder, which work on whole groups of four letters and three
 * bytes. Encode sizes its text ahead of the call, while Decode checks length, padding and letters
 * itself before OpenSSL sees the input, then cuts off the bytes that stand for padding.
 */
#include "framework/codecs/Base64.h"

#include <openssl/evp.h>

namespace ZorvFrame {

namespace {

bool IsBase64Letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes)
{
    // Four letters for each group of three bytes, rounded up: 1 byte gives 4 letters and 4 bytes
    // give 8.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty())
        return text;
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::string Base64::Encode(std::string_view bytes)
{
    return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

Result<Bytes> Base64::Decode(std::string_view text)
{
    const auto refused = [] {
        return Fail(ErrorKind::Damaged,
                    "The input is not a valid Base-64 string: it has a character, a padding or a length that Base64 "
                    "does not allow");
    };
    if (text.size() % 4 != 0)
        return refused();
    size_t padding = 0;
    // A text that is not empty has at least four characters by now, so looking at the second last
    // is in range.
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    // EVP_DecodeBlock skips white space at the ends of its input, so this check is what keeps
    // decoding strict. It also refuses a pad that stands before the end.
    for (size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Letter(text[i]))
            return refused();
    }
    Bytes bytes(text.size() / 4 * 3);
    if (text.empty())
        return bytes;
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0)
        return refused();
    // EVP_DecodeBlock counts three bytes for every group, padded or not: "TQ==" gives 3, less 2
    // for the padding, which leaves 1.
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return bytes;
}

} // namespace ZorvFrame
