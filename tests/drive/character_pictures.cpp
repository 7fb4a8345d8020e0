// The bag, the blacksmith and their kin, full and empty, for `deepwick-drive panels`.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/panel_pictures.h"
#include "panels/character/skills/ui_stone_detailed.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

enum class stock { none, plenty };

// Brings the profile to a bare state first and fills it only for plenty, so both kinds of picture
// start from the same ground. Whatever a picture sets itself has to come after this call, which
// would otherwise clear it.
void arrange(stock amount) {
    player& me = profile();
    for (const char* help : {"ui_blacksmith_star", "ui_blacksmith_forge", "ui_blacksmith_decompose", "ui_resonance"})
        set_flag(help);
    me.m_main_chapter_id = 5;
    // Cuts the list back to its first k_bag_start entries, so pieces that an earlier call put
    // behind them do not pile up.
    me.hero().m_items.resize(k_bag_start);
    me.m_resonance.clear();
    me.m_resonance_cooldown.clear();
    // Has to follow the clearing of m_resonance, or the level would still reflect the old pieces.
    me.update_resonance_level();
    me.m_handbook.clear();
    if (amount == stock::none) return;

    for (const int id :
         {4040014, 4040014, 4040014, 4050021, 4030015, 4030022, 4020011, 4020026, 4040023, 4020013, 4020014}) {
        // The last argument spreads the pieces over 1 to 5 by their id: 4040014 leaves 4 and gets
        // 5, 4050021 gets 2, and 4030015 leaves 0 and gets 1.
        me.add_item(item_manager::create_equip(id, 1, 1 + id % 5), false, false);
    }
    for (const s_t_item& row : config().m_items) {
        // Rows without a stack size are passed over, as are equipment, which is dealt with above,
        // and keys. A stack of 99 is cut to 6, while a stack of 1 stays 1.
        const bool is_kept = row.m_stack > 0 && row.m_type != e_item_equip && row.m_type != e_item_key;
        if (is_kept && !me.is_bag_full(4)) me.add_item(create_item(row.m_id, std::min(row.m_stack, 6)), false, false);
    }
    me.add_item(create_item(6000100), false, false);
    me.m_res[e_res_slot_skill] = 3;
    // The list of unlocks is not cleared above, so add_once keeps a second call from entering an
    // id twice.
    for (const int id : {1, 2, 3, 5, 7, 11, 12, 13, Constants::BandageId}) add_once(me.m_first_unlock, id);
    me.m_handbook = {1, 2, 3, 5, 6, 10, 12, 14, 101, 103};
    // The picture bag_skill_detail clicks 20010200, so that skill has to stay among these.
    for (const int id : {20010100, 20010200, 20010400, 20010600}) me.add_skill(*me.m_unit, id, 2);
    for (const int id : {1, 101, 102, 201}) me.add_skill_book(*config().get_t_skill_book(id), false);
}

/// Opens a tab and then plays some lines of a scenario.
auto page(stock amount, const char* panel, int tab, const char* steps = "") {
    // The function returned copies the two pointers, not the text behind them. Panel and steps
    // must therefore be string literals or live as long as the table does.
    return [=](driver& game) {
        arrange(amount);
        // A tab below zero means a panel that is opened without one. The cast is there because
        // both branches of the conditional must have the same type, here void.
        tab < 0 ? ui().show(panel) : void(ui().show(panel, tab));
        game.play(steps);
    };
}

auto bag(stock amount, int tab, const char* steps = "") { return page(amount, "ui_player_bag", tab, steps); }
auto smith(stock amount, int tab, const char* steps = "") { return page(amount, "ui_blacksmith", tab, steps); }

void offer_stone(driver&) {
    const item_ptr stone = create_item(6000200);
    game().m_stone_detailed->m_stone_des[0]->show(stone, nullptr, true);
    game().m_stone_detailed->show(stone);
}

void rest_pieces(driver& game) {
    arrange(stock::plenty);
    // Set after arrange, which empties this list. Nine minutes from the game's own time leaves the
    // same rest to show on every run.
    profile().m_resonance_cooldown = {dw::game().now().add_minutes(9)};
    profile().add_item(create_item(4010011), false, false);
    ui().show("ui_blacksmith", 4);
    profile().m_resonance_level = 9;
    game.play("click items/root/0/icon\nclick ui_item_detailed/frame/button_root/button");
}

void offer_cards(driver& game) {
    // Raises the level directly instead of earning it through add_exp, then gives the card choice
    // a second of game time before the picture.
    ++profile().m_unit->m_unit_player->m_survival->m_level;
    ui().show_select_card();
    game.wait(1);
}

void show_traps(driver&) {
    unit_survival_mode& run = *profile().m_unit->m_unit_player->m_survival;
    for (const s_t_shop_card& card : config().m_shop_card) {
        if (card.m_type == e_card_type::Trap && card.m_quality == 1) run.add_shop_card(card);
    }
    ui().show("ui_build_trap");
}

// The cell number becomes text and the neighbouring literals join into one, so CHOOSE(7) starts
// with "click items/root/7/icon". The line break at the end lets two of them stand in a row, as
// smith_star needs, and the result is still a literal that page can hold on to.
#define CHOOSE(cell) "click items/root/" #cell "/icon\nclick button_root/button\nwait 0.6\n"

using enum stock;

// Names that end in _empty go with none. The clicks of the others rely on what arrange hands out,
// so a change to its lists can leave a step here without its target.
const camp_picture k_camp[] = {
    {"bag_items", bag(plenty, 0)},
    {"bag_items_empty", bag(none, 0)},
    {"bag_skills", bag(plenty, 1)},
    {"bag_skills_empty", bag(none, 1)},
    {"bag_skill_detail", bag(plenty, 1, "click skills/root/20010200")},
    {"bag_craft", bag(plenty, 2, "click 200010/icon\nclick ui_item_detailed/frame/button_root/button\nwait 0.6")},
    {"bag_craft_empty", bag(none, 2)},
    {"bag_sets", bag(plenty, 3)},
    {"bag_handbook", bag(plenty, 4)},
    {"bag_handbook_boss", bag(plenty, 4, "click items/root/5")},
    {"bag_handbook_last", bag(plenty, 4, "click items/root/14")},
    {"bag_handbook_dishes", bag(plenty, 4, "click tab_food")},
    {"bag_handbook_reward", bag(plenty, 4, "click left/box")},
    {"bag_handbook_empty", bag(none, 4)},
    {"bag_stone_detail", offer_stone},
    {"smith_forge", smith(plenty, 0, "click 4030014/icon\nclick ui_item_detailed/frame/button_root/button\nwait 0.6")},
    {"smith_forge_empty", smith(none, 0)},
    {"smith_slots", smith(plenty, 1)},
    {"smith_enhance", smith(plenty, 1, "click tab_enhance\n" CHOOSE(7))},
    {"smith_enhance_empty", smith(none, 1, "click tab_enhance")},
    {"smith_star", smith(plenty, 2, CHOOSE(7) CHOOSE(0))},
    {"smith_star_empty", smith(none, 2)},
    {"smith_decompose", smith(plenty, 3, "click left/select")},
    {"smith_decompose_empty", smith(none, 3)},
    {"smith_decompose_result",
     smith(plenty, 3, "click left/select\nclick left/decompose\nuntil decompose_root/root/sub\nwait 0.4")},
    {"smith_resonance", rest_pieces},
    {"smith_resonance_empty", smith(none, 4)},
    {"smith_cook", smith(plenty, 5, "click 3100100/icon\nclick ui_food_detailed/frame/button_root/button\nwait 0.6")},
    {"talents", page(plenty, "ui_skill_book", -1)},
    {"talents_detail", page(plenty, "ui_skill_book", -1, "click root/103")},
    {"talents_skill", page(plenty, "ui_skill_book", -1, "drag root/206 root/1\nwait 1\nclick root/401")},
    {"loadout_empty", page(none, "ui_stone", -1)},
    {"loadout", page(plenty, "ui_stone", -1)},
};

const dungeon_picture k_dungeon[] = {
    {"build_menu_empty", page(none, "ui_build_gui", -1)},
    {"build_menu",
     [](driver&) {
         // Works on the profile as it stands, without arrange, and adds three of the item behind
         // each build row.
         for (const s_t_build& row : config().m_builds) profile().add_item(create_item(row.m_item_id, 3), false, false);
         ui().show("ui_build_gui");
     }},
    {"build_traps_empty", page(none, "ui_build_trap", -1)},
    {"build_traps", show_traps},
    {"card_pick", offer_cards},
};

}  // namespace
}  // namespace dw
