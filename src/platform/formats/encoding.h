#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/formats/format_error.h"

// Bytes travel in std::string throughout. The decoders throw format_error.

namespace dw {

/// Standard Base64 with its trailing '=' signs.
std::string base64_encode(std::string_view bytes);
/// White space is skipped.
std::string base64_decode(std::string_view text);

std::string gzip_compress(std::string_view bytes);
/// Refuses a stream that is damaged, cut short or unpacks to more than `largest` bytes, which it stops short of.
std::string gzip_decompress(std::string_view bytes, std::size_t largest);

/// Two lower-case digits for each byte.
std::string hex_encode(std::string_view bytes);
/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string md5_hex(std::string_view bytes);

/// Percent-encodes all but letters, digits and "-._~".
std::string url_encode(std::string_view text);

}  // namespace dw
