/*
 * Holds the node tree together and keeps its transforms current. Each parent owns its children,
 * and a change of parent goes through release_from_parent and adopt, which keep m_parent and the
 * owning list in step. Local poses are stored, while world matrices are worked out on demand: a
 * change marks the subtree as moved, and the next read recomputes what it needs. Doomed nodes can
 * still stand in the child lists, so lookups and counts have to tell them from living ones.
 */
#include "platform/scene/node.h"

#include <cxxabi.h>

#include <algorithm>

#include "platform/scene/engine.h"

namespace dw {
namespace {

// layer_bit shifts 1U by the layer, so 31 is the last one that fits a 32-bit mask.
constexpr int k_layer_count = 32;

// An empty parent stands for the engine's root node, so nodes that callers see as roots have an
// m_parent too.
node& or_top(ref<node> parent) { return parent ? *parent : engine::current().root(); }

std::string readable_name(const std::type_info& type) {
    // The demangler allocates its answer with malloc, hence free. On failure it gives null and the
    // raw name is used.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      free);
    return name ? name.get() : type.name();
}

}  // namespace

node& node::create(std::string name, ref<node> parent) {
    node& made = or_top(parent).adopt(std::unique_ptr<node>(new node(std::move(name))));
    // A new node is active itself and has no components to tell, so the parent's state can simply
    // be copied.
    made.m_layer = made.m_parent->m_layer;
    made.m_in_scene = made.m_parent->m_in_scene;
    made.m_active_in_tree = made.m_parent->m_active_in_tree;
    return made;
}

node& node::adopt(std::unique_ptr<node> child) {
    child->m_parent = this;
    child->mark_moved();
    if (m_doomed) child->mark_doomed();
    // The node keeps its address when the vector grows, since only the owning pointers move.
    return *m_children.emplace_back(std::move(child));
}

// Needs a parent. The caller must put the result back into a tree and set m_parent; dropping it
// would delete this node and everything below.
std::unique_ptr<node> node::release_from_parent() {
    auto& siblings = m_parent->m_children;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<node>::get);
    std::unique_ptr<node> self = std::move(*place);
    siblings.erase(place);
    m_parent = nullptr;
    return self;
}

void node::set_parent(ref<node> parent, keep kept) {
    node& target = or_top(parent);
    if (&target == m_parent) return;
    // is_under is true for the node itself as well; either case would make a cycle of owners.
    if (target.is_under(*this))
        fail("\"{}\" cannot become a child of \"{}\", which is under it", path(), target.path());
    // Read before the move, since all three depend on the old ancestors.
    const vec3 old_position = position();
    const quat old_rotation = rotation();
    const vec3 old_scale = world_scale();

    // A node that was only doomed along with its old parent is rescued by the move.
    if (m_doomed && m_parent->m_doomed) {
        // A node listed here keeps its doom, and so does its subtree. The flags are cleared before
        // adopt runs, which dooms the node again if the new parent is doomed.
        const auto& destroyed = engine::current().m_doomed_nodes;
        const auto rescue = [&](const auto& self, node& each) -> void {
            if (std::ranges::find(destroyed, &each, &ref<node>::get) != destroyed.end()) return;
            each.m_doomed = false;
            for (const auto& child : each.m_children) self(self, *child);
        };
        rescue(rescue, *this);
    }
    target.adopt(release_from_parent());
    if (kept == keep::world) {
        const vec3 outer = target.world_scale();
        set_local_scale({ratio(old_scale.x, outer.x), ratio(old_scale.y, outer.y), ratio(old_scale.z, outer.z)});
        set_position(old_position);
        set_rotation(old_rotation);
    }
    refresh_activity();
}

bool node::is_under(const node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->is_under(ancestor));
}

std::vector<node*> node::children() const {
    std::vector<node*> living;
    living.reserve(m_children.size());
    for (const auto& each : m_children) {
        if (!each->m_doomed) living.push_back(each.get());
    }
    return living;
}

int node::child_count() const {
    return static_cast<int>(std::ranges::count_if(m_children, [](const auto& each) { return !each->m_doomed; }));
}

node& node::child(int index) const {
    // Counts living children only: with A, a doomed B and C, index 1 gives C. A negative index or
    // one past the end reaches the failure.
    int left = index;
    for (const auto& each : m_children) {
        if (!each->m_doomed && left-- == 0) return *each;
    }
    fail("\"{}\" has no child number {}", path(), index);
}

// A doomed node is not among the living siblings, so it gets their count as its index.
int node::sibling_index() const {
    const auto siblings = m_parent->children();
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

// The index counts living siblings after this node is taken out: moving A to 2 in A B C D gives B
// C A D. Too large an index means the end, and zero or less the front.
void node::set_sibling_index(int index) {
    node& parent = *m_parent;
    std::unique_ptr<node> self = release_from_parent();
    auto place = parent.m_children.begin();
    for (; place != parent.m_children.end() && index > 0; ++place) index -= (*place)->m_doomed ? 0 : 1;
    parent.m_children.insert(place, std::move(self));
    m_parent = &parent;
}

// For a living node the count includes itself, which is one more than the siblings left after its
// removal, so it lands behind doomed ones too.
void node::move_to_last() { set_sibling_index(m_parent->child_count()); }

std::string node::path() const { return parent() ? m_parent->path() + '/' + m_name : m_name; }

node* node::find_path(std::string_view path) const {
    node* here = const_cast<node*>(this);
    while (here && !path.empty()) {
        const std::string_view step = path.substr(0, path.find('/'));
        // Drops the step and its slash; the last step may have no slash, hence the minimum.
        path.remove_prefix(std::min(step.size() + 1, path.size()));
        if (step.empty() || step == ".") continue;
        if (step == "..") {
            // Uses m_parent rather than parent(), so "../b" from a root can reach another root.
            // Going above the topmost node gives null and ends the search.
            here = here->m_parent;
            continue;
        }
        // Code on a node that has just destroyed itself still finds its own children.
        const auto found = std::ranges::find_if(here->m_children, [&](const auto& each) {
            return each->m_name == step && each->m_doomed == here->m_doomed;
        });
        here = found == here->m_children.end() ? nullptr : found->get();
    }
    return here;
}

void node::fail_lookup(std::string_view wanted_path, const std::type_info& wanted) const {
    // Searches again to tell a missing node from a missing component.
    if (!find_path(wanted_path)) fail("\"{}\" has no node \"{}\"; add it to the template", path(), wanted_path);
    fail("\"{}/{}\" has no {}; add one in the template", path(), wanted_path, readable_name(wanted));
}

ref<node> node::find_deep(std::string_view name) const {
    for (const auto& each : m_children) {
        if (!each->m_doomed && each->m_name == name) return each.get();
    }
    // Whole branches are searched in order, so a/x/door is found before b/door although it lies
    // deeper.
    for (const auto& each : m_children) {
        if (const ref<node> found = each->find_deep(name)) return found;
    }
    return nullptr;
}

void node::keep_alive() {
    if (parent()) return m_parent->keep_alive();
    m_kept_alive = true;
}

void node::set_layer(int layer) {
    if (layer < 0 || layer >= k_layer_count) fail("there is no layer {}", layer);
    m_layer = layer;
}

void node::set_layer_deep(int layer) {
    // The visit starts at this node, so a bad layer fails before anything has changed.
    visit([&](node& each) { each.set_layer(layer); });
}

// Transform

void node::set_local_position(vec3 position) { set_local_pose(position, m_rotation, m_scale); }
void node::set_local_rotation(quat rotation) { set_local_pose(m_position, rotation, m_scale); }
void node::set_local_scale(vec3 scale) { set_local_pose(m_position, m_rotation, scale); }

void node::set_local_pose(vec3 position, quat rotation, vec3 scale) {
    // An unchanged pose leaves the subtree unmarked, so transform_version stays the same.
    if (position == m_position && rotation == m_rotation && scale == m_scale) return;
    // One NaN or infinity makes the whole sum non-finite. The check stands before the assignments,
    // so the old pose survives a failure.
    if (!std::isfinite(position.x + position.y + position.z + rotation.w)) fail("\"{}\" was moved to nowhere", path());
    m_position = position;
    m_rotation = rotation;
    m_scale = scale;
    mark_moved();
}

void node::set_position(vec3 position) { set_local_position(parent() ? m_parent->to_local(position) : position); }

void node::set_rotation(quat rotation) {
    // The conjugate of a unit quaternion is its inverse: under a parent turned 90 degrees about an
    // axis, a wanted 120 about it becomes a local 30. Normalizing stops rounding errors from
    // building up.
    set_local_rotation(glm::normalize(parent() ? glm::conjugate(m_parent->rotation()) * rotation : rotation));
}

void node::look_at(vec3 point) {
    if (const vec3 towards = direction_of(point - position()); towards != vec3{}) set_rotation(look_rotation(towards));
}

vec3 node::to_local(vec3 world_point) const {
    // Holds rotation and scale without translation. For a node at x = 10 with scale 2 and no
    // rotation, the world point x = 14 gives the local x = 2.
    const glm::mat3 axes(world_matrix());
    // Under a node that is scaled to nothing every local point is the same place.
    return std::abs(glm::determinant(axes)) < 1e-20F ? vec3{} : glm::inverse(axes) * (world_point - position());
}

// A moved node's descendants are all marked too, which is what lets the walk stop early.
void node::mark_moved() {
    if (std::exchange(m_moved, true)) return;
    for (const auto& each : m_children) each->mark_moved();
}

void node::refresh_world_matrix() const {
    const glm::mat3 axes = glm::mat3_cast(m_rotation);
    const mat4 local{vec4(axes[0] * m_scale.x, 0), vec4(axes[1] * m_scale.y, 0), vec4(axes[2] * m_scale.z, 0),
                     vec4(m_position, 1)};
    // Asking the parent first clears its mark before this node's. A clean node under a marked
    // parent would go stale, because mark_moved stops at nodes already marked.
    m_world = m_parent ? m_parent->world_matrix() * local : local;
    m_moved = false;
    // Rises once per recomputation, so several moves between two reads count as one.
    ++m_transform_version;
}

}  // namespace dw
