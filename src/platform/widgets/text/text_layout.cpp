/*
 * Decodes a text into glyphs with kerned advances and tints, then breaks them into lines by giving
 * each glyph its `x` and recording ranges of indices. `break_lines` has to run again after
 * `set_text`, because the lines refer to the glyphs by index. It can be repeated with another
 * width without decoding the text again.
 */
#include "platform/widgets/text/text_layout.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>

namespace dw {
namespace {

constexpr std::string_view k_tag_open = "<color=";
constexpr std::string_view k_tag_close = "</color>";

bool is_blank(char32_t code) { return code == ' ' || code == 0xa0 || code == '\n'; }
bool is_wide(char32_t code) { return code >= 0x2e80; }

bool may_break_between(char32_t before, char32_t after) {
    constexpr std::u32string_view k_never_first = U"，。、；：！？）》」』】”’…,.;:!?)%";
    constexpr std::u32string_view k_never_last = U"（《「『【“‘(";
    // No break comes before a blank, so a run of blanks stays at the end of its line, where
    // `end_line` leaves it out of the width.
    if (is_blank(after)) return false;
    if (is_blank(before)) return true;
    if (k_never_first.find(after) != k_never_first.npos || k_never_last.find(before) != k_never_last.npos) return false;
    return is_wide(before) || is_wide(after);
}

/// Takes a colour tag off the front of `text`. Leaves anything that is not a well-formed tag, to be shown as it is.
std::optional<color> take_color_tag(std::string_view& text) {
    const size_t end = text.starts_with(k_tag_open) ? text.find('>') : text.npos;
    if (end == text.npos) return {};
    std::string_view value = text.substr(k_tag_open.size(), end - k_tag_open.size());
    if (value.size() > 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return {};

    std::uint32_t bits = 0;
    if (std::from_chars(value.data() + 1, value.data() + value.size(), bits, 16).ptr != value.data() + value.size())
        return {};
    // Six digits get full alpha: #ff8000 becomes 0xff8000ff. The tag is removed only after all
    // checks, so a malformed one remains in the text.
    if (value.size() == 7) bits = bits << 8 | 0xff;
    text.remove_prefix(end + 1);
    const auto channel = [bits](int shift) { return float(bits >> shift & 0xff) / 255; };
    return color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace

void text_layout::set_text(font_library& fonts, std::string_view text, e_font font, bool rich) {
    std::string valid;
    // Repairing the text first is what allows the unchecked decoding below.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    m_glyphs.clear();
    std::vector<color> tints;
    for (std::string_view rest = valid; !rest.empty();) {
        if (const auto tint = rich ? take_color_tag(rest) : std::nullopt) {
            tints.push_back(*tint);
        } else if (!tints.empty() && rest.starts_with(k_tag_close)) {
            // Tags nest: closing one brings back the tint around it. Without an open tag, the
            // closing tag is shown as text.
            tints.pop_back();
            rest.remove_prefix(k_tag_close.size());
        } else {
            auto next = rest.begin();
            const char32_t code = utf8::unchecked::next(next);
            rest.remove_prefix(size_t(next - rest.begin()));
            if (code == '\r') continue;

            // Control characters borrow the blank's glyph but keep their code, by which
            // `break_lines` knows a newline.
            placed_glyph placed{fonts.find(font, code < ' ' ? U' ' : code), code, 0, {}};
            if (!tints.empty()) placed.tint = tints.back();
            if (!m_glyphs.empty()) m_glyphs.back().shape.advance += fonts.kerning(m_glyphs.back().shape, placed.shape);
            m_glyphs.push_back(placed);
        }
    }
}

bool text_layout::break_lines(float width) {
    m_lines.clear();
    bool words_whole = true;
    size_t first = 0, chance = 0;
    float x = 0;
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        placed_glyph& placed = m_glyphs[i];
        if (i > first && may_break_between(m_glyphs[i - 1].code, placed.code)) chance = i;
        placed.x = x;
        x += placed.shape.advance;

        const bool overflows = x > width && i > first && !is_blank(placed.code);
        if (!overflows && placed.code != '\n') continue;
        if (overflows && chance <= first) words_whole = false;
        // With advances of 0.5 and a width of 1.2, "ab cd" overflows at 'c', where `chance` is 3:
        // the first line takes glyphs 0 to 2 and the next starts at 'c'. Without a chance in this
        // line it is cut before glyph `i`, which is past `first`, so each line keeps at least one
        // glyph.
        const size_t next = !overflows ? i + 1 : chance > first ? chance : i;
        end_line(first, next);
        first = next;
        i = next - 1;
        x = 0;
    }
    // Runs even without glyphs, so an empty text has one empty line, and so does the end of a text
    // after a final newline.
    end_line(first, m_glyphs.size());
    return words_whole;
}

void text_layout::end_line(size_t first, size_t end) {
    while (end > first && is_blank(m_glyphs[end - 1].code)) --end;
    m_lines.push_back({first, end, end > first ? m_glyphs[end - 1].x + m_glyphs[end - 1].shape.advance : 0});
}

vec2 text_layout::extent() const {
    float width = 0;
    for (const text_line& line : m_lines) width = std::max(width, line.width);
    return {width, float(m_lines.size()) * k_line_height};
}

std::string text_layout::plain() const {
    std::string text;
    for (const placed_glyph& placed : m_glyphs)
        utf8::append(placed.code == 0xa0 ? U' ' : placed.code, std::back_inserter(text));
    return text;
}

}  // namespace dw
