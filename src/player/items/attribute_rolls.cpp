/*
 * Holds attribute bonuses as two lists matched by position, sums them on request, and writes them
 * to a save element as two joined lists. Each entry goes into both lists or neither, which keeps
 * the positions in step.
 */
#include "player/items/attribute_rolls.h"

#include "platform/base/random.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "player/save/save_corrections.h"

namespace dw {

// The same attribute may be listed twice: values of 2 and 3 for it give 5, and an unlisted one
// gives 0.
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

// Appends to what is already there, so it expects an object without rolls.
void attribute_rolls::load_rolls(pugi::xml_node element, save_corrections& corrections) {
    std::string types;
    std::string values;
    corrections.read(element, "type", types);
    corrections.read(element, "value", values);
    const std::vector<std::string> type_pieces = split_list(types);
    const std::vector<std::string> value_pieces = split_list(values);
    if (value_pieces.size() < type_pieces.size()) corrections.note(element, "has rolls without a value, left out");
    for (size_t i = 0; i < std::min(type_pieces.size(), value_pieces.size()); ++i) {
        const auto att = corrections.value_of<int>(element, "type", type_pieces[i]);
        const auto value = corrections.value_of<float>(element, "value", value_pieces[i]);
        // Both pieces must convert before either is stored, or every later value would belong to
        // the wrong attribute.
        if (!att || !value) continue;
        m_ex_att.push_back(static_cast<e_unit_attribute>(*att));
        m_ex_value.push_back(*value);
    }
}

}  // namespace dw
