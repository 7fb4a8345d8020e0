#include <fmt/format.h>

#include "bake/check.h"
#include "platform/assets/assets.h"
#include "platform/formats/xml.h"
#include "units/actor/actor_script.h"
#include "units/actor/script_entries.h"

namespace dw {
namespace {

bool is_value_name(std::string_view name) {
    return name.size() > 1 && name[0] == 'v' &&
           std::ranges::all_of(name.substr(1), [](char c) { return c >= '0' && c <= '9'; });
}

const script_element* element_of(pugi::xml_node element) {
    const std::string_view parent = element.parent().type() == pugi::node_element ? element.parent().name() : "";
    for (const script_element& each : script_elements())
        if (each.m_parent == parent && each.m_name == element.name()) return &each;
    return nullptr;
}

/// The names that the reader takes from an element: an entry's depend on its type.
bool reads_attribute(const script_element& known, pugi::xml_node element, std::string_view name) {
    if (std::ranges::count(known.m_attributes, name) > 0) return true;
    if (known.m_parent != "actions") return false;
    if (name == "type" || name == "time" || name == "event_id" || is_value_name(name)) return true;
    return std::ranges::count(entry_attributes(element.attribute("type").value()), name) > 0;
}

bool is_known_entry(std::string_view type) {
    return is_entry_type(type) || type == "action_wait" || type == "skill_end";
}

/// An element or attribute that the reader does not know would be skipped, so what it says would never happen. The
/// attributes of an entry of a type that does not exist are not told: the type is, on the same line.
void check_vocabulary(pugi::xml_node element, const std::function<void(pugi::xml_node, const std::string&)>& complain) {
    const script_element* known = element_of(element);
    if (!known) {
        const std::string_view parent = element.parent().type() == pugi::node_element ? element.parent().name() : "";
        return complain(element, fmt::format("a script knows no <{}>{}, so it would be passed over", element.name(),
                                             parent.empty() ? "" : fmt::format(" in <{}>", parent)));
    }
    const bool unknown_entry = known->m_parent == "actions" && !is_known_entry(element.attribute("type").value());
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (unknown_entry) break;
        if (reads_attribute(*known, element, attribute.name())) continue;
        complain(element,
                 fmt::format(
                     "<{}{}> has no attribute \"{}\", so it would be passed over", element.name(),
                     known->m_parent == "actions" ? fmt::format(" type=\"{}\"", element.attribute("type").value()) : "",
                     attribute.name()));
    }
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_element) check_vocabulary(child, complain);
}

/// Reads every actor script as the game will, and finds the slips that the game would pass over in silence.
void check_script(check_context& context, const asset_file& file) {
    const xml_file script(file.m_bytes, file.name());
    const auto complain = [&](pugi::xml_node element, const std::string& message) {
        context.error(file.name(), script.line_of(element), message);
    };
    check_vocabulary(script.document().document_element(), complain);
    actor_script::load(file);
    for (const pugi::xpath_node& found : script.document().select_nodes("/unit/actions/atcion")) {
        const pugi::xml_node entry = found.node();
        const std::string type = entry.attribute("type").value();
        if (!is_known_entry(type)) complain(entry, "an entry \"" + type + "\" does nothing");
        if (!entry.attribute("time") && !entry.attribute("event_id")) complain(entry, "it needs a time or an event_id");
    }
    for (const pugi::xpath_node& found : script.document().select_nodes("//@sound[. != ''] | //@pack[. != '']")) {
        const std::string path = found.attribute().value();
        if (!context.m_assets.exists(path)) complain(found.parent(), "there is no asset \"" + path + "\"");
    }
}

const bake_check k_check("actor scripts", [](check_context& context) {
    for (const std::string& path : context.m_assets.list("xml/unit/")) {
        try {
            check_script(context, context.m_assets.read(path).value());
        } catch (const std::exception& error) {
            context.error(error.what());
        }
    }
});

}  // namespace
}  // namespace dw
