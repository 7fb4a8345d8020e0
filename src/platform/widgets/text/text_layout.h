#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/widgets/text/font_library.h"

namespace dw {

/// A glyph with its place: `x` from the start of its line, in ems.
struct placed_glyph {
    glyph shape;
    char32_t code = 0;
    float x = 0;
    std::optional<color> tint;  ///< Set inside a `<color=...>` tag.
};

/// One line of a laid-out text.
struct text_line {
    size_t first = 0, end = 0;  ///< Its glyphs.
    float width = 0;            ///< In ems, without trailing blanks.
};

/// A UTF-8 text turned into glyphs and broken into lines. All measures are in ems, so one layout serves any size.
class text_layout {
public:
    static constexpr float k_line_height = 1.28f;

    /// With `rich`, `<color=#rrggbb>` (alpha and quotes optional) and `</color>` tint what stands between them.
    void set_text(font_library& fonts, std::string_view text, e_font font, bool rich);
    /// Breaks at blanks (no-break spaces too: the language tables hold no others) and between Chinese characters,
    /// and inside a word only when it is wider than a line. Returns false when a word had to be cut.
    bool break_lines(float width);

    const std::vector<placed_glyph>& glyphs() const { return m_glyphs; }
    const std::vector<text_line>& lines() const { return m_lines; }
    vec2 extent() const;
    /// The text without its tags, with plain blanks.
    std::string plain() const;

private:
    void end_line(size_t first, size_t end);

    std::vector<placed_glyph> m_glyphs;
    std::vector<text_line> m_lines;
};

}  // namespace dw
