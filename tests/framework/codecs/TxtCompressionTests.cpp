/*
 * Checks the compressed text format: Base64 around a four-byte length, low byte first, followed by
 * a gzip stream. The helpers take that format apart and build it again, so a test can hand the
 * bare stream to the gzip tool, or pair a stream with a false length. MatchesTheGzipTool needs
 * gzip and a shell, and exchanges files in a temporary folder. Damaged input has to come back as
 * an error result.
 */
#include "engine/platform/Files.h"
#include "framework/codecs/Base64.h"
#include "framework/codecs/TxtCompression.h"
#include "support/engine/PlatformTwins.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace ZorvFrame;
using Engine::Testing::TemporaryFolder;

namespace {

Bytes Raw(const std::string& compressed)
{
    return Base64::Decode(compressed).Value();
}

// Puts the length in front of the stream without checking one against the other, so a case can
// give a false length. A length of 12 becomes the bytes 12, 0, 0, 0.
Bytes WithLength(std::uint32_t length, Bytes stream)
{
    Bytes bytes(4 + stream.size());
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::copy(stream.begin(), stream.end(), bytes.begin() + 4);
    return bytes;
}

// Drops the four length bytes; what is left begins with the gzip header.
Bytes GzipStream(const std::string& text)
{
    Bytes raw = Raw(TxtCompression::Compress(text));
    return Bytes(raw.begin() + 4, raw.end());
}

} // namespace

TEST(TxtCompression, RoundTripsText)
{
    // 20000 records of 26 to 30 bytes, more than half a megabyte.
    std::string large;
    for (int i = 0; i < 20000; ++i)
        large += fmt::format("{{\"level\": {}, \"stars\": {}}}, ", i, i % 4);
    for (const std::string& text : {std::string("a"), std::string("Grüße, 世界 🐝"), large}) {
        const Result<std::string> back = TxtCompression::Decompress(TxtCompression::Compress(text));
        ASSERT_TRUE(back.Ok()) << back.Error().message;
        EXPECT_EQ(*back, text);
    }
}

TEST(TxtCompression, TheEmptyTextIsAZeroLengthAndAnEmptyStream)
{
    const Bytes raw = Raw(TxtCompression::Compress(""));
    // Four length bytes and gzip's fixed header of ten must be there even for no text. ASSERT also
    // guards the indexing below.
    ASSERT_GT(raw.size(), 4u + 10u);
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 4), (Bytes{0, 0, 0, 0}));
    // 1f 8b is the mark that starts a gzip stream.
    EXPECT_EQ(raw[4], 0x1f);
    EXPECT_EQ(raw[5], 0x8b);
    EXPECT_EQ(TxtCompression::Decompress(TxtCompression::Compress("")).Value(), "");
}

TEST(TxtCompression, TheLengthCountsUtf8Bytes)
{
    const Bytes raw = Raw(TxtCompression::Compress("äöü€"));
    // Two bytes for each of the three umlauts and three for the euro sign: 2 + 2 + 2 + 3 = 9, not
    // 4 characters.
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 4), (Bytes{9, 0, 0, 0}));
}

TEST(TxtCompression, MatchesTheGzipTool)
{
    TemporaryFolder folder;
    const std::string text = "{\"coins\": 1200, \"name\": \"Zoë\", \"levels\": [1, 2, 3, 4, 5, 6, 7, 8, 9]}";

    // What we write, gzip reads.
    const Bytes raw = Raw(TxtCompression::Compress(text));
    // The tool knows nothing of the length in front, so it gets the stream from byte 4 on.
    ASSERT_TRUE(Files::Write(folder / "ours.gz", std::span(raw).subspan(4)).Ok());
    const std::string unpack =
        fmt::format("gzip -dc '{}' > '{}'", (folder / "ours.gz").string(), (folder / "ours.txt").string());
    ASSERT_EQ(std::system(unpack.c_str()), 0);
    EXPECT_EQ(Files::ReadText(folder / "ours.txt").Value(), text);

    // What gzip writes, we read.
    ASSERT_TRUE(Files::Write(folder / "theirs.txt", text).Ok());
    const std::string pack =
        fmt::format("gzip -9 -c '{}' > '{}'", (folder / "theirs.txt").string(), (folder / "theirs.gz").string());
    ASSERT_EQ(std::system(pack.c_str()), 0);
    const Bytes theirs =
        WithLength(static_cast<std::uint32_t>(text.size()), Files::ReadBytes(folder / "theirs.gz").Value());
    // The text is compared, not the bytes: two compressors may write different streams for one
    // text, and gzip also stores the file name in its header.
    EXPECT_EQ(TxtCompression::Decompress(Base64::Encode(theirs)).Value(), text);
}

TEST(TxtCompression, DamagedInputIsAnErrorThatTheCallerMustSee)
{
    const Bytes stream = GzipStream("hello, cloud");
    // A gzip stream ends in eight bytes of checksum and size; this cuts six of them and leaves the
    // compressed data whole.
    Bytes truncated(stream.begin(), stream.end() - 6);
    Bytes flipped = stream;
    // Index 12 lies past gzip's fixed header of ten bytes, so the header still looks right.
    flipped[12] ^= 0xff;
    Bytes trailing = stream;
    trailing.push_back(0);
    // The text has 12 bytes, so 5 and 13 are false lengths on either side. 0xffffffff is -1 and
    // 0x80000000 the lowest value when read as a signed 32-bit number.
    const struct {
        const char* name;
        std::string input;
    } cases[] = {
        {"not Base64", "%%%%"},
        {"no length", Base64::Encode(Bytes{1, 0})},
        {"negative length", Base64::Encode(WithLength(0xffffffffu, stream))},
        {"huge length", Base64::Encode(WithLength(16 * 1024 * 1024 + 1, stream))},
        {"most negative length", Base64::Encode(WithLength(0x80000000u, stream))},
        {"length too small", Base64::Encode(WithLength(5, stream))},
        {"length too large", Base64::Encode(WithLength(13, stream))},
        {"length far too large", Base64::Encode(WithLength(16 * 1024 * 1024, stream))},
        {"truncated stream", Base64::Encode(WithLength(12, truncated))},
        {"damaged stream", Base64::Encode(WithLength(12, flipped))},
        {"not gzip", Base64::Encode(WithLength(12, Bytes(40, 'x')))},
        {"bytes after the stream", Base64::Encode(WithLength(12, trailing))},
    };
    // The control: the same stream with its true length opens, so each case below fails because of
    // its own change.
    ASSERT_EQ(TxtCompression::Decompress(Base64::Encode(WithLength(12, stream))).Value(), "hello, cloud");
    for (const auto& [name, input] : cases) {
        const Result<std::string> result = TxtCompression::Decompress(input);
        ASSERT_FALSE(result.Ok()) << name;
        EXPECT_EQ(result.Kind(), ErrorKind::Damaged) << name;
        EXPECT_FALSE(result.Error().message.empty()) << name;
        // Asking a failed result for its value throws, so an error can't pass for a text.
        EXPECT_THROW((void)result.Value(), UncheckedResult) << name;
    }
}
