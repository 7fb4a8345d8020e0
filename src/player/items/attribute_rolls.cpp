#include "player/items/attribute_rolls.h"

#include "platform/base/random.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"

namespace dw {

float attribute_rolls::get_ex_att(e_unit_attribute att) const {
    float sum = 0;
    for (size_t i = 0; i < m_ex_att.size(); ++i) {
        if (m_ex_att[i] == att) sum += m_ex_value[i];
    }
    return sum;
}

void attribute_rolls::roll(e_unit_attribute att, float min, float max) {
    m_ex_att.push_back(att);
    m_ex_value.push_back(random_float(min, max));
}

void attribute_rolls::save_rolls(pugi::xml_node element) const {
    set_attribute(element, "type", join_list(std::vector<int>(m_ex_att.begin(), m_ex_att.end())));
    set_attribute(element, "value", join_list(m_ex_value));
}

void attribute_rolls::load_rolls(pugi::xml_node element) {
    const std::vector<int> types = split_int_list(required_attribute<std::string>(element, "type"));
    m_ex_value = split_float_list(required_attribute<std::string>(element, "value"));
    if (m_ex_value.size() < types.size()) xml_fail(element, "a rolled attribute has no value");
    m_ex_value.resize(types.size());
    for (const int type : types) m_ex_att.push_back(static_cast<e_unit_attribute>(type));
}

}  // namespace dw
