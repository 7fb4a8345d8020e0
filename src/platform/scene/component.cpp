/*
 * Keeps the table from class names to component types and moves components in and out of the live
 * state. set_enabled leads to refresh_live, which compares the wanted state with m_live and runs
 * the matching hooks through tell. Starting and removal are only queued here, in the engine's
 * m_starting and m_doomed_components, which the engine works off during its frame.
 */
#include "platform/scene/component.h"

#include "platform/scene/engine.h"
#include "platform/scene/markup.h"
#include "platform/scene/node.h"

namespace dw {
namespace {

// A local static is built on first use, so registrations that run during static initialisation
// find it ready, whichever source file comes first.
std::unordered_map<std::string_view, const component_type*>& registry() {
    static std::unordered_map<std::string_view, const component_type*> types;
    return types;
}

}  // namespace

bool register_component_type(std::string_view name, component_type& type) {
    type.m_name = name;
    return registry().emplace(name, &type).second;
}

const component_type* find_component_type(std::string_view name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

void component::read(const markup& child) {
    fail("<{}> cannot stand inside the component {}; give that a name to make it a node", child.m_tag, m_type->m_name);
}

void component::set_enabled(bool enabled) {
    m_enabled = enabled;
    refresh_live();
}

void component::destroy_component() {
    if (!std::exchange(m_doomed, true)) engine::current().m_doomed_components.emplace_back(this);
}

bool component::is_doomed() const { return m_doomed || m_owner->is_doomed(); }

void component::tell(void (component::*hook)(), const char* hook_name) {
    try {
        (this->*hook)();
    } catch (const std::exception& error) {
        log_error("{}::{} on \"{}\": {}", m_type->m_name, hook_name, m_owner->path(), error.what());
    }
}

void component::refresh_live() {
    const auto should_live = [this] { return m_created && m_enabled && m_owner->is_active_in_tree(); };
    // This hook may well hide the node again, so the question is asked anew after it.
    if (should_live() && !std::exchange(m_ever_live, true)) tell(&component::on_first_enable, "on_first_enable");
    if (should_live() == m_live) return;
    // Flipped before the hooks run, so that a hook which calls set_enabled compares against the
    // new state and makes its own transition.
    m_live = !m_live;
    if (!m_live) return tell(&component::on_disable, "on_disable");
    if (!m_started) engine::current().m_starting.emplace_back(this);
    tell(&component::on_enable, "on_enable");
}

}  // namespace dw
