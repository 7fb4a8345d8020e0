#pragma once

#include "platform/render/material.h"
#include "platform/render/roster.h"

namespace dw {

struct mesh;
struct model_data;

/// Shows a mesh, plain or bent by bones.
///
/// In a template, `model="model/actor/snag"` gives it that model's mesh and adds the model's bones as nodes below its
/// own. Geometry on a bone that is switched off is not shown.
class mesh_renderer : public listed<mesh_renderer> {
public:
    void fields(field_list& f) override;
    void expand() override;

    /// Takes the mesh and material of `source`, and for each of its bones the node that `find_bone` gives for that
    /// bone's name. What hangs on a bone without a match is not shown.
    void rebind(const mesh_renderer& source, const std::function<ref<node>(const std::string& name)>& find_bone);

    std::shared_ptr<const model_data> m_model;
    std::shared_ptr<const mesh> m_mesh;
    std::shared_ptr<const material> m_material;  ///< none is plain and solid
    std::vector<ref<node>> m_bones;

    // Values of this one instance.
    color m_tint = k_white;
    float m_flash = 0;  ///< 1 is all white
    float m_fade = 0;   ///< 1 is gone
    float m_grey = 0;

    /// Drawn in one batch with its neighbours, without the instance values. Moving or hiding it rebuilds the batch.
    bool m_static = false;
    /// The radius of a soft shadow on the floor below it.
    float m_shadow = 0;
    /// The colour in which it shows through rock that hides it; alpha 0 for not at all.
    color m_silhouette{0};
};

/// Many unturned, static copies of one mesh that need no nodes: the rock tops over a whole map.
class mesh_copies : public listed<mesh_copies> {
public:
    /// Takes the mesh and material of a renderer, such as that of a template's prototype.
    void copy_look(const mesh_renderer& source) {
        m_mesh = source.m_mesh;
        m_material = source.m_material;
    }

    std::shared_ptr<const mesh> m_mesh;
    std::shared_ptr<const material> m_material;
    /// World positions, under any keys that suit the owner.
    std::unordered_map<int, vec3> m_places;
};

/// Has all meshes below its node drawn in batches.
class mesh_combiner : public component {
public:
    void combine();
};

/// Gives its node a turn and a size of its own, so that copies of a decoration do not look alike.
class scatter : public component {
public:
    void on_first_enable() override;
};

/// Moves its node, keeping its local transform, onto the nearest bone of a name: `<bone_mount bone="hand_r"/>`.
class bone_mount : public component {
public:
    void fields(field_list& f) override { f("bone", m_bone); }
    void on_create() override;

private:
    std::string m_bone;
};

}  // namespace dw
