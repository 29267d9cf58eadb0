/*
 * Writes one file into an encrypted archive and reads the first entry of an archive back as text,
 * using libzip for both. Zip builds the archive in a memory buffer, closes it to produce the
 * bytes, and only then writes them to disk. UnZipText takes its password in the hexadecimal form
 * that PasswordToHex makes, and converts it back to UTF-8 before opening the entry. Much of the
 * order here follows libzip's ownership rules, where a source passes to the archive only when a
 * call succeeds.
 */
#include "framework/codecs/ZipManager.h"

#include <fmt/format.h>
#include <zip.h>

#include <memory>

namespace ZorvFrame {

namespace {

constexpr size_t READ_CHUNK = 2048;

std::string ZipError(zip_error_t* error)
{
    return zip_error_strerror(error);
}

Failure ArchiveFailure(std::string what, std::string reason)
{
    return Fail(ErrorKind::Damaged, fmt::format("Zip: {}: {}", what, reason));
}

// UTF-8 to UTF-16 code units; false for a text that is not UTF-8.
bool ToUtf16(std::string_view text, std::u16string& units)
{
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte tell how many bytes follow: 0xC3 gives 1, 0xE2 gives 2
        // and 0xF0 gives 3. A continuation byte such as 0x80 cannot start a character and gives
        // -1.
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        // A character cut off by the end of the text is refused here, which keeps the loop below
        // in range.
        if (extra < 0 || i + extra >= text.size())
            return false;
        // The mask keeps the payload bits, 5, 4 or 3 of them for 1, 2 or 3 following bytes. For C3
        // A9, the lead leaves 3, and 3 << 6 joined with 0x29 gives 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        i += static_cast<size_t>(extra) + 1;
        // Code points past 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
        // upper bits give D83D and whose lower ten bits give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
    return true;
}

// UTF-16 code units to UTF-8; false for an unpaired surrogate.
bool ToUtf8(std::u16string_view units, std::string& text)
{
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xd800 && code < 0xdc00) {
            if (i + 1 >= units.size() || units[i + 1] < 0xdc00 || units[i + 1] >= 0xe000)
                return false;
            // Joins the pair again, D83D and DE00 to 0x1F600. The increment inside the expression
            // consumes the second unit, so the loop does not meet it alone and refuse it.
            code = 0x10000 + ((code - 0xd800) << 10) + (units[++i] - 0xdc00);
        } else if (code >= 0xdc00 && code < 0xe000) {
            return false;
        }
        // The size of the code point picks one to four bytes, each after the first carrying six
        // bits: 0xE9 becomes C3 A9.
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xc0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3f));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xe0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (code & 0x3f));
        } else {
            text += static_cast<char>(0xf0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
            text += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return true;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The password that the hexadecimal UTF-16LE digits spell, as UTF-8; none when they spell nothing valid.
std::optional<std::string> PasswordFromHex(std::string_view hex)
{
    // One UTF-16 unit takes four digits, so the loop below can read four at a time without a
    // further bounds check.
    if (hex.size() % 4 != 0)
        return std::nullopt;
    std::u16string units;
    for (size_t i = 0; i < hex.size(); i += 4) {
        int digits[4];
        for (int k = 0; k < 4; ++k) {
            digits[k] = HexDigit(hex[i + k]);
            if (digits[k] < 0)
                return std::nullopt;
        }
        // The first digit pair is the low byte: "4100" gives 0x41 plus 0x00 << 8, the letter A.
        units.push_back(static_cast<char16_t>((digits[0] << 4 | digits[1]) | (digits[2] << 4 | digits[3]) << 8));
    }
    std::string password;
    if (!ToUtf8(units, password))
        return std::nullopt;
    return password;
}

// Discards rather than closes, so an archive dropped on a failure path is freed without its
// changes being written.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct SourceFreer {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

} // namespace

// The inverse of PasswordFromHex. Each unit is written low byte first, so 0x00E9 becomes "E900"; a
// password that ToUtf16 refuses gives an empty text.
std::string ZipManager::PasswordToHex(std::string_view password)
{
    std::u16string units;
    if (!ToUtf16(password, units))
        return {};
    std::string hex;
    for (const char16_t unit : units)
        hex += fmt::format("{:02X}{:02X}", unit & 0xff, unit >> 8);
    return hex;
}

Result<bool> ZipManager::Zip(const std::filesystem::path& sourceFileName, const std::filesystem::path& zipFileName,
                             std::string_view password)
{
    Result<Bytes> content = Files::ReadBytes(sourceFileName);
    // A missing source file is an ordinary answer, not an error; other read failures are passed on
    // to the caller.
    if (content.Is(ErrorKind::Absent))
        return false;
    if (!content)
        return content.Error();

    // The archive is built in memory, so that it reaches the disk only through the atomic writer.
    zip_error_t error;
    zip_error_init(&error);
    const std::unique_ptr<zip_source_t, SourceFreer> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        return ArchiveFailure("cannot make a buffer", ZipError(&error));
    // An archive that opens takes over one reference to its source and drops it on closing. This
    // second reference keeps the buffer alive, so that the finished bytes can be read back
    // afterwards.
    zip_source_keep(buffer.get());
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        // A failed open takes no reference, so the added one is returned here and the smart
        // pointer returns the other.
        zip_source_free(buffer.get());
        return ArchiveFailure("cannot start an archive", ZipError(&error));
    }

    // The last argument leaves the bytes owned by `content`. Libzip reads them only when the
    // archive is closed, so `content` must stay alive and unchanged until then.
    zip_source_t* entry = zip_source_buffer(archive.get(), content->data(), content->size(), 0);
    const std::string name = sourceFileName.filename().string();
    const zip_int64_t index = entry ? zip_file_add(archive.get(), name.c_str(), entry, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // The archive owns the entry's source only once zip_file_add has succeeded; before that it
        // has to be freed by hand.
        if (entry)
            zip_source_free(entry);
        return ArchiveFailure("cannot add " + name, zip_strerror(archive.get()));
    }
    // A string_view need not end in a zero byte, which the C call below relies on.
    const std::string passwordText(password);
    if (zip_file_set_encryption(archive.get(), static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                passwordText.c_str()) != 0)
        return ArchiveFailure("cannot encipher " + name, zip_strerror(archive.get()));
    // Compression and encryption happen here, so errors in reading or packing the entry can first
    // appear at this call.
    if (zip_close(archive.get()) != 0)
        return ArchiveFailure("cannot write the archive", zip_strerror(archive.get()));
    // A successful zip_close has already freed the archive, and discarding it again would free it
    // twice. After a failed close it still exists, so the early return above leaves it to the
    // closer.
    archive.release();

    Bytes packed;
    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) != 0 || zip_source_open(buffer.get()) != 0)
        return ArchiveFailure("cannot read the archive back", zip_error_strerror(zip_source_error(buffer.get())));
    packed.resize(static_cast<size_t>(stat.size));
    const zip_int64_t read = zip_source_read(buffer.get(), packed.data(), packed.size());
    zip_source_close(buffer.get());
    // Covers both an error, reported as -1, and a short read, so that an incomplete archive does
    // not reach the file.
    if (read != static_cast<zip_int64_t>(packed.size()))
        return ArchiveFailure("cannot read the archive back", zip_error_strerror(zip_source_error(buffer.get())));

    Result<void> written = Files::Write(zipFileName, packed);
    if (!written)
        return written.Error();
    return true;
}

Result<std::optional<std::string>> ZipManager::UnZipText(std::span<const std::uint8_t> stream,
                                                         std::string_view password)
{
    const std::optional<std::string> plainPassword = PasswordFromHex(password);
    if (!plainPassword)
        return ArchiveFailure("password", "not hexadecimal digit pairs of UTF-16 text");

    zip_error_t error;
    zip_error_init(&error);
    // The source refers to the caller's bytes without copying them, which is enough because the
    // archive is gone before this method returns.
    zip_source_t* source = zip_source_buffer_create(stream.data(), stream.size(), 0, &error);
    if (!source)
        return ArchiveFailure("cannot read the stream", ZipError(&error));
    const std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // Only a successful open hands the source to the archive. After that the closer frees
        // both, so there is no extra reference as in Zip.
        zip_source_free(source);
        return ArchiveFailure("cannot open the archive", ZipError(&error));
    }
    // An archive without entries is a success that holds no text, distinct from an entry whose
    // text is empty.
    if (zip_get_num_entries(archive.get(), 0) <= 0)
        return std::optional<std::string>();

    zip_file_t* file = zip_fopen_index_encrypted(archive.get(), 0, 0, plainPassword->c_str());
    if (!file)
        return ArchiveFailure("cannot open the first entry", zip_strerror(archive.get()));
    std::string text;
    char chunk[READ_CHUNK];
    zip_int64_t count = 0;
    // A count of 0 is the end of the entry and a negative one is an error; the checks after the
    // loop tell them apart.
    while ((count = zip_fread(file, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(count));
    // The message belongs to the open entry, so it is copied before zip_fclose frees it.
    const std::string reason = count < 0 ? zip_error_strerror(zip_file_get_error(file)) : "";
    zip_fclose(file);
    // Text gathered before an error is dropped, so the caller does not receive part of an entry as
    // if it were whole.
    if (count < 0)
        return ArchiveFailure("cannot read the first entry", reason);
    return std::optional<std::string>(std::move(text));
}

} // namespace ZorvFrame
