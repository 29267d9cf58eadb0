/*
 * Checks that ZipManager packs one file under a password and unpacks its text from the bytes of an
 * archive. Zip takes the password as plain text, while UnZipText wants it as hex of its UTF-16
 * bytes, so PasswordToHex has to sit between the two. Results have three outcomes here: an error,
 * a success without a value or with false, and a success with content.
 */
#include "engine/platform/Files.h"
#include "framework/codecs/ZipManager.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>
#include <zip.h>

using namespace ZorvFrame;
using Engine::Testing::TemporaryFolder;

TEST(ZipManager, PacksAFileThatOnlyThePasswordOpens)
{
    TemporaryFolder folder;
    const std::string text = "{\"ko\": \"안녕하세요\", \"en\": \"Hello\"}\n";
    ASSERT_TRUE(Files::Write(folder / "korean.json", text).Ok());

    const Result<bool> zipped = ZipManager::Zip(folder / "korean.json", folder / "texts.zip", "sécret");
    ASSERT_TRUE(zipped.Ok()) << zipped.Error().message;
    EXPECT_TRUE(*zipped);

    const Bytes archive = Files::ReadBytes(folder / "texts.zip").Value();
    const Result<std::optional<std::string>> back = ZipManager::UnZipText(archive, ZipManager::PasswordToHex("sécret"));
    ASSERT_TRUE(back.Ok()) << back.Error().message;
    EXPECT_EQ(back->value_or(""), text);

    // The entry has the bare file name and is enciphered.
    int error = 0;
    // Opened with libzip directly, because the round trip above can't show the entry's name or
    // whether it is enciphered.
    zip_t* zip = zip_open((folder / "texts.zip").c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat_index(zip, 0, 0, &stat), 0);
    EXPECT_STREQ(stat.name, "korean.json");
    EXPECT_NE(stat.encryption_method, ZIP_EM_NONE);
    // Comes after the checks, since stat.name points into memory of the open archive. Discarding
    // closes it without writing.
    zip_discard(zip);

    EXPECT_FALSE(ZipManager::UnZipText(archive, ZipManager::PasswordToHex("wrong")).Ok());
    // "zz" has no hex digits.
    EXPECT_FALSE(ZipManager::UnZipText(archive, "zz").Ok());
}

TEST(ZipManager, APasswordIsGivenAsHexOfUtf16)
{
    // Low byte first: U+0041 gives 4100.
    EXPECT_EQ(ZipManager::PasswordToHex("Ab"), "41006200");
    EXPECT_EQ(ZipManager::PasswordToHex("é"), "E900");
    // Beyond 16 bits a character becomes a surrogate pair: U+1F41D is D83D DC1D, written 3DD8
    // 1DDC.
    EXPECT_EQ(ZipManager::PasswordToHex("🐝"), "3DD81DDC");
}

TEST(ZipManager, AMissingSourceGivesFalse)
{
    TemporaryFolder folder;
    const Result<bool> zipped = ZipManager::Zip(folder / "absent.txt", folder / "out.zip", "p");
    // An absent source is an answer, not an error.
    ASSERT_TRUE(zipped.Ok());
    EXPECT_FALSE(*zipped);
    EXPECT_FALSE(std::filesystem::exists(folder / "out.zip"));
}

TEST(ZipManager, ArchiveErrorsReachTheCaller)
{
    const Bytes garbage(100, 'x');
    // The password is well-formed hex, for "p", so the error comes from the bytes.
    const Result<std::optional<std::string>> result = ZipManager::UnZipText(garbage, "7000");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Kind(), ErrorKind::Damaged);

    // An archive without entries gives none.
    const Bytes empty = {'P', 'K', 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Result<std::optional<std::string>> nothing = ZipManager::UnZipText(empty, "7000");
    ASSERT_TRUE(nothing.Ok()) << nothing.Error().message;
    EXPECT_FALSE(nothing->has_value());
}
