/*
 * Reads and writes whole files with POSIX calls, turning a failure into a `Result` that carries
 * the path and the system's reason. Both reads run through one template, and the text write passes
 * its characters on to the byte write. Later calls can overwrite `errno`, so the value to report
 * is taken before the cleanup calls.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

std::string Describe(const char* what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Reads all of an open file; false with errno set on a read error.
template <class Buffer>
bool ReadAll(int fd, Buffer& buffer)
{
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count == 0)
            return true;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        buffer.insert(buffer.end(), chunk, chunk + count);
    }
}

template <class Buffer>
Result<Buffer> ReadFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // `ENOTDIR` means that a part of the path is no folder, so the file cannot exist either.
        return Fail(error == ENOENT || error == ENOTDIR ? ErrorKind::Absent : ErrorKind::Io,
                    Describe("Cannot open", path, error));
    }
    struct stat status {};
    // Opening a folder read-only succeeds, so it is caught here; no call has failed, hence
    // `EISDIR` is given by hand.
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        return Fail(ErrorKind::Io, Describe("Cannot read", path, EISDIR));
    }
    Buffer buffer;
    const bool read = ReadAll(fd, buffer);
    const int error = errno;
    ::close(fd);
    if (!read)
        return Fail(ErrorKind::Io, Describe("Cannot read", path, error));
    return buffer;
}

bool WriteAll(int fd, const std::uint8_t* data, size_t size)
{
    while (size > 0) {
        const ssize_t count = ::write(fd, data, size);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // `write` may take fewer bytes than asked: if it takes 60 of 100, the next turn offers the
        // remaining 40.
        data += count;
        size -= static_cast<size_t>(count);
    }
    return true;
}

} // namespace

Result<Bytes> Files::ReadBytes(const std::filesystem::path& path)
{
    return ReadFile<Bytes>(path);
}

Result<std::string> Files::ReadText(const std::filesystem::path& path)
{
    return ReadFile<std::string>(path);
}

Result<void> Files::Write(const std::filesystem::path& path, std::string_view text)
{
    return Write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

Result<void> Files::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Same folder, because a rename cannot cross file systems. `mkostemp` puts the real name over
    // the X's in this very string, which the rename and the unlink below then use.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(ErrorKind::Io, Describe("Cannot create a file in", folder, errno));

    // `umask` reports the mask only by replacing it, so it is put back at once. `mkostemp` creates
    // the file for its owner alone; with a mask of 027 the mode becomes 0640.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0644 & ~mask);

    const char* step = "Cannot write";
    bool written = WriteAll(fd, bytes.data(), bytes.size());
    // The content goes to disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (written && ::fsync(fd) != 0) {
        step = "Cannot flush";
        written = false;
    }
    int error = errno;
    // The file is closed whatever came before, but a close error is reported only when no earlier
    // step failed.
    if (::close(fd) != 0 && written) {
        error = errno;
        step = "Cannot close";
        written = false;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        step = "Cannot replace";
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return Fail(ErrorKind::Io, Describe(step, path, error));
    }

    // The rename itself lasts only once the folder is on disk.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0)
        return Fail(ErrorKind::Io, Describe("Cannot open the folder of", path, errno));
    const bool synced = ::fsync(folderFd) == 0;
    error = errno;
    ::close(folderFd);
    if (!synced)
        return Fail(ErrorKind::Io, Describe("Cannot flush the folder of", path, error));
    return {};
}

} // namespace Engine
