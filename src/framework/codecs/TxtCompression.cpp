/*
 * Packs text as a length prefix and a gzip stream inside Base64, and unpacks it with every part
 * checked against the others. Compress finishes in one zlib call, because its buffer is sized for
 * the worst case, and throws on failure. Decompress treats the prefix as a claim: it inflates in
 * chunks, stops as soon as the output exceeds that length, and returns each problem as a Damaged
 * failure.
 */
#include "framework/codecs/TxtCompression.h"

#include "framework/codecs/Base64.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace ZorvFrame {

namespace {

constexpr int GZIP_WINDOW = 15 + 16; // zlib's window bits, plus 16 for a gzip header and trailer
constexpr size_t CHUNK = 64 * 1024;

Failure Damaged(std::string message)
{
    return Fail(ErrorKind::Damaged, "Compressed text: " + std::move(message));
}

} // namespace

std::string TxtCompression::Compress(std::string_view src)
{
    // Checked ahead of the casts below, which would otherwise cut the size to 32 bits. It also
    // keeps the prefix positive when it is read back as a signed number.
    if (src.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("TxtCompression::Compress: text over 2 GiB");
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("TxtCompression::Compress: zlib cannot start");

    Bytes bytes(4);
    const auto length = static_cast<std::uint32_t>(src.size());
    // Lowest byte first: a length of 1000 (0x3E8) is stored as E8 03 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(length >> (8 * i));
    // Resizing keeps the prefix. With deflateBound's worst case as room, a single deflate call
    // with Z_FINISH can complete the stream.
    bytes.resize(4 + deflateBound(&stream, static_cast<uLong>(src.size())));

    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(src.data()));
    stream.avail_in = static_cast<uInt>(src.size());
    stream.next_out = bytes.data() + 4;
    stream.avail_out = static_cast<uInt>(bytes.size() - 4);
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = stream.total_out;
    // Released before the result is checked, so that the throw below does not leak zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("TxtCompression::Compress: zlib did not finish");
    bytes.resize(4 + written);
    return Base64::Encode(bytes);
}

Result<std::string> TxtCompression::Decompress(std::string_view src)
{
    Result<Bytes> decoded = Base64::Decode(src);
    if (!decoded)
        return decoded.Error();
    const Bytes& bytes = *decoded;
    if (bytes.size() < 4)
        return Damaged("shorter than its length prefix");
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                              static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    // The prefix is read as signed, so a top byte of 0x80 or more comes out negative and is
    // refused along with lengths over the maximum.
    const auto length = static_cast<std::int32_t>(raw);
    if (length < 0 || length > MAX_LENGTH)
        return Damaged(fmt::format("a length of {} bytes is out of range (0 to {})", length, MAX_LENGTH));

    z_stream stream{};
    if (inflateInit2(&stream, GZIP_WINDOW) != Z_OK)
        return Damaged("zlib cannot start");
    stream.next_in = const_cast<Bytef*>(bytes.data() + 4);
    stream.avail_in = static_cast<uInt>(bytes.size() - 4);

    // The buffer grows with what the stream gives, so a false length costs nothing.
    std::string text;
    int result = Z_OK;
    while (result == Z_OK) {
        // One byte more than the claimed length is allowed, so an overlong stream shows itself by
        // filling it. The extra byte also means there is always room, even for a length of 0 or
        // once the text is complete, and inflate can go on to read the gzip trailer.
        const size_t room = std::min(CHUNK, static_cast<size_t>(length) + 1 - text.size());
        const size_t before = text.size();
        text.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(text.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        // Cuts the text back to what inflate wrote, so that its size is the true count for the
        // checks and for the next round.
        text.resize(before + room - stream.avail_out);
        if (text.size() > static_cast<size_t>(length))
            break;
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    // Everything the checks below need is taken out of the stream first, so that inflateEnd can
    // run once, ahead of all the returns.
    const size_t trailing = stream.avail_in;
    const std::string reason = stream.msg ? stream.msg : "zlib error";
    inflateEnd(&stream);

    // This comes first because the loop leaves an overlong stream while the result is still Z_OK,
    // which the next check would report as an early end.
    if (text.size() > static_cast<size_t>(length))
        return Damaged(fmt::format("the stream holds more than the {} bytes its prefix says", length));
    if (result != Z_STREAM_END)
        return Damaged(result == Z_OK || result == Z_BUF_ERROR
                           ? "the gzip stream ends early"
                           : fmt::format("the gzip stream is damaged ({})", reason));
    if (text.size() != static_cast<size_t>(length))
        return Damaged(fmt::format("the stream holds {} bytes, its prefix says {}", text.size(), length));
    // Inflate stops at the end of the first gzip stream, so bytes after it, even a second stream,
    // remain as unread input.
    if (trailing != 0)
        return Damaged(fmt::format("{} bytes follow the gzip stream", trailing));
    return text;
}

} // namespace ZorvFrame
