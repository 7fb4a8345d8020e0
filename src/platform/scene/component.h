#pragma once

#include <memory>
#include <string_view>

#include "platform/scene/fields.h"
#include "platform/scene/service.h"
#include "platform/scene/time.h"

namespace dw {

class component;
class node;
struct markup;

/// What the engine knows of a component class.
struct component_type {
    std::string_view m_name;
    std::unique_ptr<component> (*m_create)() = nullptr;
    bool (*m_is_instance)(const component&) = nullptr;
    const component_type* m_implied = nullptr;
    int m_update_order = 0;
    bool m_updates = false;
    bool m_late_updates = false;
};

/// A piece of behaviour or data on a node. Include "node.h" to write one. Overrides of the hooks are public.
///
/// A class may declare `using implies = rect;` to have that component added before it where the node lacks one, and
/// its own `k_update_order` (lower updates earlier). Constructors and destructors also run for the prototypes that
/// templates keep, so real work belongs in the hooks.
class component : public object {
public:
    static constexpr int k_update_order = 0;

    /// Declares the fields that templates set and copies keep: `f("speed", m_speed);`. Call the base's first.
    virtual void fields(field_list&) {}

    /// Declares the methods that a template may bind a control to.
    virtual void methods(method_list&) {}

    /// Takes an element written inside this component's own element. Keep what it says in a declared field.
    virtual void read(const markup& child);

    /// Once while a template is read, after this node's plain fields are set: the chance to add child nodes that the
    /// rest of the template may refer to (a model's bones). Copies get those nodes by copying.
    virtual void expand() {}

    /// At once when it enters the scene, active or not. The whole new tree stands and has its fields.
    virtual void on_create() {}
    /// Once, just before the first `on_enable`: where a panel wires its buttons.
    virtual void on_first_enable() {}
    virtual void on_enable() {}
    /// Once, before the first update, and never inside the call that made or enabled it.
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void on_disable() {}
    /// At the end of the frame in which it was destroyed; all that dies with it still exists.
    virtual void on_destroy() {}

    node& owner() const { return *m_owner; }
    const component_type& type() const { return *m_type; }

    bool is_enabled() const { return m_enabled; }
    void set_enabled(bool enabled);

    /// Enabled, on a node that is active in the hierarchy.
    bool is_live() const { return m_live; }

    /// Removes this component alone, at the end of the frame. `owner().destroy()` takes the whole node.
    void destroy_component();

    /// It, or its node, goes at the end of this frame.
    bool is_doomed() const;

    // Short for the same call on `owner()`.
    template <class T = node>
    T& at(std::string_view path) const;
    template <class T = node>
    ref<T> find(std::string_view path) const;
    template <class T>
    ref<T> get() const;

private:
    friend class engine;
    friend class node;

    void tell(void (component::*hook)(), const char* hook_name);
    void refresh_live();

    node* m_owner = nullptr;
    const component_type* m_type = nullptr;
    bool m_enabled = true;
    bool m_created = false;
    bool m_ever_live = false;
    bool m_live = false;
    bool m_started = false;
    bool m_doomed = false;
};

template <class T>
component_type& component_type_of() {
    static component_type type = [] {
        component_type made{typeid(T).name()};
        made.m_create = []() -> std::unique_ptr<component> { return std::make_unique<T>(); };
        made.m_is_instance = [](const component& each) { return dynamic_cast<const T*>(&each) != nullptr; };
        made.m_update_order = T::k_update_order;
        made.m_updates = !std::is_same_v<decltype(&T::update), decltype(&component::update)>;
        made.m_late_updates = !std::is_same_v<decltype(&T::late_update), decltype(&component::late_update)>;
        if constexpr (requires { typename T::implies; }) made.m_implied = &component_type_of<typename T::implies>();
        return made;
    }();
    return type;
}

bool register_component_type(std::string_view name, component_type& type);
const component_type* find_component_type(std::string_view name);

/// Lets templates use a component by its class name. Write it once, in the class's source file, inside the namespace.
#define DW_COMPONENT(name) \
    [[maybe_unused]] static const bool name##_is_registered = register_component_type(#name, component_type_of<name>())

}  // namespace dw
