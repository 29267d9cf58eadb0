/*
 * Both directions share one cipher routine, which derives key and IV through KeyBytes and reports
 * failure through its output string. Encrypt enciphers and then encodes as Base64; Decrypt undoes
 * the two steps in reverse order. Each logs the reason for a failure and returns an empty text, so
 * a caller cannot tell from the result alone whether decryption failed or the text was empty.
 */
#include "framework/codecs/Crypto.h"

#include "framework/codecs/Base64.h"
#include "framework/core/Log.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace ZorvFrame {

namespace {

// OpenSSL's own words for its latest error.
std::string OpenSslError(std::string_view fallback)
{
    const unsigned long code = ERR_get_error();
    // The queue belongs to the thread and outlives this call, so entries left in it could be
    // reported as the reason for a later failure.
    ERR_clear_error();
    if (code == 0)
        return std::string(fallback);
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

// Enciphers or deciphers `input`; false with the reason in `output`.
bool Run(bool encrypt, std::string_view key, std::span<const std::uint8_t> input, std::string& output)
{
    const std::array<std::uint8_t, 16> keyBytes = Crypto::KeyBytes(key);
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so the output can outgrow the input by a full block: 20 bytes
    // become 32, and 16 also become 32.
    std::string result(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    // The chain stops at the first step that fails. The final step writes the last block after the
    // bytes already written, and when deciphering it also checks the padding, which is where a
    // wrong key usually shows.
    const bool done =
        context &&
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes.data(), keyBytes.data(), encrypt) == 1 &&
        EVP_CipherUpdate(context.get(), out, &written, input.data(), static_cast<int>(input.size())) == 1 &&
        EVP_CipherFinal_ex(context.get(), out + written, &last) == 1;
    if (!done) {
        output = OpenSslError(encrypt ? "Cannot encipher" : "Padding is invalid and cannot be removed");
        return false;
    }
    // The buffer was sized for the worst case, so it is cut to the bytes that the two steps really
    // wrote.
    result.resize(static_cast<size_t>(written + last));
    output = std::move(result);
    return true;
}

} // namespace

std::array<std::uint8_t, 16> Crypto::KeyBytes(std::string_view key)
{
    std::array<std::uint8_t, 16> bytes{};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(key.data()), std::min(key.size(), bytes.size()), bytes.begin());
    return bytes;
}

std::string Crypto::Encrypt(std::string_view textToEncrypt, std::string_view key)
{
    std::string cipherText;
    if (!Run(true, key, std::span(reinterpret_cast<const std::uint8_t*>(textToEncrypt.data()), textToEncrypt.size()),
             cipherText)) {
        Log::Error(cipherText);
        return {};
    }
    return Base64::Encode(cipherText);
}

std::string Crypto::Decrypt(std::string_view data, std::string_view key)
{
    const Result<Bytes> bytes = Base64::Decode(data);
    if (!bytes) {
        Log::Error(bytes.Error().message);
        return {};
    }
    std::string text;
    // Empty data passes the Base64 step but fails here, since enciphered text holds at least one
    // 16-byte block.
    if (!Run(false, key, *bytes, text)) {
        Log::Error(text);
        return {};
    }
    return text;
}

} // namespace ZorvFrame
