#pragma once

#include "platform/scene/node.h"

namespace dw {

class actor_script;
class node_template;

/// What every actor has besides its own: a script of common actions and a library of effect objects.
/// The main scene holds one, from the template "unit/shared/common_effect".
class common_effect : public component {
public:
    void fields(field_list& f) override;

    /// The library's template of that name, to be copied; null when there is none.
    const node* get_effect_object(std::string_view name) const;

    std::shared_ptr<const actor_script> m_xml_asset;
    std::vector<std::shared_ptr<node_template>> m_effect_objects;
};

}  // namespace dw
