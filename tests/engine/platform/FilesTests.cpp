/*
 * Checks reading and writing of whole files, and the error kinds that tell an absent file from a
 * failed operation. Each file test works in its own TemporaryFolder and brings about a real
 * failure there: missing permissions, a folder in the way or a size limit. After a failed write
 * the old content must still be there, and counting the folder's entries shows whether a temporary
 * file was left. The last test covers Result, which carries the value or the error.
 */
#include "engine/platform/Files.h"
#include "support/engine/PlatformTwins.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

using namespace Engine;
using Engine::Testing::TemporaryFolder;

namespace {

// Counts direct entries only, folders included, by walking from the first entry to the
// default-constructed end iterator.
size_t CountFiles(const std::filesystem::path& folder)
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

TEST(Files, AnAbsentFileIsToldApartFromAnUnreadableOne)
{
    TemporaryFolder folder;
    const Result<std::string> absent = Files::ReadText(folder / "missing.txt");
    EXPECT_TRUE(absent.Is(ErrorKind::Absent));
    EXPECT_TRUE(Files::ReadText(folder / "missing" / "below.txt").Is(ErrorKind::Absent));

    // A folder where a file should be cannot be read: that is an I/O error, not an absent file.
    std::filesystem::create_directory(folder / "folder");
    const Result<Bytes> unreadable = Files::ReadBytes(folder / "folder");
    // Error() throws on a result that succeeded, so the message is fetched only when there is one.
    EXPECT_TRUE(unreadable.Is(ErrorKind::Io)) << (unreadable ? "" : unreadable.Error().message);
}

TEST(Files, APermissionErrorIsAnIoError)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file";
    TemporaryFolder folder;
    ASSERT_TRUE(Files::Write(folder / "secret.txt", "x").Ok());
    // Only the file loses its permissions; removing it needs write access to the folder, which
    // stays.
    std::filesystem::permissions(folder / "secret.txt", std::filesystem::perms::none);
    EXPECT_TRUE(Files::ReadText(folder / "secret.txt").Is(ErrorKind::Io));
}

TEST(Files, WritingReplacesTheFileWholeAndLeavesNothingBehind)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "save.txt";
    ASSERT_TRUE(Files::Write(file, "first").Ok());
    ASSERT_TRUE(Files::Write(file, "second, longer").Ok());
    EXPECT_EQ(Files::ReadText(file).Value(), "second, longer");

    // A zero byte and 255 show that binary data is neither cut short nor converted.
    const Bytes bytes = {0, 1, 2, 255};
    ASSERT_TRUE(Files::Write(folder / "data.bin", bytes).Ok());
    EXPECT_EQ(Files::ReadBytes(folder / "data.bin").Value(), bytes);
    // Just save.txt and data.bin: three writes have left no temporary file.
    EXPECT_EQ(CountFiles(folder.Path()), 2u);
}

TEST(Files, AFailedReplaceLeavesTheOldFileAndSaysWhy)
{
    TemporaryFolder folder;
    // A non-empty folder cannot be renamed over: the write fails after its temporary file was written.
    const std::filesystem::path target = folder / "target";
    std::filesystem::create_directory(target);
    ASSERT_TRUE(Files::Write(target / "inside.txt", "kept").Ok());

    const Result<void> written = Files::Write(target, "new");
    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Kind(), ErrorKind::Io);
    EXPECT_NE(written.Error().message.find("Cannot replace"), std::string::npos) << written.Error().message;
    EXPECT_EQ(Files::ReadText(target / "inside.txt").Value(), "kept");
    // Only the target folder itself is counted, so the temporary file was removed after the failed
    // rename.
    EXPECT_EQ(CountFiles(folder.Path()), 1u);
}

TEST(Files, AFullDiskLeavesTheOldFileAsItWas)
{
    TemporaryFolder folder;
    const std::filesystem::path file = folder / "save.txt";
    ASSERT_TRUE(Files::Write(file, "the old save").Ok());

    // A file size limit fails the write as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored because by default it ends the process; ignored, the write call fails
    // with an error instead.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit is lowered, since a process without privileges may raise that again up
    // to the hard limit.
    small.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 64 KiB goes far past the 1024 bytes allowed. The limit holds for the whole process, so it is
    // lifted before the next ASSERT, which could leave the test early.
    const Result<void> written = Files::Write(file, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &previous);

    ASSERT_FALSE(written.Ok());
    EXPECT_EQ(written.Kind(), ErrorKind::Io);
    EXPECT_NE(written.Error().message.find("Cannot write"), std::string::npos) << written.Error().message;
    EXPECT_EQ(Files::ReadText(file).Value(), "the old save");
    EXPECT_EQ(CountFiles(folder.Path()), 1u);
}

TEST(Files, AReadOnlyFolderRefusesTheWrite)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder";
    TemporaryFolder folder;
    ASSERT_TRUE(Files::Write(folder / "save.txt", "old").Ok());
    // The file itself stays writable; it is the folder that admits no new or renamed entries.
    // Execute permission is kept so that the old file can still be read.
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const Result<void> written = Files::Write(folder / "save.txt", "new");
    EXPECT_TRUE(written.Is(ErrorKind::Io));
    EXPECT_EQ(Files::ReadText(folder / "save.txt").Value(), "old");
}

TEST(Files, AMissingFolderIsAnError)
{
    TemporaryFolder folder;
    // Write does not create missing parent folders, and it reports Io here where a read would
    // report Absent.
    EXPECT_TRUE(Files::Write(folder / "no" / "such.txt", "x").Is(ErrorKind::Io));
}

TEST(Result, AFailedValueCannotBeReadUnnoticed)
{
    const Result<int> failed = Fail(ErrorKind::Damaged, "broken");
    // Value() throws instead of handing out a made-up value; ValueOr is the way to go on with a
    // fallback. In turn, Error() throws when there is no error.
    EXPECT_THROW((void)failed.Value(), UncheckedResult);
    EXPECT_EQ(failed.ValueOr(7), 7);
    const Result<void> nothing = Fail(ErrorKind::Io, "full");
    EXPECT_THROW(nothing.Value(), UncheckedResult);
    const Result<int> fine = 3;
    EXPECT_THROW((void)fine.Error(), std::logic_error);
}
