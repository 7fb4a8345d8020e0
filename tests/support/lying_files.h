#pragma once

// Pictures and models that are whole by every checksum but whose headers lie about what they hold.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/encoding.h"

namespace dw::lying {

inline std::uint32_t crc32_of(std::string_view bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string big_endian(std::uint32_t number) {
    return {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
}

inline std::string little_endian(std::uint32_t number) {
    return {char(number), char(number >> 8), char(number >> 16), char(number >> 24)};
}

/// A chunk of a PNG with its length and a checksum that matches.
inline std::string png_chunk(std::string_view type, std::string_view data) {
    const std::string typed = std::string(type) + std::string(data);
    return big_endian(std::uint32_t(data.size())) + typed + big_endian(crc32_of(typed));
}

/// A PNG of a few hundred bytes whose header claims `width` x `height` pixels of RGBA, every checksum right. `pixels`
/// is the deflated image data that follows; by default a short stream that ends long before such a picture would.
inline std::string png_claiming(std::uint32_t width, std::uint32_t height,
                                std::string_view pixels = std::string_view("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9)) {
    const std::string header = big_endian(width) + big_endian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n") + png_chunk("IHDR", header) + png_chunk("IDAT", pixels) +
           png_chunk("IEND", "");
}

/// A true PNG of `width` x `height` black pixels, a bit to each, which decodes to four bytes a pixel: a few kilobytes
/// that unpack to a great deal.
inline std::string png_of_black(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t raw_size = std::uint64_t((width + 7) / 8 + 1) * height;  // a filter byte before each row
    const std::string gzip = gzip_compress(std::string(raw_size, '\0'));
    // The same deflated stream in zlib's wrapping; the checksum of zeros alone is simple.
    const std::uint32_t adler = std::uint32_t(raw_size % 65521) << 16 | 1u;
    const std::string zlib = "\x78\x9c" + gzip.substr(10, gzip.size() - 18) + big_endian(adler);
    const std::string header = big_endian(width) + big_endian(height) + std::string("\x01\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n") + png_chunk("IHDR", header) + png_chunk("IDAT", zlib) +
           png_chunk("IEND", "");
}

/// Where the lengths of a binary glTF file stand: the whole file's, then its first (JSON) chunk's.
inline constexpr std::array<std::size_t, 2> k_glb_lengths{8, 12};

/// The model with the length at `offset` replaced.
inline std::string glb_with_length(std::string glb, std::size_t offset, std::uint32_t length) {
    if (glb.size() >= offset + 4) glb.replace(offset, 4, little_endian(length));
    return glb;
}

}  // namespace dw::lying
