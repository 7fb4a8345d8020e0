/*
 * Builds items from their table rows, new or from a save, and writes them back. The row's type
 * decides whether a stone or an equipment part is attached. The row must be set before the part is
 * made, since equipment reads it through the item.
 */
#include "player/items/item.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/formats/xml.h"
#include "player/player.h"
#include "player/save/save_corrections.h"

namespace dw {
namespace {

// Failing here keeps a new item from holding a null row, which id and type would read without a
// test.
const s_t_item& item_row(int id) {
    const s_t_item* row = config().get_t_item(id);
    if (!row) fail("there is no item {}", id);
    return *row;
}

}  // namespace

// The item must already be owned by a shared pointer, as create_item sees to, because the part is
// handed one to it.
void item::init(int id) {
    m_t_item = &item_row(id);
    if (type() == e_item_stone) {
        m_stone = std::make_shared<stone>();
        m_stone->init(shared_from_this());
    } else if (type() == e_item_equip) {
        m_equip = std::make_shared<equip>();
        m_equip->init(shared_from_this());
    }
}

void item::load_xml(pugi::xml_node element, save_corrections& corrections) {
    const int id = required_attribute<int>(element, "id");
    m_t_item = config().get_t_item(id);
    // Checked here rather than through item_row, so that the error can point at the element in the
    // save.
    if (!m_t_item) xml_fail(element, fmt::format("names item {}, which the game no longer has", id));
    corrections.read(element, "pos", m_pos);
    corrections.read(element, "num", m_num);
    corrections.read(element, "new", m_new, false);
    if (type() == e_item_stone) {
        m_stone = std::make_shared<stone>();
        m_stone->load_xml(element, shared_from_this(), corrections);
    } else if (type() == e_item_equip) {
        m_equip = std::make_shared<equip>();
        m_equip->load_xml(element, shared_from_this(), corrections);
    }
}

pugi::xml_node item::save_xml(pugi::xml_node parent) const {
    const pugi::xml_node element = parent.append_child("item");
    set_attribute(element, "id", id());
    set_attribute(element, "pos", m_pos);
    set_attribute(element, "num", m_num);
    set_attribute(element, "new", m_new);
    // The part writes into the item's own element, which is also where load_xml lets it read.
    if (m_stone) m_stone->save_xml(element);
    if (m_equip) m_equip->save_xml(element);
    return element;
}

// Equipment goes by its own flag, and other kinds except usables are known from the start. A
// usable is known if its row says so or the profile has learnt its identify id, so all usables
// sharing that id become known together.
bool item::is_identify() const {
    if (m_equip) return m_identify;
    return type() != e_item_usable || m_t_item->m_identify == 1 || profile().is_identify(m_t_item->m_identify_id);
}

const std::string& item::m_name() const { return is_identify() ? m_t_item->m_name : m_t_item->m_original_name; }

const std::string& item::m_des() const { return is_identify() ? m_t_item->m_des : m_t_item->m_original_des; }

color item::get_quality_color() const { return quality_color(m_t_item->m_quality); }

item_ptr create_item(int id, int num) {
    auto made = std::make_shared<item>();
    made->init(id);
    made->m_num = num;
    return made;
}

item_list create_items(const std::vector<int>& ids, const std::vector<int>& nums) {
    item_list items;
    // Fewer counts than ids throws; surplus counts are ignored.
    for (size_t i = 0; i < ids.size(); ++i) items.push_back(create_item(ids[i], nums.at(i)));
    return items;
}

color quality_color(int quality) {
    const s_t_color* row = config().get_t_color("item_quality_color_" + std::to_string(quality));
    return row ? row->get_color() : k_white;
}

}  // namespace dw
