#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dw {

/// A block of cells as a tile-grid file holds it (docs/maps.md).
struct tile_grid {
    struct cell {
        int m_tile_id = 0;
        bool m_obstacle = true;
        int m_tile_random = -1;
        int m_decorate_id = -1;

        bool operator==(const cell&) const = default;
    };

    /// A `fault` when the bytes are fewer than their header promises.
    static tile_grid read(std::string_view bytes);
    std::string write() const;

    int m_width = 0;
    int m_height = 0;
    bool m_has_looks = true;    ///< Older files lack the variants and decorations.
    std::vector<cell> m_cells;  ///< Row after row.
};

}  // namespace dw
