/*
 * Converts between UTF-8 and code points; counting and cutting decode the text first, so a cut
 * never falls inside a code point.
 */
#include "platform/formats/utf8.h"

#include <utf8cpp/utf8.h>

#include <algorithm>
#include <iterator>

namespace dw {

std::u32string utf8_decode(std::string_view text) {
    constexpr char32_t k_replacement = 0xFFFD;
    std::u32string points;
    while (!text.empty()) {
        const auto invalid = utf8::find_invalid(text.begin(), text.end());
        utf8::utf8to32(text.begin(), invalid, std::back_inserter(points));
        if (invalid == text.end()) break;
        points += k_replacement;
        // Only the one bad byte is skipped, so valid text right after it survives: 'a', 0xFF, 'b'
        // gives three code points.
        text = std::string_view(invalid + 1, text.end());
    }
    return points;
}

std::string utf8_encode(std::u32string_view points) {
    std::string text;
    utf8::utf32to8(points.begin(), points.end(), std::back_inserter(text));
    return text;
}

int utf8_length(std::string_view text) { return static_cast<int>(utf8_decode(text).size()); }

std::string utf8_prefix(std::string_view text, int count) {
    // A negative count gives "", and one past the end gives the whole text.
    return utf8_encode(utf8_decode(text).substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

std::string_view strip_byte_order_mark(std::string_view text) {
    constexpr std::string_view k_mark = "\xEF\xBB\xBF";
    return text.starts_with(k_mark) ? text.substr(k_mark.size()) : text;
}

}  // namespace dw
