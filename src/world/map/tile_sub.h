#pragma once

#include <memory>
#include <vector>

#include "platform/scene/node.h"

namespace dw {

class item;
class mesh_copies;
class scene_manager;
class static_box;
struct s_t_tile;

/// One cell of the map, two world units square. Cell (x, y) covers world x from 2(x - 1) to 2x, and likewise z.
///
/// Walls are drawn on the dual grid: a cell's model stands on its far corner (2x, 0, 2y), shaped by which of the four
/// cells that meet there are open. Until the fog flood reaches a cell it shows only a flat rock top.
struct tile_sub {
    static constexpr int k_random = -1;  ///< A variant or decoration that is still to be drawn.
    static constexpr int k_no_decoration = -2;
    static constexpr int k_no_ore = -1;
    static constexpr int k_all_rock = 0;  ///< The corner code without an open cell.

    /// Lifts the fog from this cell and brings its model up to date; with `search` that spreads through open cells.
    void update_sub(bool search);

    void show_obj() const;
    void update_plane3();

    /// Spreads the ore search from here, so that the rock around the open region rolls and shows its veins.
    void ore();

    /// For the editor; it shows at the next refresh.
    void repaint(const s_t_tile* kind, bool obstacle);

    vec3 centre() const;

    /// Rock that nothing digs or blasts away.
    bool is_bedrock() const;

    int m_id = 0;     ///< The tile row of the model that is shown: the kind's id plus the corner code.
    int m_ex_id = 0;  ///< The corner code.
    int m_tile_x = 0;
    int m_tile_y = 0;
    bool m_obstacle = true;  ///< Rock.
    int m_decorate_id = k_random;
    int m_tile_random = k_random;
    const s_t_tile* m_t_tile = nullptr;
    std::vector<ref<node>> m_objs;  ///< What stands on the cell, switched on when the flood arrives.
    ref<node> m_obj;
    scene_manager* m_scene = nullptr;
    ref<mesh_copies> m_tile_plane;  ///< The rock tops that this cell has a place among.
    bool m_update = false;          ///< The flood has been here.

    int m_ore_id = 0;  ///< 0 before the roll, `k_no_ore`, or the code of the vein's shape.
    bool m_ore_search = false;
    ref<node> m_ore_obj;
    std::shared_ptr<item> m_ore_item;

private:
    int index() const;
    tile_sub* neighbour(int dx, int dy) const;
    bool refresh();
    void update_sub_ex();
    int corner_code() const;
    void update_solid();
    void remove_solid();
    node& place_model(const s_t_tile& row, vec3 position);
    bool ore_step();
    void roll_ore();
    int ore_code() const;
    void show_ore();

    std::shared_ptr<static_box> m_solid;  ///< Of rock that the flood has come near.
    ref<mesh_copies> m_bedrock;           ///< The blocks that this cell has a place among.
};

/// On a corner model: its decorations, each a child named by its number.
class tile : public component {
public:
    void fields(field_list& f) override { f("decorates", m_decorates); }

    void random_decorate();
    void show_decorate(int id);

    /// The number of the first decoration that is shown, or `tile_sub::k_no_decoration`.
    int get_decorate_id() const;

    std::vector<ref<node>> m_decorates;
};

}  // namespace dw
