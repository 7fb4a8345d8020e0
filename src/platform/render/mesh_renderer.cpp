/*
 * Lets a renderer unfold its model into nodes with bones and further renderers, or take over
 * another renderer's look on a different skeleton. The smaller components act on their own node or
 * those below it: one marks renderers as static, one gives a random turn and size, and one hangs
 * its node on a named bone.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/model_data.h"
#include "platform/render/sprite_effects.h"
#include "platform/scene/asset_field.h"

namespace dw {

DW_COMPONENT(mesh_renderer);
DW_COMPONENT(mesh_copies);
DW_COMPONENT(mesh_combiner);
DW_COMPONENT(scatter);
DW_COMPONENT(bone_mount);

void mesh_renderer::fields(field_list& f) {
    f("model", m_model);
    f("mesh", m_mesh);
    f("material", m_material);
    f("bones", m_bones);
    f("tint", m_tint);
    f("flash", m_flash);
    f("fade", m_fade);
    f("grey", m_grey);
    f("static", m_static);
    f("shadow", m_shadow);
    f("silhouette", m_silhouette);
}

void mesh_renderer::expand() {
    if (!m_model) return;
    const std::vector<model_node>& parts = m_model->m_nodes;
    // Runs parallel to the model's nodes, with the owner in place of node 0, so parent and joint
    // indices can be looked up directly.
    std::vector<node*> nodes{&owner()};
    for (const model_node& part : parts | std::views::drop(1)) {
        node& made = node::create(part.m_name, nodes[part.m_parent]);
        made.set_local_pose(part.m_rest.m_position, part.m_rest.m_rotation, part.m_rest.m_scale);
        nodes.push_back(&made);
    }
    // A second pass, because a joint may come later in the list than the mesh it bends.
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].m_mesh) continue;
        mesh_renderer& shown = i == 0 ? *this : nodes[i]->add<mesh_renderer>();
        shown.m_mesh = parts[i].m_mesh;
        shown.m_material = m_material;
        for (const int joint : parts[i].m_joints) shown.m_bones.emplace_back(nodes[joint]);
    }
}

void mesh_renderer::rebind(const mesh_renderer& source, const std::function<ref<node>(const std::string&)>& find_bone) {
    std::vector<ref<node>> bones;
    // A bone without a match keeps its slot as null, since vertices refer to bones by position.
    for (const ref<node>& bone : source.m_bones) bones.push_back(bone ? find_bone(bone->name()) : nullptr);
    m_bones = std::move(bones);
    m_mesh = source.m_mesh;
    m_material = source.m_material;
    m_tint = source.m_tint;
}

void mesh_combiner::combine() {
    for (mesh_renderer* each : owner().get_all_below<mesh_renderer>()) each->m_static = true;
}

void scatter::on_first_enable() {
    random_source& chance = use<decoration_random>();
    owner().set_local_rotation(from_yaw(chance.between(0.F, 360.F)));
    owner().set_local_scale(chance.between(0.8F, 1.25F));
}

void bone_mount::on_create() {
    // Going up one ancestor at a time and searching below each finds the bone in the closest
    // enclosing branch.
    for (ref<node> above = owner().parent(); above; above = above->parent()) {
        if (above->name() == m_bone) return;  // a copy of one that is already mounted
        if (const ref<node> bone = above->find_deep(m_bone)) return owner().set_parent(bone);
    }
    log_error("{}: there is no bone \"{}\" to mount it on", owner().path(), m_bone);
}

}  // namespace dw
