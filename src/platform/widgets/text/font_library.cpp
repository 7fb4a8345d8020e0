/*
 * Finds font files through fontconfig, opens them with FreeType on first use, and measures and
 * draws their glyphs. `find` turns a character into a cached `glyph`, whose face number and glyph
 * index are what `kerning` and `draw` work from. Face numbers index `k_patterns`, `opened` and
 * `tried` alike, so the order of the patterns matters. Measures are in ems, and pixels come in
 * only with `draw`.
 */
#include "platform/widgets/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/base/log.h"

namespace dw {
namespace {

/// In the order of `e_font`, then the Chinese faces that stand behind the bold and the light ones.
constexpr std::array k_patterns{"Lato:bold", "Lato:medium", "Vollkorn:bold", "Noto Sans CJK SC:bold",
                                "Noto Sans CJK SC:regular"};
constexpr std::uint16_t k_chinese_bold = 3;
constexpr std::uint16_t k_chinese_light = 4;
constexpr char32_t k_no_break_space = 0xa0;

// FreeType's 26.6 format counts in 64ths, so 1.5 pixels become 96.
FT_F26Dot6 to_fixed(float pixels) { return std::lround(pixels * 64); }

struct font_file {
    std::string path;
    int index = 0;
};

/// Reading the system's font list is slow and its answer never changes, so it is done once for the process.
const auto& font_files() {
    static const auto files = [] {
        std::array<font_file, k_patterns.size()> found;
        FcConfig* config = FcInitLoadConfigAndFonts();
        for (size_t i = 0; i < found.size(); ++i) {
            FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(k_patterns[i]));
            // Fontconfig requires both substitutions before a match. The match is the closest
            // installed font, which may belong to another family.
            FcConfigSubstitute(config, wanted, FcMatchPattern);
            FcDefaultSubstitute(wanted);
            FcResult result{};
            if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
                FcChar8* path = nullptr;
                // The string belongs to `match`, so it is copied into `found` before the pattern
                // is destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
                    found[i].path = reinterpret_cast<const char*>(path);
                FcPatternGetInteger(match, FC_INDEX, 0, &found[i].index);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(wanted);
        }
        FcConfigDestroy(config);
        return found;
    }();
    return files;
}

glyph_picture copy_out(const FT_BitmapGlyphRec& drawn) {
    const FT_Bitmap& bitmap = drawn.bitmap;
    glyph_picture picture{drawn.left, drawn.top, int(bitmap.width), int(bitmap.rows), {}};
    picture.coverage.resize(size_t(bitmap.width) * bitmap.rows);
    // Rows in the bitmap lie `pitch` bytes apart, which may be more than the width. Copying row by
    // row packs them without gaps.
    for (int row = 0; row < picture.height; ++row)
        std::copy_n(bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch, picture.width,
                    picture.coverage.begin() + std::ptrdiff_t(row) * picture.width);
    return picture;
}

}  // namespace

struct font_library::faces {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::array<FT_Face, k_patterns.size()> opened{};
    std::array<bool, k_patterns.size()> tried{};
    std::unordered_map<std::uint32_t, glyph> glyphs;

    FT_Face face(std::uint16_t number) {
        // Marked before the attempt, so a font that cannot be opened is tried and logged once and
        // stays null from then on.
        if (!std::exchange(tried[number], true)) {
            const font_file& file = font_files()[number];
            if (FT_New_Face(library, file.path.c_str(), file.index, &opened[number]) != 0)
                log_error("No font is installed for \"{}\"", k_patterns[number]);
        }
        return opened[number];
    }

    glyph measure(std::uint16_t number, char32_t code) {
        FT_Face source = face(number);
        // Index 0 stands for a missing glyph and makes `find` turn to the Chinese face. Half an em
        // keeps some room for it if that fails too.
        if (!source) return {number, 0, 0.5f};
        const FT_UInt index = FT_Get_Char_Index(source, code);
        if (FT_Load_Glyph(source, index, FT_LOAD_NO_SCALE) != 0) return {number, 0, 0.5f};
        // Unscaled advances are in font units: 1200 in a face of 2000 units per em is 0.6.
        return {number, std::uint16_t(index), float(source->glyph->advance.x) / source->units_per_EM};
    }
};

font_library::font_library() : m_faces(std::make_unique<faces>()) {
    FT_Init_FreeType(&m_faces->library);
    FT_Stroker_New(m_faces->library, &m_faces->stroker);
}

font_library::~font_library() {
    // The stroker has to go before the library it was made from. The library then frees the faces
    // that are still open.
    FT_Stroker_Done(m_faces->stroker);
    FT_Done_FreeType(m_faces->library);
}

const glyph& font_library::find(e_font font, char32_t code) {
    if (code == k_no_break_space) code = ' ';
    // Vollkorn's figures are old-style: they hang below the line and look lost in "Lv.10".
    if (font == e_font::title && code >= '0' && code <= '9') font = e_font::body;
    // Code points need 21 bits, so the font fits above bit 24: 'A' in `light` has the key
    // 0x01000041. The result of the fallback is stored under the font that was asked for, and
    // references into the map survive later insertions.
    const auto [entry, is_new] = m_faces->glyphs.try_emplace(std::uint32_t(font) << 24 | code);
    if (is_new) {
        entry->second = m_faces->measure(std::uint16_t(font), code);
        if (entry->second.index == 0)
            entry->second = m_faces->measure(font == e_font::light ? k_chinese_light : k_chinese_bold, code);
    }
    return entry->second;
}

float font_library::kerning(const glyph& left, const glyph& right) {
    // Glyph indices mean something only within their own face, so a pair with one glyph from the
    // fallback gets no correction.
    FT_Face face = left.face == right.face ? m_faces->face(left.face) : nullptr;
    FT_Vector correction{};
    if (!face || FT_Get_Kerning(face, left.index, right.index, FT_KERNING_UNSCALED, &correction) != 0) return 0;
    return float(correction.x) / face->units_per_EM;
}

glyph_picture font_library::draw(const glyph& shape, float pixels, float shift, float outline) {
    FT_Face face = m_faces->face(shape.face);
    // At 72 dots per inch a point is a pixel, so the size can be given in pixels.
    if (!face || FT_Set_Char_Size(face, 0, to_fixed(pixels), 72, 72) != 0) return {};
    if (FT_Load_Glyph(face, shape.index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_HINTING) != 0) return {};
    // The shift goes into the outline before rendering, so a fraction of a pixel changes the
    // coverage along the edges.
    FT_Outline_Translate(&face->glyph->outline, to_fixed(shift), 0);

    FT_Glyph drawn = nullptr;
    if (FT_Get_Glyph(face->glyph, &drawn) != 0) return {};
    if (outline > 0) {
        FT_Stroker_Set(m_faces->stroker, to_fixed(outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&drawn, m_faces->stroker, true);
    }
    glyph_picture picture;
    // Stroking and rendering each replace `drawn` and free what it was before. If rendering fails,
    // the glyph is left as it was, so the one release below serves both cases.
    if (FT_Glyph_To_Bitmap(&drawn, FT_RENDER_MODE_NORMAL, nullptr, true) == 0)
        picture = copy_out(*reinterpret_cast<FT_BitmapGlyph>(drawn));
    FT_Done_Glyph(drawn);
    return picture;
}

}  // namespace dw
