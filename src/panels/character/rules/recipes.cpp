/*
 * Answers what a recipe needs, whether the player has it, and in what order recipes are listed,
 * and swaps materials for products. Crafting rests on materials_of() for the amounts and on
 * can_forge() for the test; forge_piece() adds a level, a mission and a save around craft(). The
 * lists hold pointers into the configuration's tables, so they are valid as long as those stay in
 * place.
 */
#include "panels/character/rules/recipes.h"

#include <map>
#include <tuple>

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/player.h"

namespace dw {
namespace {

// The leading digits of a recipe's id name its set: 1000011 and 1000012 both belong to "100001".
constexpr size_t k_set_digits = 6;
constexpr int k_lowest_forged_level = 2;
constexpr int k_quick_bar_places = 3;

}  // namespace

item_list materials_of(const s_t_equip_forge& recipe) {
    item_list materials = create_items(recipe.m_item_id, recipe.m_item_num);
    for (const item_ptr& resource : create_items(recipe.m_res_id, recipe.m_res_num)) materials.push_back(resource);
    return materials;
}

item_list materials_of(const s_t_create& recipe) { return create_items(recipe.m_item_id, recipe.m_item_num); }

bool can_forge(const item_list& materials, item_list& unenough_items) {
    // Starts with everything and strikes out what the player owns in full. An entry that stays
    // keeps the amount needed, not the shortfall: with 3 owned of 5, its count is still 5. An
    // empty list of materials passes.
    unenough_items = materials;
    std::erase_if(unenough_items, [](const item_ptr& each) { return profile().has_item(each->id(), each->m_num); });
    return unenough_items.empty();
}

bool craft(const item_list& materials, const item_ptr& product) {
    // The whole list is tested before the first item is consumed, so a shortage at its end can't
    // cost the materials before it.
    if (item_list missing; !can_forge(materials, missing)) return false;
    for (const item_ptr& each : materials) profile().consume_item(each->id(), each->m_num);
    return profile().add_item(product, false, false);
}

bool forge_piece(const s_t_equip_forge& recipe, const item_ptr& piece) {
    player& me = profile();
    // A chest level of 0 gives max(1, 2) = 2, and one of 4 gives 5. The level is set before
    // craft() puts the piece into the bag.
    piece->m_equip->m_real_level = std::max(me.m_box_level + 1, k_lowest_forged_level);
    if (!craft(materials_of(recipe), piece)) return false;
    me.complete_mission(e_mission_type::forge, {1});
    // Saved after the mission is counted, so that the piece, the spent materials and the mission
    // are stored together.
    me.save();
    config().custon_event("forge_complete_" + std::to_string(piece->id()));
    return true;
}

std::vector<std::vector<const s_t_equip_forge*>> forge_sets() {
    std::map<int, const s_t_equip_forge*> by_id;
    // The map sorts the recipes by id, whatever their order in the table. If an id occurs twice,
    // the first row is kept.
    for (const s_t_equip_forge& recipe : config().m_equip_forge) by_id.emplace(recipe.m_id, &recipe);

    ordered_map<std::string, std::vector<const s_t_equip_forge*>> by_set;
    for (const auto& [id, recipe] : by_id) by_set[std::to_string(id).substr(0, k_set_digits)].push_back(recipe);

    std::vector<std::vector<const s_t_equip_forge*>> sets;
    for (auto& [key, recipes] : by_set) sets.push_back(std::move(recipes));
    return sets;
}

std::vector<const s_t_create*> listed_recipes(e_recipe_type type) {
    std::vector<const s_t_create*> recipes;
    for (const s_t_create& recipe : config().m_create) {
        if (recipe.m_type != static_cast<int>(type)) continue;
        // Food is listed even when locked; a trap has to be unlocked.
        if (type == e_recipe_type::food || recipe.m_unlock()) recipes.push_back(&recipe);
    }
    // The newest unlocked sets lead, and the locked ones follow in the order in which they will open.
    std::ranges::sort(recipes, {}, [](const s_t_create* recipe) {
        const bool locked = !recipe->m_unlock();
        // False sorts before true, so unlocked recipes lead, and the negated id turns their order
        // round. Unlocked sets 3 and 5 and locked sets 7 and 9 come out as 5, 3, 7, 9, with the
        // recipe's own id deciding within a set.
        return std::tuple(locked, locked ? recipe->m_unlock_id : -recipe->m_unlock_id, recipe->m_id);
    });
    return recipes;
}

void add_quick_bar(const item& citem) {
    ordered_map<int, int>& bar = profile().m_quick_bar;
    if (std::ranges::any_of(bar, [&](const auto& place) { return place.second == citem.id(); })) return;
    for (int place = 0; place < k_quick_bar_places; ++place) {
        // An id above 0 means that the place is taken. With 11, 0 and 12 in the bar, item 13 goes
        // to place 1; with three ids above 0 the bar stays as it is.
        if (bar.get(place) > 0) continue;
        bar[place] = citem.id();
        return;
    }
}

}  // namespace dw
