#pragma once

#include "platform/render/mesh.h"

#include <string>
#include <string_view>

namespace dw {

struct asset_file;

/// A position, rotation and scale relative to a parent.
struct pose {
    vec3 m_position{0};
    quat m_rotation{1, 0, 0, 0};
    vec3 m_scale{1};
};

enum class clip_property { position, rotation, scale };

/// The keys of one property of one model node, in ascending time. Rotations are stored as (x, y, z, w).
struct clip_track {
    int m_node = 0;
    clip_property m_property = clip_property::position;
    std::vector<float> m_times;
    std::vector<vec4> m_values;
};

struct clip_event {
    float m_time = 0;  ///< as a share of the clip's length
    std::string m_name;
};

struct clip {
    std::string m_name;
    float m_length = 0;
    bool m_loop = false;
    std::vector<clip_track> m_tracks;
    std::vector<clip_event> m_events;
};

struct model_node {
    std::string m_name;
    int m_parent = -1;  ///< always earlier in the list
    pose m_rest;
    std::shared_ptr<const mesh> m_mesh;
    std::vector<int> m_joints;  ///< the nodes that bend the mesh
};

/// What a glTF file holds, in the scene's own left-handed space. Node 0 is the root.
struct model_data {
    static std::shared_ptr<model_data> load(const asset_file& file);

    std::vector<model_node> m_nodes;
    std::vector<clip> m_clips;

    const clip* find_clip(std::string_view name) const;
};

/// Reads a binary glTF file. A malformed one throws a fault that begins with `name`.
model_data read_gltf(std::string_view bytes, const std::string& name);
std::string write_gltf(const model_data& model);

}  // namespace dw
