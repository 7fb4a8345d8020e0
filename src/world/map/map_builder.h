#pragma once

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/scene/node.h"

namespace dw {

class scene_manager;
class unit_create;
class xml_file;

/// The map or scene file "map/" + name; a `fault` when it is missing or malformed.
std::shared_ptr<xml_file> read_map_file(const std::string& name);

/// Pastes the blocks of one map into the world's fresh grid: their cells, objects, spawners and triggers. What the map
/// remembers as used or dead is left out, and the rest waits, switched off, for the fog flood.
class map_builder {
public:
    map_builder(scene_manager& scene, std::string mapname) : m_scene(scene), m_mapname(std::move(mapname)) {}

    /// An element `scene`. Its units are left out when it names another born point.
    void place_fixed(pugi::xml_node element, const std::string& born_point);

    /// An element `scene_rand`.
    void place_random(pugi::xml_node element);

private:
    /// Where the units of one file go, and the spawners that were made for them, by their names in the file.
    struct unit_block {
        ivec2 m_origin;
        std::string m_scene_prefix;
        std::string m_key_prefix;
        std::map<std::string, ref<unit_create>> m_spawners;
    };

    void place_block(pugi::xml_node element, ivec2 origin, bool with_units);

    void load_scene(const std::string& file_name, ivec2 origin);
    void paste_grid(const std::string& name, ivec2 origin);
    bool is_opened_chest(const std::string& name) const;
    void place_object(pugi::xml_node element, const std::string& key, ivec2 origin, node& holder);
    bool set_up_actor_object(node& placed, pugi::xml_node element);

    void load_unit(const std::string& scene_name, const std::string& file_name, ivec2 origin);
    void place_spawner(pugi::xml_node element, unit_block& block);
    void link_spawner(pugi::xml_node element, unit_create& spawner, const unit_block& block);
    void place_trigger(pugi::xml_node element, const unit_block& block);
    static std::vector<ref<unit_create>> named_spawners(pugi::xml_node parent, const char* tag,
                                                        const unit_block& block);

    void put_on_cell(node& placed, pugi::xml_node element, ivec2 origin);

    scene_manager& m_scene;
    std::string m_mapname;
    int m_group = 1;
};

}  // namespace dw
