// How nodes and their components come to life, are copied, switched on and off, and die.

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/node.h"

namespace dw {

// Builds, copies, switches and destroys trees of nodes with their components. A copy is made in
// two walks: the first builds nodes and components and maps each original to its copy, the second
// copies field values through that map. Joining the scene and leaving it both gather the
// components first and run the hooks afterwards, so hooks act on a tree that is already marked.
// Destruction is split as well: destroy() only marks a branch and queues it with the engine, and
// destroy_now() later runs the hooks and frees the nodes.
component& node::attach(const component_type& type) {
    component& made = *m_components.emplace_back(type.m_create());
    made.m_owner = this;
    made.m_type = &type;
    return made;
}

// An implied component is added first, through the same method, so a chain of implications
// resolves itself and the implied one is created before the one that needs it. One that is already
// present, by the type's own instance test, is not added again. Outside the scene no hook runs;
// enter_scene() makes up for it.
component& node::add(const component_type& type) {
    const auto is_implied = [&](const auto& each) { return type.m_implied->m_is_instance(*each); };
    if (type.m_implied && std::ranges::none_of(m_components, is_implied)) add(*type.m_implied);
    component& made = attach(type);
    if (m_in_scene) {
        made.m_created = true;
        made.tell(&component::on_create, "on_create");
        made.refresh_live();
    }
    return made;
}

std::unique_ptr<node> node::copy_shape(copy_map& copies) const {
    std::unique_ptr<node> copy(new node(m_name));
    copy->m_tag = m_tag;
    copy->m_layer = m_layer;
    copy->m_active = m_active;
    copy->m_position = m_position;
    copy->m_rotation = m_rotation;
    copy->m_scale = m_scale;
    // Entered before the children are walked. The map is complete only when the outermost call
    // returns, which is why field values wait for a second walk: a field may point at a node that
    // is copied later.
    copies.emplace(this, copy.get());
    for (const auto& each : m_components) {
        // Uses attach() and not add(), because implied components are in the list already and
        // add() could put in more, breaking the one-to-one order that copy_fields_to() relies on.
        if (!each->m_doomed) copies.emplace(each.get(), &copy->attach(each->type()));
    }
    for (const auto& each : m_children) {
        // A doomed child of a living node is left out. When this node is itself doomed, its
        // children carry the mark too, and comparing the two flags still copies them.
        if (each->m_doomed == m_doomed) copy->adopt(each->copy_shape(copies));
    }
    return copy;
}

std::unique_ptr<node> node::copy_tree() const {
    copy_map copies;
    std::unique_ptr<node> copy = copy_shape(copies);
    copy_fields_to(*copy, copies);
    return copy;
}

void node::copy_fields_to(node& copy, const copy_map& copies) const {
    // Kept between calls to reuse their memory. The recursion starts only after the component loop
    // is done with them, so nested calls may overwrite them.
    static thread_local field_list from;
    static thread_local field_list to;
    // Walks both trees in step, so what is skipped here must match what copy_shape() skipped.
    auto target = copy.m_components.begin();
    for (const auto& source : m_components) {
        if (source->m_doomed) continue;
        from.m_fields.clear();
        to.m_fields.clear();
        source->fields(from);
        (*target)->fields(to);
        (*target++)->m_enabled = source->m_enabled;
        for (size_t i = 0; i < from.m_fields.size(); ++i) {
            from.m_fields[i].m_copy(from.m_fields[i].m_value, to.m_fields.at(i).m_value, copies);
        }
    }
    auto child_copy = copy.m_children.begin();
    for (const auto& each : m_children) {
        if (each->m_doomed == m_doomed) each->copy_fields_to(**child_copy++, copies);
    }
}

node& node::clone(ref<node> parent) const {
    node& copy = (parent ? *parent : engine::current().root()).adopt(copy_tree());
    if (copy.m_parent->m_in_scene) enter_scene({&copy});
    return copy;
}

void node::clone_children_as_roots() const {
    const std::unique_ptr<node> copy = copy_tree();
    // A list of its own, since releasing a child changes the children of the copy.
    const std::vector<node*> roots = copy->children();
    for (node* each : roots) engine::current().root().adopt(each->release_from_parent());
    enter_scene(roots);
}

void node::enter_scene(const std::vector<node*>& trees) {
    std::vector<component*> arriving;
    const auto mark = [&](const auto& self, node& each) -> void {
        // Set before any hook runs: a component that on_create adds to one of these nodes is then
        // created by add() itself, and as it is not in the gathered list, it is not created twice.
        each.m_in_scene = true;
        each.m_active_in_tree = each.m_active && each.m_parent->m_active_in_tree;
        for (const auto& part : each.m_components) arriving.push_back(part.get());
        for (const auto& child : each.m_children) self(self, *child);
    };
    for (node* tree : trees) mark(mark, *tree);
    // Every gathered component gets on_create before the first one is refreshed.
    for (component* each : arriving) {
        each->m_created = true;
        each->tell(&component::on_create, "on_create");
    }
    for (component* each : arriving) each->refresh_live();
}

void node::set_active(bool active) {
    m_active = active;
    refresh_activity();
}

// The whole branch changes first and is told afterwards, so every hook sees the tree in its new state.
void node::refresh_activity() {
    std::vector<component*> affected;
    mark_activity(affected);
    for (component* each : affected) each->refresh_live();
}

void node::mark_activity(std::vector<component*>& affected) {
    const bool active = m_active && m_parent && m_parent->m_active_in_tree;
    // Stops where the effective state stays the same, as nothing below can change either.
    // Switching on a child of a hidden parent gives true && false, equal to the old false, so no
    // component is told.
    if (std::exchange(m_active_in_tree, active) == active) return;
    for (const auto& each : m_components) affected.push_back(each.get());
    for (const auto& each : m_children) each->mark_activity(affected);
}

void node::destroy() {
    if (m_is_top || !m_in_scene) fail("\"{}\" is not a node of the scene and cannot be destroyed", path());
    engine::current().m_doomed_nodes.emplace_back(this);
    mark_doomed();
}

void node::destroy(float delay) {
    if (delay <= 0) return destroy();
    after(delay, [this] { destroy(); });
}

void node::destroy_children() {
    for (node* each : children()) each->destroy();
}

void node::mark_doomed() {
    // A branch that is already marked had its children marked at that time, so the walk can end
    // here.
    if (std::exchange(m_doomed, true)) return;
    for (const auto& each : m_children) each->mark_doomed();
}

void node::remove_now(component& doomed) {
    doomed.set_enabled(false);
    if (std::exchange(doomed.m_created, false)) doomed.tell(&component::on_destroy, "on_destroy");
    std::erase_if(m_components, [&](const auto& each) { return each.get() == &doomed; });
}

void node::destroy_now(const std::vector<ref<node>>& doomed) {
    std::vector<component*> leaving;
    const auto gather = [&](const auto& self, node& each) -> void {
        for (const auto& part : each.m_components) leaving.push_back(part.get());
        for (const auto& child : each.m_children) self(self, *child);
    };
    for (const ref<node>& each : doomed) {
        if (each) each->set_active(false);
    }
    for (const ref<node>& each : doomed) {
        if (each) gather(gather, *each);
    }
    for (component* each : leaving) {
        // A node queued twice, or queued along with its parent, is gathered twice; clearing
        // m_created lets on_destroy run once.
        if (!each->is_doomed() || !std::exchange(each->m_created, false)) continue;
        each->refresh_live();
        each->tell(&component::on_destroy, "on_destroy");
    }

    // One sweep for each parent: a map destroys thousands of siblings at once.
    std::vector<ref<node>> parents;
    for (const ref<node>& each : doomed) {
        if (!each) continue;
        each->m_in_scene = false;
        // Compares with the last entry only. Nodes under P, P, Q, P give the list P, Q, P, and the
        // second sweep of P merely finds nothing to remove.
        if (parents.empty() || parents.back() != each->m_parent) parents.emplace_back(each->m_parent);
    }
    for (const ref<node>& parent : parents) {
        // The handle may be null by now, because an earlier sweep can have freed this parent with
        // its own branch.
        if (parent) std::erase_if(parent->m_children, [](const auto& child) { return !child->m_in_scene; });
    }
}

}  // namespace dw
