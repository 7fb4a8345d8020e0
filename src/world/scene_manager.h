#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "world/map/map_detail.h"
#include "world/map/tile_sub.h"

namespace pugi {
class xml_node;
}

namespace dw {

class mesh_combiner;
class node_template;
class scene_edge;
class scene_mark;
class texture;
class unit;
class unit_interact;
class unit_teleport;
class xml_file;
struct tile_grid;
struct time_event;

/// The commands that the map runs when something fires `m_id`: a death, or an interactable starting or being used.
struct scene_event {
    std::string m_id;
    std::vector<std::string> m_events;
};

/// A wave. One with a time above 0 is due at that time of the map clock; the others are picked at random.
struct round_event {
    std::string m_event;
    float m_time = 0;
};

/// The map world, reached by `world()`: it builds the camp and every dungeon from their files (docs/maps.md), one after
/// another in the same object, and runs their scripts.
class scene_manager : public component {
public:
    static constexpr float m_tile_size = 2;

    scene_manager();
    ~scene_manager() override;

    void fields(field_list& f) override;
    void start() override;
    void update() override;

    // Entering and leaving

    void create_map(const s_t_map& map, const std::string& born_point, const std::string& born_action);

    /// For the editor and debugging: builds a map by file name, without a record and without arriving in it.
    void create_map(const std::string& file_name);
    void go_home();
    void clear_all();

    // Cells

    /// Null outside the grid. The pointer is good until the next map is entered.
    tile_sub* get_tile_id(int x, int y);

    /// The column and row under a world position.
    static ivec2 cell_at(vec3 position);

    /// Digs the cell under a position with chips, its ore and all. Answers the cell, or null outside the grid.
    tile_sub* dig(vec3 pos);

    /// Only opens a cell and records that. Neither form touches bedrock.
    tile_sub* dig(int tile_x, int tile_y);

    /// Refreshes a cell, and lets the fog flood and the ore search spread from it.
    void updata_tile(int x, int y);

    /// Lifts the whole fog.
    void updata_all_tile();
    void updata_min_map();
    const node_template& get_tile_res(const std::string& name);

    /// The corners, `offset` apart, of every all-rock area that has room for a block and a ring of rock around it.
    std::vector<ivec2> get_blank(int width, int height, int offset);
    bool is_blank(int tile_x, int tile_y, int width, int height);

    // Chunks: holders of static scenery, by world x and z

    ref<node> get_cut(int x, int y);
    void add_cut(node& obj, vec3 pos, vec3 angle, vec3 scale);

    /// Has a chunk combined anew in the next frame.
    void updata_cut(int x, int y);
    void add_update_cut(ref<mesh_combiner> combiner);

    // What the map remembers

    scene_mark* get_scene_mark(const std::string& mapid);
    void mark_unit(const unit& dead);
    void mark_interact(ref<unit> actor, const std::vector<std::string>& types, bool reset);

    /// Whether using the thing would only grant an unlock that the player already has.
    bool is_saved_obj(const unit_interact& interact) const;

    // Time events and rounds

    void action_time_ecent(const std::string& name);
    void action_time_event_off(const std::string& name);

    /// Starts the next round when no enemy lives, or first has the player pick a card that is due.
    void round_event();

    /// Lets the events that wait for the end of a round go on, if its enemies are all dead.
    void round_end();
    bool all_enemy_die() const;

    // Scene events

    void action_scene_event(vec3 position, ref<node> obj, const std::string& id);
    void action_scene_event_sub(vec3 position, ref<node> obj, const std::string& value);

    /// The command names of all the scene events with that id.
    std::vector<std::string> action_ineract_event(const std::string& id) const;

    /// The whole commands of the first scene event with that id.
    std::vector<std::string> get_events_sub(const std::string& activate_id) const;
    void add_teleport_point(unit_teleport& point);
    void teleport(const unit_teleport& start, const std::string& end);

    // For the map editor

    void create_tile(int width, int height, int tile_id);
    void set_tile_id(int x, int y, int tile_id, bool obstacle);
    void destory_all_tile();

    /// Replaces the grid by the tile-grid file at a full path.
    void load(const std::string& file_name);

    ref<node> m_tile_root;             ///< Holds the cells' models and the scenery.
    ref<node> m_obj_root;              ///< Holds interactables, spawners, triggers and drops.
    std::vector<tile_sub> m_tile_ids;  ///< Row after row.
    int m_height = 0;
    int m_width = 0;
    std::shared_ptr<texture> m_mini_map;  ///< Two pixels to a cell's side.

    int m_ore_id = 1030100;  ///< The drop table that rock rolls its ore from.
    float m_ore_value = 1;

    const s_t_map* m_t_map = nullptr;
    std::shared_ptr<map_detail> m_map_datail;
    scene_mark* m_scene_mark = nullptr;

    float m_time = 0;  ///< Seconds since the map was built.
    bool is_time_event_skipping = false;

private:
    friend class map_builder;
    friend struct tile_sub;

    void begin_map(const std::shared_ptr<xml_file>& file, const std::string& mapname, const std::string& born_point,
                   const std::string& music);
    void load_map(const std::string& mapname, const std::shared_ptr<xml_file>& file, int tile_id,
                  const std::string& born_point);
    void enter_town();
    void enter_dungeon();
    void is_battle() const;

    void fill_grid(int width, int height, int tile_id);
    void cover_grid();
    mesh_copies& rock_tops(const std::string& res);
    void create_navigation();
    void draw_mini_map_cell(const tile_sub& cell);

    void event_uptate();
    void run_time_event(time_event& running);
    float action_time_event(const pugi::xml_node& element, const std::string& time_event_name);

    std::map<std::string, std::shared_ptr<node_template>> m_tile_res;
    std::map<std::string, ref<mesh_copies>> m_rock_tops;  ///< By template.
    ref<scene_edge> m_scene_edge;
    int m_cut_size = 4;
    std::vector<ref<node>> m_cuts;
    std::vector<ivec2> m_updata_tiles;
    std::vector<ivec2> m_refreshed_tiles;  ///< What the mini-map has not caught up with.
    std::vector<ref<mesh_combiner>> m_update_cuts;
    std::shared_ptr<node_template> m_dig_effect;

    std::map<std::string, std::unique_ptr<scene_mark>> m_scene_marks;
    std::map<std::string, ref<unit_interact>> m_unit_interacts;
    std::vector<ref<unit_teleport>> m_teleport;

    /// Time events by name, each with the actors whose deaths it waits for.
    using death_lists = std::vector<std::pair<std::string, std::vector<std::string>>>;
    death_lists m_unit_die_event_on;
    death_lists m_unit_die_event_off;

    std::vector<scene_event> m_interact_events;
    std::vector<std::shared_ptr<time_event>> m_time_ecents;
    std::map<std::string, std::shared_ptr<time_event>> m_time_ecent_templates;
    std::vector<dw::round_event> m_rounds;
};

}  // namespace dw
