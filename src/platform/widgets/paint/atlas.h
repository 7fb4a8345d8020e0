#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/widgets/text/font_library.h"

namespace dw {

/// Where a shape lies in the atlas, in pixels. `left` and `top` are those of its `glyph_picture`.
struct atlas_cell {
    int x = 0, y = 0, width = 0, height = 0, left = 0, top = 0;
};

/// One coverage picture that holds every glyph, disc and glow in use, each drawn at the size it is shown at.
/// With it, boxes and texts share a texture and the interface's fragments are a single multiplication.
class atlas {
public:
    static constexpr int k_size = 2048;

    explicit atlas(font_library& fonts);

    /// `third` moves the glyph right by thirds of a pixel.
    const atlas_cell& letter(const glyph& shape, int pixels, int third, float outline);
    /// The top right quarter of a disc, or of a ring when `thickness` is above 0, with one more row and column
    /// on its inner sides: stretched, these make the straight edges of a rounded box.
    const atlas_cell& corner(int radius, float thickness);
    /// The same quarter, fading from the centre to the rim.
    const atlas_cell& soft_corner(int radius);
    /// A fully covered cell.
    const atlas_cell& solid();

    /// True when shapes were refused for want of room. Clear the atlas between frames then.
    bool is_full() const { return m_full; }
    void clear();

    /// `k_size` rows of `k_size` coverages.
    const std::uint8_t* pixels() const { return m_pixels.get(); }
    /// Has the next `take_changed_rows` answer all of them.
    void mark_all_changed();
    /// The rows changed since the last call, as first and end.
    std::pair<int, int> take_changed_rows();

private:
    template <class Draw>
    const atlas_cell& find_or_draw(std::uint64_t key, Draw draw);
    atlas_cell store(const glyph_picture& picture);

    font_library& m_fonts;
    struct free_pixels {
        void operator()(std::uint8_t* pixels) const { std::free(pixels); }
    };

    /// Zeroed by the system as first touched, so the rows no shape reaches take up no memory.
    std::unique_ptr<std::uint8_t[], free_pixels> m_pixels;
    std::unordered_map<std::uint64_t, atlas_cell> m_cells;
    int m_shelf_x = 1, m_shelf_y = 1, m_shelf_height = 0;
    int m_changed_first = 0, m_changed_end = k_size;
    bool m_full = false;
};

}  // namespace dw
