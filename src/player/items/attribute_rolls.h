#pragma once

#include "core/data/attribute.h"

#include <vector>

namespace pugi {
class xml_node;
}

namespace dw {

class save_corrections;

/// The randomly rolled attributes of a piece of equipment or a stone. The two lists run in parallel.
class attribute_rolls {
public:
    /// The sum of the rolls of that attribute.
    float get_ex_att(e_unit_attribute att) const;

    std::vector<e_unit_attribute> m_ex_att;
    std::vector<float> m_ex_value;

protected:
    void roll(e_unit_attribute att, float min, float max);
    void save_rolls(pugi::xml_node element) const;
    /// A roll without both its attribute and its value is left out, and noted.
    void load_rolls(pugi::xml_node element, save_corrections& corrections);
};

}  // namespace dw
