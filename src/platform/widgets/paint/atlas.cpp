/*
 * Packs letters, box corners and a solid block as coverage pictures into one square sheet. Each
 * request builds a key; a known key returns its cell, a new one is drawn and stored on the current
 * shelf. Shelves fill from left to right and follow each other down the sheet. Storing also widens
 * a range of changed rows, which is handed over and emptied by `take_changed_rows`. When no room
 * is left the full flag stays set until `clear`.
 */
#include "platform/widgets/paint/atlas.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace dw {
namespace {

enum class e_shape : std::uint64_t { letter, corner, soft_corner, solid };

// Packs the shape from bit 60, the pixels from bit 48, the width from bit 32 and the detail below
// that. Pixels must stay under 4096 and the detail within 32 bits, or they run into their
// neighbours. Widths count in quarters, so 2.1 and 2.2 share a cell.
std::uint64_t key_of(e_shape shape, int pixels, float width = 0, std::uint64_t detail = 0) {
    return std::uint64_t(shape) << 60 | std::uint64_t(pixels) << 48 | std::uint64_t(width * 4) << 32 | detail;
}

/// A quarter round whose centre lies one pixel inside the bottom left corner.
template <class Coverage>
glyph_picture draw_quarter(int radius, Coverage coverage_at) {
    const int side = radius + 1;
    glyph_picture picture{0, 0, side, side, std::vector<std::uint8_t>(size_t(side) * side)};
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            // Distances run from the centre to the middle of each pixel. The first column and the
            // last row count as 0 along their axis, which gives the corner straight edges to join
            // on to.
            const float distance = std::hypot(std::max(0.f, column - 0.5f), std::max(0.f, radius - row - 0.5f));
            picture.coverage[size_t(row) * side + column] = std::uint8_t(std::lround(255 * coverage_at(distance)));
        }
    }
    return picture;
}

float inside(float radius, float distance) { return std::clamp(radius - distance + 0.5f, 0.f, 1.f); }

}  // namespace

atlas::atlas(font_library& fonts)
    : m_fonts(fonts), m_pixels(static_cast<std::uint8_t*>(std::calloc(size_t(k_size) * k_size, 1))) {
    if (!m_pixels) throw std::bad_alloc();
}

template <class Draw>
const atlas_cell& atlas::find_or_draw(std::uint64_t key, Draw draw) {
    const auto [entry, is_new] = m_cells.try_emplace(key);
    // An empty cell from a full sheet is stored too, so that key stays empty until `clear`.
    if (is_new) entry->second = store(draw());
    return entry->second;
}

const atlas_cell& atlas::letter(const glyph& shape, int pixels, int third, float outline) {
    const std::uint64_t detail = std::uint64_t(third) << 24 | std::uint64_t(shape.face) << 16 | shape.index;
    return find_or_draw(key_of(e_shape::letter, pixels, outline, detail),
                        [&] { return m_fonts.draw(shape, float(pixels), float(third) / 3, outline); });
}

const atlas_cell& atlas::corner(int radius, float thickness) {
    return find_or_draw(key_of(e_shape::corner, radius, thickness), [=] {
        const float outer = float(radius), inner = outer - thickness;
        return draw_quarter(radius, [=](float distance) {
            // A thickness of 0 gives a filled corner, any other a ring. When the thickness equals
            // the radius, counting distances from 0.5 up keeps the hole from opening in the
            // middle.
            return inside(outer, distance) - (thickness > 0 ? inside(inner, std::max(distance, 0.5f) - 0.001f) : 0);
        });
    });
}

const atlas_cell& atlas::soft_corner(int radius) {
    return find_or_draw(key_of(e_shape::soft_corner, radius), [=] {
        return draw_quarter(radius, [=](float distance) {
            const float nearness = std::max(0.f, 1 - distance / float(radius));
            // A smooth step from 1 at the centre to 0 at the radius, level at both ends.
            return nearness * nearness * (3 - 2 * nearness);
        });
    });
}

const atlas_cell& atlas::solid() {
    return find_or_draw(key_of(e_shape::solid, 0), [] { return draw_quarter(3, [](float) { return 1.f; }); });
}

atlas_cell atlas::store(const glyph_picture& picture) {
    // Starts a new shelf below the tallest picture of the current one, with a free row between.
    if (m_shelf_x + picture.width >= k_size) {
        m_shelf_y += std::exchange(m_shelf_height, 0) + 1;
        m_shelf_x = 1;
    }
    // Still no room after a possible new shelf, so the sheet is full; the returned cell has no
    // size.
    if (m_shelf_y + picture.height >= k_size || m_shelf_x + picture.width >= k_size) {
        m_full = true;
        return {};
    }
    const atlas_cell cell{m_shelf_x, m_shelf_y, picture.width, picture.height, picture.left, picture.top};
    for (int row = 0; row < cell.height; ++row) {
        std::copy_n(picture.coverage.begin() + std::ptrdiff_t{row} * cell.width, cell.width,
                    m_pixels.get() + std::ptrdiff_t{cell.y + row} * k_size + cell.x);
    }
    m_shelf_x += cell.width + 1;
    m_shelf_height = std::max(m_shelf_height, cell.height);
    m_changed_first = std::min(m_changed_first, cell.y);
    m_changed_end = std::max(m_changed_end, cell.y + cell.height);
    return cell;
}

void atlas::clear() {
    // Only the shelves filled so far hold anything.
    std::fill_n(m_pixels.get(), size_t(std::min(m_shelf_y + m_shelf_height + 1, k_size)) * k_size, 0);
    // Cells handed out before this no longer describe the sheet and must be asked for again.
    m_cells.clear();
    m_shelf_x = m_shelf_y = 1;
    m_shelf_height = 0;
    m_full = false;
    mark_all_changed();
}

void atlas::mark_all_changed() {
    m_changed_first = 0;
    m_changed_end = k_size;
}

std::pair<int, int> atlas::take_changed_rows() {
    // Leaves an empty range, first past end, which the next `min` and `max` in `store` replace
    // with real rows.
    return {std::exchange(m_changed_first, k_size), std::exchange(m_changed_end, 0)};
}

}  // namespace dw
