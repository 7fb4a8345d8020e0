/*
 * Holds the shared action script and effect templates that scene data fills in, and looks
 * templates up by name.
 */
#include "units/combat/common_effect.h"

#include "platform/scene/asset_field.h"
#include "platform/scene/node_template.h"
#include "units/actor/actor_script.h"

namespace dw {

DW_COMPONENT(common_effect);

void common_effect::fields(field_list& f) {
    f("xml_asset", m_xml_asset);
    f("effect_objects", m_effect_objects);
}

// With duplicate names the first wins. The pointer is borrowed from m_effect_objects.
const node* common_effect::get_effect_object(std::string_view name) const {
    for (const auto& each : m_effect_objects) {
        if (each->prototype().name() == name) return &each->prototype();
    }
    return nullptr;
}

}  // namespace dw
