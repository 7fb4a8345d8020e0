#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/service.h"

namespace dw {

enum class e_font : std::uint8_t { body, light, title };

/// One glyph of one installed font file.
struct glyph {
    std::uint16_t face = 0;
    std::uint16_t index = 0;
    float advance = 0;  ///< In ems.
};

/// The coverage of a glyph, row by row from the top. `left` and `top` lead from the pen to its first pixel, y up.
struct glyph_picture {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
};

/// The game's type faces, found among the installed fonts. Characters that a face lacks come from the Chinese one.
/// Measures are unhinted, so a text breaks at the same words at every window size.
class font_library : public service {
public:
    font_library();
    ~font_library() override;

    const glyph& find(e_font font, char32_t code);
    /// The correction, in ems, of the advance between two neighbours.
    float kerning(const glyph& left, const glyph& right);
    /// Draws a glyph `pixels` to the em, moved right by a fraction of a pixel and grown by `outline` pixels.
    glyph_picture draw(const glyph& shape, float pixels, float shift, float outline);

private:
    struct faces;
    std::unique_ptr<faces> m_faces;
};

}  // namespace dw
