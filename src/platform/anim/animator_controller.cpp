#include "platform/anim/animator_controller.h"

#include "platform/scene/markup.h"

namespace dw {
namespace {

using controller = animator_controller;

std::string required(const markup& element, std::string_view attribute) {
    if (!element.find(attribute)) fail("<{}> needs \"{}\"", element.m_tag, attribute);
    return *element.find(attribute);
}

std::string known_parameter(const controller& rules, std::string name) {
    // An empty name passes, as it means that a state has no speed parameter.
    if (!name.empty() && !rules.m_parameters.contains(name)) fail("there is no parameter \"{}\"", name);
    return name;
}

controller::condition read_condition(const controller& rules, std::string_view text) {
    // The first sign splits the text: "sneak=1" has it at index 5, which gives the parameter
    // "sneak", the relation '=' and the value 1. A sign at index 0 would leave no name and is
    // refused.
    const size_t sign = text.find_first_of("=!<>");
    if (sign == std::string_view::npos || sign == 0) fail("\"{}\" is not like \"sneak=1\"", text);
    controller::condition made{known_parameter(rules, std::string(text.substr(0, sign))), text[sign]};
    parse_field(text.substr(sign + 1), made.m_value);
    return made;
}

void read_element(controller& rules, const markup& element) {
    const auto text = [&](std::string_view attribute) { return element.get<std::string>(attribute); };
    if (element.m_tag == "parameter") {
        // A later element of the same name replaces the earlier one, for states as well.
        rules.m_parameters[required(element, "name")] = element.get("value", 0.F);
    } else if (element.m_tag == "state") {
        const std::string name = required(element, "name");
        rules.m_states[name] = {element.get("clip", name),
                                element.get("speed", 1.F),
                                known_parameter(rules, text("speed_parameter")),
                                element.get("fade", controller::state().m_fade),
                                text("next"),
                                element.get("hold", false)};
    } else if (element.m_tag == "transition") {
        controller::transition made{text("from"), text("trigger"), {}, required(element, "to")};
        // Kept in a local because the pieces below are views into it.
        const std::string conditions = text("when");
        for (const std::string_view each : detail::split_field_list(conditions))
            made.m_conditions.push_back(read_condition(rules, each));
        // The order of the file is kept, since the animator takes the first transition that fits.
        rules.m_transitions.push_back(std::move(made));
    } else {
        fail("<{}> does not belong in a controller", element.m_tag);
    }
}

}  // namespace

std::shared_ptr<animator_controller> animator_controller::load(const asset_file& file) {
    const std::shared_ptr<markup> root = markup::load(file);
    if (root->m_tag != "controller") fail("{}: the root is not <controller>", root->m_place);
    auto rules = std::make_shared<animator_controller>();
    rules->m_default = root->get("default", rules->m_default);
    for (const markup& element : root->m_children) {
        try {
            read_element(*rules, element);
        } catch (const fault& error) {
            fail("{}: {}", element.m_place, error.what());
        }
    }
    return rules;
}

}  // namespace dw
