/*
 * Wraps OpenSSL and zlib for Base64, gzip, MD5 and hex, and escapes text for URLs, with byte
 * strings in and out. Both gzip directions share `pump`, which moves the data in chunks; the
 * callers set up the stream and see that it is released. Input that cannot be decoded ends in a
 * format_error.
 */
#include "platform/formats/encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

#include "platform/formats/text.h"

namespace dw {
namespace {

// Adding 16 to the window bits makes zlib write and expect a gzip header and trailer in place of
// its own.
constexpr int k_gzip_window = MAX_WBITS + 16;

const unsigned char* as_bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* as_buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

/// Runs deflate or inflate over the whole input, giving up once the output is longer than `largest`.
std::string pump(z_stream& stream, std::string_view input, int (*advance)(z_streamp, int), int flush,
                 std::size_t largest) {
    stream.next_in = as_bytes(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, 32768> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        status = advance(&stream, flush);
        // Once the input has run out before the stream's end, zlib can make no progress and
        // answers Z_BUF_ERROR, so cut data throws here and does not loop for ever.
        if (status != Z_OK && status != Z_STREAM_END) throw format_error("the gzip data is damaged or cut short");
        output.append(chunk.data(), chunk.size() - stream.avail_out);
        // Testing after each chunk keeps the output from growing more than one chunk past the
        // limit, however far the input would unpack.
        if (output.size() > largest)
            throw format_error(fmt::format("the gzip data unpacks to more than {} bytes", largest));
    }
    return output;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    // Three bytes, or what is left of them, make four characters, and EVP_EncodeBlock adds a
    // closing zero that the resize drops. One byte needs room for 5 and leaves 4.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(as_buffer(text), as_bytes(bytes), static_cast<int>(bytes.size())));
    return text;
}

std::string base64_decode(std::string_view text) {
    const std::string digits = join(split_words(text), "");
    // Without a '=' find gives npos, which min turns into the size, for a padding of 0. "QQ==" has
    // a padding of 2.
    const std::size_t padding = digits.size() - std::min(digits.find('='), digits.size());
    std::string bytes(digits.size() / 4 * 3, '\0');
    // Counting from the first '=' and asking for that many at the end rejects a '=' in the middle.
    if (digits.size() % 4 != 0 || padding > 2 || !digits.ends_with(std::string(padding, '=')) ||
        EVP_DecodeBlock(as_buffer(bytes), as_bytes(digits), static_cast<int>(digits.size())) != std::ssize(bytes)) {
        throw format_error("the text is not Base64");
    }
    // EVP_DecodeBlock decodes padding as zero bytes, so "QQ==" yields three bytes, of which one is
    // kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string gzip_compress(std::string_view bytes) {
    constexpr int k_memory_level = 8;
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, k_gzip_window, k_memory_level, Z_DEFAULT_STRATEGY);
    // The guard frees zlib's memory also when `pump` throws.
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanup(&stream, deflateEnd);
    return pump(stream, bytes, deflate, Z_FINISH, std::numeric_limits<std::size_t>::max());
}

std::string gzip_decompress(std::string_view bytes, std::size_t largest) {
    z_stream stream{};
    inflateInit2(&stream, k_gzip_window);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanup(&stream, inflateEnd);
    return pump(stream, bytes, inflate, Z_NO_FLUSH, largest);
}

std::string hex_encode(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(as_bytes(bytes), as_bytes(bytes) + bytes.size(), ""));
}

std::string md5_hex(std::string_view bytes) {
    std::string digest(16, '\0');
    if (!EVP_Digest(bytes.data(), bytes.size(), as_buffer(digest), nullptr, EVP_md5(), nullptr)) {
        throw format_error("MD5 is not available on this system");
    }
    return hex_encode(digest);
}

std::string url_encode(std::string_view text) {
    std::string encoded;
    for (const char sign : text) {
        const bool plain = (sign >= 'a' && sign <= 'z') || (sign >= 'A' && sign <= 'Z') ||
                           (sign >= '0' && sign <= '9') ||
                           std::string_view("-._~").find(sign) != std::string_view::npos;
        // The cast keeps bytes above 127 from being formatted as negative numbers; a two-byte
        // UTF-8 letter becomes two escapes, such as %C3%A9.
        encoded += plain ? std::string(1, sign) : fmt::format("%{:02X}", static_cast<unsigned char>(sign));
    }
    return encoded;
}

}  // namespace dw
