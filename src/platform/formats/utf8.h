#pragma once

#include <string>
#include <string_view>

namespace dw {

/// The code points of a text; malformed bytes become U+FFFD.
std::u32string utf8_decode(std::string_view text);
std::string utf8_encode(std::u32string_view points);
/// The number of code points.
int utf8_length(std::string_view text);
/// The first `count` code points.
std::string utf8_prefix(std::string_view text, int count);
/// The text without a leading byte-order mark, which spreadsheets like to write.
std::string_view strip_byte_order_mark(std::string_view text);

}  // namespace dw
