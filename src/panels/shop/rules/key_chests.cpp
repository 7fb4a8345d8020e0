/*
 * Opens chests in exchange for keys and tells which pieces automatic opening keeps. An opening
 * goes from the key check through the draw to the levels, and only then spends the key, adds the
 * piece and counts the chest.
 */
#include "panels/shop/rules/key_chests.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/items/item.h"
#include "player/player.h"

namespace dw::key_chests {
namespace {

/// Every new player's first bronze chest holds this piece.
constexpr int k_first_piece = 4020011;

}  // namespace

int key_of(BoxType type) { return type == BoxType::Bronze ? Constants::BronzeKeyId : Constants::GoldKeyId; }

int experience_of(BoxType type) {
    return config().get_const_int(type == BoxType::Bronze ? "normal_gacha_exp" : "advanced_gacha_exp");
}

bool has_any_key() {
    return profile().has_item(Constants::BronzeKeyId, 1) || profile().has_item(Constants::GoldKeyId, 1);
}

item_ptr open(BoxType type) {
    player& owner = profile();
    if (!owner.has_item(key_of(type), 1)) return nullptr;
    // The count is still that of earlier chests here, as it goes up only after the piece is in the
    // bag.
    const bool is_first = type == BoxType::Bronze && owner.m_box_bronze_count == 0;
    item_ptr piece = is_first ? create_item(k_first_piece) : item_manager::draw(type);
    // This return has to stay above consume_item, or a draw without a piece would cost a key.
    if (!piece) return nullptr;
    if (is_first) config().custon_event("game_first_chest");
    item_manager::set_level_enhance(need(piece->m_equip, "equipment in a key chest"));
    item_manager::set_level_float(*piece->m_equip, type);

    owner.consume_item(key_of(type), 1);
    owner.add_item(piece, false, false);
    ++(type == BoxType::Bronze ? owner.m_box_bronze_count : owner.m_box_gold_count);
    owner.add_box_exp(experience_of(type));
    owner.complete_mission(e_mission_type::open_box_count, {1});
    return piece;
}

// A piece needs the quality and one enabled requirement in full. With attributes {5, 0} enabled,
// any roll of 5 will do; {5, 7} needs both. With no requirement enabled, quality alone decides.
bool filter::keeps(int quality, const attribute_rolls& rolls) const {
    const auto has = [&](int attribute) {
        return attribute == 0 || rolls.get_ex_att(static_cast<e_unit_attribute>(attribute)) > 0;
    };
    const auto is_met = [&](const requirement& each) {
        return each.m_enabled && std::ranges::all_of(each.m_attributes, has);
    };
    const bool asks_nothing = std::ranges::none_of(m_requirements, &requirement::m_enabled);
    return quality >= m_select_quality && (asks_nothing || std::ranges::any_of(m_requirements, is_met));
}

}  // namespace dw::key_chests
