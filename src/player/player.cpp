#include "player/player.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/local_flags.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {

DW_COMPONENT(player);

void player::start() { bus().add_handle(this); }

void player::message(const s_message& message) {
    const std::string& name = message.m_type;
    if (name == "reset_player_day") {
        reset_day();
    } else if (name == "reset_player_week") {
        reset_week();
    } else if (name == "reset_player_month") {
        reset_month();
    } else if (name == "end_loading") {
        if (m_at_home) enter_town();
    } else if (name == "go_home") {
        if (!has_flag("main_story")) bus().add_delay_action("main_story", 0, [] { ui().show_story(true); });
    } else if (name == "return_game") {
        if (!m_init) on_return_to_game();
    }
}

void player::on_return_to_game() {
    if (m_weak()) game().m_systime < m_weak_remain ? weak() : end_weak_effect();
    if (m_at_home) save();
}

unit_data& player::hero() const { return need(m_unit->m_data, "the hero's statistics"); }

int player::level() const { return hero().m_level; }

void player::init_first() {
    for (const s_t_create_item& row : config().m_create_item) add_item(create_item(row.item_id, row.num), false, false);
    fill_slot_levels();
}

void player::init() {
    init_food();
    update_resonance_level();
    report_best_enhance_level();
    fill_slot_levels();
    load_quick_bar();
    load_supplies_record();
}

void player::fill_slot_levels() {
    for (const e_item_slot slot : k_equip_slots) m_enhance_levels.add(slot, 1);
}

/// Enhance missions wait for one exact level, which a piece from a chest may have skipped.
void player::report_best_enhance_level() {
    int best = 1;
    for (const e_item_slot slot : k_equip_slots) {
        if (const auto piece = get_highest_equip(slot, true, false)) best = std::max(best, piece->m_real_level);
    }
    best = std::min(best, static_cast<int>(config().m_enhance.size()));
    for (int reached = 0; reached <= best; ++reached) complete_mission(e_mission_type::enhance_level, {reached});
}

/// What cannot be read is skipped: the quick bar is not worth a failed load.
void player::load_quick_bar() {
    for (const auto& [place, item_id] : flag_pairs("quick_bar")) m_quick_bar[place] = item_id;
}

/// A save from before these counts were kept, or counts that cannot be read, leave the shelves full.
void player::load_supplies_record() {
    for (const auto& [row, bought] : flag_pairs("supplies")) {
        if (bought > 0) m_supplies_record[row] = bought;
    }
}

}  // namespace dw
