/*
 * Reads and writes a block of cells as little-endian bytes: a short header, then one record of
 * fixed size per cell. Reading takes numbers off the front of a view and checks the claimed size
 * against the bytes left before it makes the cells. Writing uses the form with looks, so a grid
 * from an older file is written with default ones.
 */
#include "world/map/tile_grid.h"

#include <cstdint>

#include "platform/base/fault.h"

namespace dw {
namespace {

/// A first number above this is a version; the oldest files begin with their width.
constexpr int k_widest_unversioned = 10000;
constexpr int k_version = 10001;
constexpr int k_plain_cell_bytes = 5;
// A 4-byte tile id and a 1-byte rock flag, then two more 4-byte numbers: 4 + 1 + 4 + 4.
constexpr int k_full_cell_bytes = 13;

std::uint32_t take(std::string_view& bytes, size_t count) {
    if (bytes.size() < count) fail("the tile grid is cut short");
    std::uint32_t value = 0;
    // The lowest byte comes first: 17, 39, 0, 0 give 17 + 39 * 256 = 10001.
    for (size_t i = 0; i < count; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    bytes.remove_prefix(count);
    return value;
}

int take_int(std::string_view& bytes) { return static_cast<int>(take(bytes, 4)); }

void put_int(std::string& bytes, int value) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
}

}  // namespace

tile_grid tile_grid::read(std::string_view bytes) {
    tile_grid grid;
    const int first = take_int(bytes);
    grid.m_width = first > k_widest_unversioned ? take_int(bytes) : first;
    grid.m_height = take_int(bytes);
    grid.m_has_looks = first == k_version;

    // The product of two ints fits in 64 bits, and it is tested before the resize, so a false
    // header claims no memory.
    const std::int64_t count = std::int64_t{grid.m_width} * grid.m_height;
    const std::int64_t room = std::ssize(bytes) / (grid.m_has_looks ? k_full_cell_bytes : k_plain_cell_bytes);
    if (grid.m_width < 0 || grid.m_height < 0 || count > room) {
        fail("the tile grid claims {} by {} cells but holds {}", grid.m_width, grid.m_height, room);
    }
    // Both sizes come back as 0, even if the header gave only one of them as 0.
    if (count == 0) return {};
    grid.m_cells.resize(count);
    for (cell& each : grid.m_cells) {
        each.m_tile_id = take_int(bytes);
        each.m_obstacle = take(bytes, 1) != 0;
        if (!grid.m_has_looks) continue;
        each.m_tile_random = take_int(bytes);
        each.m_decorate_id = take_int(bytes);
    }
    return grid;
}

std::string tile_grid::write() const {
    std::string bytes;
    for (const int value : {k_version, m_width, m_height}) put_int(bytes, value);
    for (const cell& each : m_cells) {
        put_int(bytes, each.m_tile_id);
        bytes += static_cast<char>(each.m_obstacle);
        put_int(bytes, each.m_tile_random);
        put_int(bytes, each.m_decorate_id);
    }
    return bytes;
}

}  // namespace dw
