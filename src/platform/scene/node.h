#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace dw {

/// What a node keeps when it changes its parent.
enum class keep { local, world };

/// A named place in the scene tree, with a transform and components. The tree owns it.
class node final : public object {
public:
    /// A new empty node, the last child of `parent` (and on its layer) or a root.
    static node& create(std::string name, ref<node> parent = nullptr);

    /// A deep copy, with the same name and local transform, as the last child of `parent` or a root. Declared fields
    /// are copied, and those that point into the copied tree then point into the copy.
    node& clone(ref<node> parent = nullptr) const;

    /// Destroys this node and all below it at the end of the frame. From now on lookups and `children` pass over it.
    void destroy();
    void destroy(float delay);
    void destroy_children();
    bool is_doomed() const { return m_doomed; }

    /// Lets the root above this node survive scene loads.
    void keep_alive();

    const std::string& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }
    std::string path() const;

    const std::string& tag() const { return m_tag; }
    void set_tag(std::string tag) { m_tag = std::move(tag); }

    int layer() const { return m_layer; }
    void set_layer(int layer);
    void set_layer_deep(int layer);

    bool is_active() const { return m_active; }
    bool is_active_in_tree() const { return m_active_in_tree; }
    void set_active(bool active);

    // Hierarchy

    /// Empty for a root.
    ref<node> parent() const { return m_parent && !m_parent->m_is_top ? m_parent : nullptr; }
    void set_parent(ref<node> parent, keep kept = keep::local);

    /// True also for `ancestor` itself.
    bool is_under(const node& ancestor) const;

    /// A snapshot, so the loop over it may move or destroy children.
    std::vector<node*> children() const;
    int child_count() const;
    node& child(int index) const;

    /// The children in place, doomed ones included, for walks that change nothing.
    const std::vector<std::unique_ptr<node>>& raw_children() const { return m_children; }

    int sibling_index() const;
    void set_sibling_index(int index);
    void move_to_first() { set_sibling_index(0); }
    void move_to_last();

    /// The node at a slash path (".." goes up), active or not, or its component `T`; empty when there is none.
    template <class T = node>
    ref<T> find(std::string_view path) const {
        node* const found = find_path(path);
        if constexpr (std::is_same_v<T, node>) {
            return found;
        } else {
            return found ? found->get<T>() : nullptr;
        }
    }

    /// The same for something that the template must provide: a `fault` when it does not.
    template <class T = node>
    T& at(std::string_view path) const {
        const ref<T> found = find<T>(path);
        if (!found) fail_lookup(path, typeid(T));
        return *found;
    }

    /// The first node of that name anywhere below, nearer levels of each branch first.
    ref<node> find_deep(std::string_view name) const;

    // Components. `T` may be a base class or an interface.

    template <class T>
    ref<T> get() const {
        for (const auto& each : m_components) {
            if (T* match = dynamic_cast<T*>(each.get())) return {match, each->token()};
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> found;
        collect(found);
        return found;
    }

    /// The first `T` here or below, depth first, active or not.
    template <class T>
    ref<T> get_below() const {
        ref<T> found = get<T>();
        for (size_t i = 0; !found && i < m_children.size(); ++i) {
            if (!m_children[i]->m_doomed) found = m_children[i]->get_below<T>();
        }
        return found;
    }

    /// Every `T` here and below, depth first, active or not.
    template <class T>
    std::vector<T*> get_all_below() const {
        std::vector<T*> found;
        visit([&](const node& each) { each.collect(found); });
        return found;
    }

    /// The nearest `T` here or above.
    template <class T>
    ref<T> get_above() const {
        const ref<T> found = get<T>();
        return found || !m_parent ? found : m_parent->get_above<T>();
    }

    /// Adds a component; it is created and enabled before this returns.
    template <class T>
    T& add() {
        return static_cast<T&>(add(component_type_of<T>()));
    }
    component& add(const component_type& type);

    template <class T>
    T& get_or_add() {
        const ref<T> existing = get<T>();
        return existing ? *existing : add<T>();
    }

    const std::vector<std::unique_ptr<component>>& components() const { return m_components; }

    /// Calls `visitor` for this node and all below it, parents first. It must not change the tree.
    template <class Visitor>
    void visit(Visitor&& visitor) const {
        visitor(const_cast<node&>(*this));
        for (const auto& each : m_children) {
            if (!each->m_doomed) each->visit(visitor);
        }
    }

    // Transform. Without "local" it is in world space.

    vec3 local_position() const { return m_position; }
    quat local_rotation() const { return m_rotation; }
    vec3 local_euler() const { return to_euler(m_rotation); }
    vec3 local_scale() const { return m_scale; }
    void set_local_position(vec3 position);
    void set_local_rotation(quat rotation);
    void set_local_euler(vec3 degrees) { set_local_rotation(from_euler(degrees)); }
    void set_local_scale(vec3 scale);
    void set_local_scale(float scale) { set_local_scale(vec3(scale)); }
    void set_local_pose(vec3 position, quat rotation, vec3 scale);

    /// Position zero, no rotation, scale one.
    void reset_local() { set_local_pose({}, k_no_rotation, vec3(1)); }

    vec3 position() const { return world_matrix()[3]; }
    quat rotation() const { return m_parent ? m_parent->rotation() * m_rotation : m_rotation; }
    vec3 euler() const { return to_euler(rotation()); }
    vec3 world_scale() const { return m_parent ? m_parent->world_scale() * m_scale : m_scale; }
    void set_position(vec3 position);
    void set_rotation(quat rotation);
    void set_euler(vec3 degrees) { set_rotation(from_euler(degrees)); }

    vec3 forward() const { return rotation() * k_forward; }
    vec3 right() const { return rotation() * k_right; }
    vec3 up() const { return rotation() * k_up; }

    /// Turns +Z towards a point; nothing when the point is here.
    void look_at(vec3 point);

    vec3 to_world(vec3 local_point) const { return world_matrix() * vec4(local_point, 1); }
    vec3 to_local(vec3 world_point) const;

    const mat4& world_matrix() const {
        if (m_moved) refresh_world_matrix();
        return m_world;
    }

    /// Differs from any earlier answer when the node or an ancestor has moved since.
    unsigned transform_version() const {
        world_matrix();
        return m_transform_version;
    }

private:
    friend class engine;
    friend class node_template;

    explicit node(std::string name) : m_name(std::move(name)) {}

    template <class T>
    void collect(std::vector<T*>& found) const {
        for (const auto& each : m_components) {
            if (T* match = dynamic_cast<T*>(each.get())) found.push_back(match);
        }
    }

    node* find_path(std::string_view path) const;
    [[noreturn]] void fail_lookup(std::string_view path, const std::type_info& wanted) const;

    node& adopt(std::unique_ptr<node> child);
    std::unique_ptr<node> release_from_parent();
    component& attach(const component_type& type);
    std::unique_ptr<node> copy_tree() const;
    std::unique_ptr<node> copy_shape(copy_map& copies) const;
    void copy_fields_to(node& copy, const copy_map& copies) const;
    void clone_children_as_roots() const;
    static void enter_scene(const std::vector<node*>& trees);

    void refresh_activity();
    void mark_activity(std::vector<component*>& affected);
    void mark_doomed();
    void mark_moved();
    void refresh_world_matrix() const;

    void remove_now(component& doomed);
    static void destroy_now(const std::vector<ref<node>>& doomed);

    std::string m_name;
    std::string m_tag;
    node* m_parent = nullptr;
    std::vector<std::unique_ptr<node>> m_children;
    std::vector<std::unique_ptr<component>> m_components;

    vec3 m_position{};
    quat m_rotation = k_no_rotation;
    vec3 m_scale{1};
    mutable mat4 m_world{1};
    mutable unsigned m_transform_version = 0;
    mutable bool m_moved = true;

    int m_layer = 0;
    bool m_active = true;
    bool m_active_in_tree = false;
    bool m_in_scene = false;  ///< False for a template's prototype, whose components are told nothing.
    bool m_is_top = false;
    bool m_kept_alive = false;
    bool m_doomed = false;
};

/// The bit of a layer in a layer mask.
constexpr unsigned layer_bit(int layer) { return 1U << layer; }

template <class T>
T& component::at(std::string_view path) const {
    return m_owner->at<T>(path);
}

template <class T>
ref<T> component::find(std::string_view path) const {
    return m_owner->find<T>(path);
}

template <class T>
ref<T> component::get() const {
    return m_owner->get<T>();
}

}  // namespace dw
