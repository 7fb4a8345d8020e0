// An actor's looks: the parts it wears, its bones, the hit flash and invisibility.

#include "platform/anim/cloth.h"
#include "platform/assets/assets.h"
#include "platform/base/ordered_map.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node_template.h"
#include "units/actor/actor_components.h"
#include "units/actor/unit.h"

namespace dw {
namespace {

// Strength lost per second: a flash that starts at 1 is gone after 0.2 seconds.
constexpr float k_flash_fade_rate = 5;

/// Visits `root` and what is below it, parents first, until `visitor` answers true; that node is the result.
template <class Visitor>
node* search_tree(node& root, bool hidden_too, Visitor&& visitor) {
    // The root is tested even if it is inactive; hidden_too applies only to what is below it.
    if (visitor(root)) return &root;
    for (const auto& child : root.raw_children()) {
        // A doomed node can still be listed among the children. Passing over it keeps get_bone
        // from returning a part that is just being taken off.
        if (child->is_doomed() || !(hidden_too || child->is_active())) continue;
        if (node* const found = search_tree(*child, hidden_too, visitor)) return found;
    }
    return nullptr;
}

/// Hangs what a skinned part carries on its bones (a tassel, a socket) on the actor's bones of the same names.
void copy_attachments(const mesh_renderer& source, unit& actor, const std::string& type) {
    for (const ref<node>& bone : source.m_bones) {
        const ref<node> match = bone ? actor.get_bone(bone->name()) : nullptr;
        if (!match) continue;
        for (const node* child : bone->children()) {
            const auto is_in_it = [child](const ref<node>& each) { return each && each->is_under(*child); };
            // A child with bones of the part beneath it belongs to the skeleton and is no
            // attachment. One whose name the actor already has, even hidden, isn't added twice.
            if (std::ranges::any_of(source.m_bones, is_in_it) || actor.get_bone(child->name(), true)) continue;
            // Renamed to the part's type, so that remove_part finds it by name.
            child->clone(match).set_name(type);
        }
    }
}

}  // namespace

void unit::white() {
    if (m_while <= 0) return;
    // Clamped at zero, so the last call hands the parts exactly 0 and clears the flash: 0.03 less
    // 0.08 gives 0, and later calls return early.
    m_while = std::max(0.0F, m_while - k_flash_fade_rate * delta_time());
    for (const ref<unit_render_part>& part : m_render_parts) part->white(m_while);
}

void unit::invisible() {
    // Remembered so that add_renderer can give a part put on later the same material.
    m_shown_invisible = true;
    for (const ref<unit_render_part>& part : m_render_parts) part->set_mat(m_invisible_mat);
}

void unit::restart_part_mat() {
    m_shown_invisible = false;
    for (const ref<unit_render_part>& part : m_render_parts) part->restart_mat();
}

void unit::add_renderer(unit_render_part& obj) {
    // Only a part that is new to the list is given the material.
    if (add_once(m_render_parts, obj) && m_shown_invisible) obj.set_mat(m_invisible_mat);
}

void unit::remove_renderer(unit_render_part& obj) { std::erase(m_render_parts, &obj); }

void unit::adopt_renderers(node& model) {
    // get_or_add makes repeated calls harmless, so change_part can run this over the whole model.
    for (const mesh_renderer* each : model.get_all_below<mesh_renderer>()) each->owner().get_or_add<unit_render_part>();
}

const actor_script* unit::part_script() {
    load_xml();
    if (!m_xml_asset) log_error("无角色脚本");
    return m_xml_asset.get();
}

void unit::change_part(std::string_view name) {
    if (m_unit_show) m_unit_show->change_part(name);
    // An empty name is still passed to m_unit_show, but loads no script and so logs no error.
    const actor_script* const script = name.empty() ? nullptr : part_script();
    if (!script) return;

    for (const part_recipe& part : script->m_parts) {
        if (part.m_name != name) continue;
        for (const auto& mesh : part.m_meshes) {
            // A mesh without a bone is skinned to the actor's skeleton; one with a bone hangs
            // rigidly from it.
            if (mesh.m_bone.empty()) {
                change_skin_part(mesh.m_type, mesh.m_part, mesh.m_pack, mesh.m_bone_root_name);
            } else {
                change_static_part(mesh.m_type, mesh.m_pack, mesh.m_bone, true);
            }
        }
        for (const auto& set : part.m_cloths) {
            // The old set is taken off once, before its pieces go on. The rigid pieces below are
            // added without removal, so that two of one type can stay side by side.
            remove_part(set.m_type);
            for (const auto& sub : set.m_subs) {
                if (sub.m_bone.empty()) {
                    change_cloth(sub.m_bone, sub.m_type, sub.m_pack);
                } else {
                    change_static_part(sub.m_type, sub.m_pack, sub.m_bone, false);
                }
            }
        }
    }
    adopt_renderers(*m_show_obj);
    // The new nodes don't have the actor's layer yet, so it is applied again after the parts are
    // in place.
    set_layer(m_layer);
}

void unit::remove_part_name(std::string_view name) {
    const actor_script* const script = part_script();
    if (!script) return;
    for (const part_recipe& part : script->m_parts) {
        if (part.m_name != name) continue;
        for (const auto& mesh : part.m_meshes) remove_part(mesh.m_type);
    }
}

void unit::remove_part(const std::string& type) {
    search_tree(*m_show_obj, false, [&](node& each) {
        // Matches any node whose name contains the type, so sword also takes sword_left. The type
        // must not be empty, because an empty string is found in every name. Answering false keeps
        // the walk going through all visible nodes.
        if (each.name().find(type) != std::string::npos) each.destroy();
        return false;
    });
    std::erase_if(m_parts, [&](const s_part& part) {
        if (part.type != type) return false;
        // An id of 0 marks a part that was never attached to the cloth avatar.
        if (m_cloth_avatar && part.m_cloth_id != 0) m_cloth_avatar->detach(part.m_cloth_id);
        if (part.obj) part.obj->destroy();
        // These are the bones the part brought along, which nothing else removes once its record
        // is gone.
        for (const ref<node>& bone : part.bones) {
            if (bone) bone->destroy();
        }
        return true;
    });
}

void unit::change_static_part(const std::string& type, const std::string& pack, const std::string& bone_name,
                              bool remove) {
    // Comes before the lookups, so the old part is gone even if the bone or the template isn't
    // found.
    if (remove) remove_part(type);
    const ref<node> bone = get_bone(bone_name);
    if (!bone) return log_error("找到不到骨骼{}", bone_name);
    const auto original = use<assets>().load<node_template>(pack);
    if (!original) return log_error("the part \"{}\" has no template \"{}\"", type, pack);

    // Named by its type, so that a script can hide whichever weapon is in hand.
    node& copy = original->instantiate(bone);
    copy.set_name(type);
    // Seats the copy right on the bone, whatever offset the template had.
    copy.reset_local();
    m_parts.push_back({type, copy});
}

void unit::change_skin_part(const std::string& type, const std::string& part, const std::string& pack,
                            const std::string& bone_root_name) {
    remove_part(type);
    // An empty part name only takes the old part off and puts nothing on.
    const auto original = part.empty() ? nullptr : use<assets>().load<node_template>(pack);
    if (!original) return;
    const node& root = original->prototype();
    // A part named like its pack is the renderer on the template's root; otherwise the renderer is
    // looked up by name.
    const ref<mesh_renderer> source = part == pack ? root.get<mesh_renderer>() : root.find<mesh_renderer>(part);
    if (!source) return;

    s_part added{type};
    if (const ref<node> bone_root = bone_root_name.empty() ? nullptr : root.find(bone_root_name)) {
        // The bones the actor lacks have to be added before rebind looks them up by name.
        add_part_bone(*bone_root, added);
    }
    copy_attachments(*source, *this, type);

    added.obj = node::create(type, m_show_obj);
    auto& skin = added.obj->add<mesh_renderer>();
    skin.rebind(*source, [this](const std::string& name) {
        const ref<node> bone = get_bone(name);
        // A bone that is still missing falls back to the model's root node, so that the skin has
        // something to follow.
        return bone ? bone : m_show_obj;
    });
    skin.m_tint = source->m_tint;
    // Gives the new part the fade the actor has at this moment.
    skin.m_fade = m_alpha;
    m_parts.push_back(std::move(added));
}

void unit::add_part_bone(const node& bone_root, s_part& part) {
    for (const node* child : bone_root.children()) {
        // Goes from parent to child, so a missing bone finds its parent already in place. Bones
        // the actor has are shared, and only the added ones are recorded for remove_part to
        // destroy.
        if (!get_bone(child->name())) {
            const ref<node> parent = get_bone(bone_root.name());
            part.add_bones(child->clone(parent ? parent : m_show_obj));
        }
        add_part_bone(*child, part);
    }
}

void unit::change_cloth(const std::string& bone, const std::string& type, const std::string& pack) {
    remove_part(type);
    const auto original = use<assets>().load<node_template>(pack);
    if (!original) return;
    // The part is recorded even if it has a bone or there is no cloth avatar; its id is then 0 and
    // remove_part detaches nothing.
    m_parts.push_back(
        {.type = type, .m_cloth_id = bone.empty() && m_cloth_avatar ? m_cloth_avatar->attach(*original) : 0});
}

ref<node> unit::get_bone(std::string_view bone_name, bool show) const {
    // This name is reserved: it gives m_accept without a search. Other names give the first match
    // from the top, or null.
    if (bone_name == "accept") return m_accept;
    return search_tree(*m_show_obj, show, [&](const node& each) { return each.name() == bone_name; });
}

void unit::set_layer(int layer) {
    // Kept for change_part, which applies it again to new parts. Inactive branches are passed over
    // by the walk below.
    m_layer = layer;
    search_tree(owner(), false, [layer](node& each) {
        each.set_layer(layer);
        return false;
    });
}

void unit::clear_bone_object() {
    // The list is emptied before anything is destroyed, so whatever a destruction sets off finds
    // no entry that is about to go.
    for (const ref<node>& each : std::exchange(m_bone_object, {})) {
        if (each) each->destroy();
    }
}

}  // namespace dw
