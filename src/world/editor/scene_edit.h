#pragma once

#include <filesystem>
#include <string>

#include "platform/scene/node.h"

namespace dw {

class camera;
class label;
class scene_manager;

/// The map editor (`--edit-map NAME`): paints cells with the mouse, and keeps tile grids in the data folder.
class scene_edit : public component {
public:
    void fields(field_list& f) override;
    void methods(method_list& m) override;
    void start() override;
    void update() override;

    void new_tile(int width, int height, int tile_id);
    void load_tile(const std::string& name);
    void save_tile(const std::string& name) const;

    /// Leaves the editor and plays the map `m_map_id`.
    void load();

    /// What the toolbar's buttons call: "load", "save", "clear", "map", "rock" or "kind".
    void click(const std::string& tool);

    int m_brush_tile = 1000100;
    bool m_brush_obstacle = false;
    std::string m_file_name;
    std::string m_map_id;

private:
    static std::filesystem::path file_of(const std::string& name);
    void paint(ivec2 cell);
    void next_kind();
    void show_whole_grid();
    void show_brush();
    void show_status(const char* key);

    ref<scene_manager> m_scene;
    ref<camera> m_cam;  ///< Orthographic; its parent is the pivot.
    ref<node> m_tag;    ///< Marks the cell under the pointer.
    ref<node> m_tools;
    ref<label> m_status;
};

}  // namespace dw
