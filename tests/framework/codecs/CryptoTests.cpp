/*
 * Checks AES text encryption, strict Base64 and the save pass phrase, by round trip and against
 * the openssl command line tool. Encrypt gives Base64 text and Decrypt takes it, so a cipher has
 * to pass through the Base64 codec before openssl can read it. Decrypt reports a failure as the
 * empty text plus an error line, so the tests read the console held by PlatformTwins to tell a
 * failure from an empty save.
 */
#include "engine/platform/Files.h"
#include "framework/codecs/Base64.h"
#include "framework/codecs/Crypto.h"
#include "framework/codecs/SavePassPhrase.h"
#include "support/engine/PlatformTwins.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace ZorvFrame;
using Engine::Testing::PlatformTwins;
using Engine::Testing::TemporaryFolder;

namespace {

// Two digits for each byte, so the 16 key bytes become the 32 digits that openssl takes for -K and
// -iv with AES-128.
std::string Hex(std::string_view key)
{
    std::string hex;
    for (const std::uint8_t byte : Crypto::KeyBytes(key))
        hex += fmt::format("{:02x}", byte);
    return hex;
}

// Runs openssl on `input` and gives what it wrote.
std::string OpenSsl(const TemporaryFolder& folder, const std::string& options, std::span<const std::uint8_t> input)
{
    // EXPECT rather than ASSERT: a fatal gtest assertion needs a function that returns void.
    EXPECT_TRUE(Files::Write(folder / "in", input).Ok());
    const std::string command =
        fmt::format("openssl enc {} -in '{}' -out '{}'", options, (folder / "in").string(), (folder / "out").string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return Files::ReadText(folder / "out").ValueOr("");
}

} // namespace

TEST(Crypto, RoundTripsText)
{
    PlatformTwins twins;
    // The third text fills one AES block exactly, the case where padding has to add a whole block.
    // The last one has multi-byte UTF-8.
    for (const std::string text : {"", "a", "exactly 16 bytes", "{\"coins\": 1200, \"name\": \"Jörg 🐝\"}"}) {
        const std::string cipher = Crypto::Encrypt(text, "pass phrase");
        EXPECT_NE(cipher, text);
        EXPECT_EQ(cipher.size() % 4, 0u);
        EXPECT_EQ(Crypto::Decrypt(cipher, "pass phrase"), text);
    }
    EXPECT_TRUE(twins.Console().Lines().empty());
}

TEST(Crypto, TheKeyIsTheFirstSixteenBytes)
{
    PlatformTwins twins;
    // The two keys agree in their first 16 bytes and differ after that. The next line changes the
    // 16th byte itself.
    EXPECT_EQ(Crypto::Encrypt("save", "0123456789abcdefXYZ"), Crypto::Encrypt("save", "0123456789abcdef-other"));
    EXPECT_NE(Crypto::Encrypt("save", "0123456789abcdeX"), Crypto::Encrypt("save", "0123456789abcdef"));
    // A short key is padded with zero bytes.
    EXPECT_EQ(Hex("key"), "6b657900000000000000000000000000");
    // UTF-8 bytes, not characters: "ä" is two bytes.
    EXPECT_EQ(Hex("äääääääääääääääääää"), "c3a4c3a4c3a4c3a4c3a4c3a4c3a4c3a4");
}

TEST(Crypto, FailuresGiveTheEmptyTextAndOneErrorLine)
{
    PlatformTwins twins;
    EXPECT_EQ(Crypto::Decrypt("not Base64 at all!", "key"), "");
    // ASSERT, because the next line indexes the first console line.
    ASSERT_EQ(twins.Console().Texts(ConsoleLevel::Error).size(), 1u);
    EXPECT_NE(twins.Console().Texts()[0].find("- ERROR] The input is not a valid Base-64 string"), std::string::npos);

    twins.Console().Clear();
    const std::string cipher = Crypto::Encrypt("the player's save", "right key");
    // A wrong key shows up through the padding of the last block. Text and keys are fixed, so the
    // outcome is the same on each run; other values could need another expected message.
    EXPECT_EQ(Crypto::Decrypt(cipher, "wrong key"), "");
    ASSERT_EQ(twins.Console().Texts(ConsoleLevel::Error).size(), 1u);
    EXPECT_NE(twins.Console().Texts()[0].find("bad decrypt"), std::string::npos) << twins.Console().Texts()[0];

    twins.Console().Clear();
    EXPECT_EQ(Crypto::Decrypt("QUJD", "key"), ""); // three bytes: not whole blocks
    EXPECT_EQ(twins.Console().Texts(ConsoleLevel::Error).size(), 1u);
}

TEST(Crypto, MatchesTheOpenSslTool)
{
    PlatformTwins twins;
    TemporaryFolder folder;
    const std::string key = "VelloranSaveKey!more";
    const std::string text = "{\"level\": 37, \"stars\": [3, 2, 1], \"name\": \"Zoë\"}";
    // The key bytes serve as the IV too.
    const std::string options = fmt::format("-aes-128-cbc -K {} -iv {}", Hex(key), Hex(key));

    // What we write, openssl reads.
    const Result<Bytes> ours = Base64::Decode(Crypto::Encrypt(text, key));
    EXPECT_EQ(OpenSsl(folder, "-d " + options, ours.Value()), text);

    // What openssl writes, we read.
    const std::string theirs =
        OpenSsl(folder, "-e " + options, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    EXPECT_EQ(Crypto::Decrypt(Base64::Encode(theirs), key), text);
    // Holds because the IV comes from the key: equal text and key give equal bytes. A random IV
    // would break this line.
    EXPECT_EQ(Base64::Encode(theirs), Crypto::Encrypt(text, key));
}

TEST(Base64, IsStrict)
{
    EXPECT_EQ(Base64::Encode(std::string_view("")), "");
    EXPECT_EQ(Base64::Encode(std::string_view("f")), "Zg==");
    EXPECT_EQ(Base64::Encode(std::string_view("foobar")), "Zm9vYmFy");
    const Bytes foo = {'f', 'o', 'o', 'b'};
    EXPECT_EQ(Base64::Decode("Zm9vYg==").Value(), foo);
    // In order: one pad missing, both missing, too many, a line break, a character of the URL
    // alphabet, a leading pad, and data after the padding.
    for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\nYg==", "Zm9-Yg==", "=Zm9", "Zg==Zg=="})
        EXPECT_TRUE(Base64::Decode(bad).Is(ErrorKind::Damaged)) << bad;
}

TEST(Crypto, TheSavePassPhraseComesFromTheBuild)
{
    PlatformTwins twins;
    EXPECT_FALSE(SavePassPhrase().empty());
    const std::string cipher = Crypto::Encrypt("save", SavePassPhrase());
    EXPECT_EQ(Crypto::Decrypt(cipher, SavePassPhrase()), "save");
}
