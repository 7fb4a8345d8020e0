/*
 * Turns markup into a prototype tree of nodes and places copies of it in the scene. Loading
 * expands the markup and lets a builder fill the root, which recurses into child nodes. Values are
 * parsed as they are met, except for link fields: these wait in a list until the whole tree
 * stands. Faults on the way are raised again with the place of the element in front. Instantiating
 * copies the prototype, which itself stays outside the scene.
 */
#include "platform/scene/node_template.h"

#include "platform/assets/assets.h"
#include "platform/scene/engine.h"
#include "platform/scene/markup.h"

namespace dw {
namespace {

/// Runs a step of reading `element`, and has its faults say where that was written.
template <class Step>
void reading(const markup& element, std::string_view detail, Step&& step) {
    try {
        step();
    } catch (const fault& error) {
        // Only a fault gets the place added; other exceptions pass through as they are.
        fail("{}: {}: {}", element.m_place, detail, error.what());
    }
}

template <class T>
T parsed(std::string_view text) {
    T value{};
    parse_field(text, value);
    return value;
}

// Returns false for a name that is no property of a node, so that the caller can offer it to the
// components. "name" and "path" count as handled although nothing is set, because the tree builder
// reads them itself.
bool set_node_attribute(node& target, const markup::attribute& attribute) {
    const auto& [name, text] = attribute;
    if (name == "active") {
        target.set_active(parsed<bool>(text));
    } else if (name == "position") {
        target.set_local_position(parsed<vec3>(text));
    } else if (name == "rotation") {
        target.set_local_euler(parsed<vec3>(text));
    } else if (name == "scale") {
        target.set_local_scale(parsed<vec3>(text));
    } else if (name == "layer") {
        target.set_layer(parsed<int>(text));
    } else if (name == "tag") {
        target.set_tag(text);
    } else {
        return name == "name" || name == "path";
    }
    return true;
}

// The name attribute decides what an element means: with one it is a child node, without one a
// component of the node around it.
bool is_node(const markup& element) { return element.find("name") != nullptr; }

class tree_builder {
public:
    void build(node& root, const markup& element) {
        fill(root, element);
        // Runs last, when every node that a link could refer to has been built.
        for (const callback& link : m_links) link();
    }

private:
    void fill(node& target, const markup& element) {
        // An "in" element fills a node that exists already, so only components from this index on
        // are new and still to be expanded.
        const size_t known = target.components().size();
        component* own = nullptr;
        // Any other tag is the type of a component that the node carries, which makes the element
        // a node and a component in one.
        if (element.m_tag != "node" && element.m_tag != "scene" && element.m_tag != "in") own = &add(target, element);
        // Components come before the attributes, since an attribute of the node may set a field on
        // any of them.
        for (const markup& child : element.m_children) {
            if (!is_node(child) && child.m_tag != "in") add_component(target, child);
        }
        for (const auto& attribute : element.m_attributes) {
            reading(element, attribute.m_name, [&] {
                // On an "in" element "path" says which node is meant. Elsewhere it must be a
                // component's field, and set_node_attribute() would swallow it without a word.
                const bool own_path = attribute.m_name == "path" && element.m_tag != "in";
                if (own_path || !set_node_attribute(target, attribute)) set_on_node(target, own, element, attribute);
            });
        }
        // Goes by index and reads the size anew each turn, so components that an expansion adds to
        // this node are expanded too.
        for (size_t i = known; i < target.components().size(); ++i) {
            component& added = *target.components()[i];
            reading(element, added.type().m_name, [&] { added.expand(); });
        }
        for (const markup& child : element.m_children) {
            if (child.m_tag == "in") {
                // Children are built in the order they are written, so a sibling node has to stand
                // before the "in" that enters it.
                const ref<node> inner = target.find(child.get<std::string>("path"));
                if (!inner) fail("{}: there is no node \"{}\"", child.m_place, child.get<std::string>("path"));
                fill(*inner, child);
            } else if (is_node(child)) {
                fill(node::create(*child.find("name"), target), child);
            }
        }
    }

    static component& add(node& target, const markup& element) {
        const component_type* type = find_component_type(element.m_tag);
        if (!type) fail("{}: there is no component <{}>; is it registered?", element.m_place, element.m_tag);
        // A component that another has already implied is set up, not added twice.
        for (const auto& present : target.components()) {
            // If A implies B and B implies C, the B that came with A matches here when C is asked
            // for. Without such an implying component, writing the same tag twice adds two
            // components.
            if (present->type().m_implied != type) continue;
            for (const auto& each : target.components()) {
                if (type->m_is_instance(*each)) return *each;
            }
        }
        return target.add(*type);
    }

    void add_component(node& target, const markup& element) {
        component& added = add(target, element);
        for (const auto& attribute : element.m_attributes) {
            reading(element, attribute.m_name, [&] {
                if (!set_field(added, attribute.m_name, element, attribute))
                    fail("<{}> has no such field", element.m_tag);
            });
        }
        // Nested elements are not fields; the component interprets them itself.
        for (const markup& child : element.m_children) reading(child, child.m_tag, [&] { added.read(child); });
    }

    /// Gives an attribute of a node's element to the first component that has such a field, the element's own first.
    void set_on_node(node& target, component* own, const markup& element, const markup::attribute& attribute) {
        const std::string_view name = attribute.m_name;
        // "light.range" looks for "range" in components of type "light" only. Without a dot, npos
        // + 1 wraps to 0, so the comparison is skipped and the whole name is tried on each
        // component in turn.
        const size_t dot = name.find('.');
        if (own && set_field(*own, name, element, attribute)) return;
        for (const auto& each : target.components()) {
            if (dot != std::string_view::npos && each->type().m_name != name.substr(0, dot)) continue;
            if (set_field(*each, name.substr(dot + 1), element, attribute)) return;
        }
        fail("no component of \"{}\" has such a field", target.name());
    }

    bool set_field(component& target, std::string_view name, const markup& element,
                   const markup::attribute& attribute) {
        // Belongs to the component itself and is not among its declared fields, so it is answered
        // before the lookup.
        if (name == "enabled") {
            target.set_enabled(parsed<bool>(attribute.m_value));
            return true;
        }
        field_list declared;
        target.fields(declared);
        const auto found = std::ranges::find(declared.m_fields, name, &field_list::field::m_name);
        if (found == declared.m_fields.end()) return false;
        // The field is copied because the list it was found in ends with this call. The attribute
        // is held by reference, so the markup has to outlive the deferred links.
        const auto set = [field = *found, &target, &attribute] {
            field.m_parse(attribute.m_value, field.m_value, {target.owner(), field.m_choices});
        };
        if (found->m_links) {
            // Wrapped in reading() again, since the caller's wrapper has long returned when the
            // link runs.
            m_links.emplace_back([set, &element, &attribute] { reading(element, attribute.m_name, set); });
        } else {
            set();
        }
        return true;
    }

    std::vector<callback> m_links;
};

}  // namespace

std::shared_ptr<node_template> node_template::load(const asset_file& file) {
    const markup root = expand_markup(*markup::load(file));
    std::string name = root.get<std::string>("name");
    // The root falls back to the last part of the path: "maps/town.xml" gives "town.xml". Without
    // a slash, npos + 1 is 0 and the whole path is used.
    if (name.empty()) name = file.m_path.substr(file.m_path.rfind('/') + 1);
    auto made = std::make_shared<node_template>();
    made->m_prototype.reset(new node(std::move(name)));
    tree_builder().build(*made->m_prototype, root);
    return made;
}

std::shared_ptr<node_template> node_template::require(std::string_view path) {
    auto loaded = use<assets>().load<node_template>(path);
    if (!loaded) fail("there is no template \"{}\"", path);
    return loaded;
}

node& node_template::instantiate(vec3 position, quat rotation, ref<node> parent) const {
    node& copy = (parent ? *parent : engine::current().root()).adopt(m_prototype->copy_tree());
    // Set between adopting and entering: the parent is known by then, and no on_create has run
    // yet.
    copy.set_position(position);
    copy.set_rotation(rotation);
    if (copy.m_parent->m_in_scene) node::enter_scene({&copy});
    return copy;
}

}  // namespace dw
