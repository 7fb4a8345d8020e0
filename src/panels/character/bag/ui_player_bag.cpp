/*
 * Runs the bag panel: its tabs, its item cells and the moments at which each page is filled.
 * Choosing a tab goes through select_page, which checks the crafting lock, remembers the index and
 * shows the page by name. The item, skill and talent pages each have a stale flag, which init or a
 * bus message sets and refresh_page clears as it fills the page. The item cells are made once on
 * the first enable and only refilled afterwards, so that has to precede show_items.
 */
#include "panels/character/bag/ui_player_bag.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/bag/bag_pages.h"
#include "panels/character/shared/page_parts.h"
#include "panels/character/shared/ui_charactor.h"
#include "platform/scene/engine.h"
#include "platform/widgets/rect.h"
#include "player/items/gift_pack.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

struct bag_page {
    std::string_view m_name;
    std::string_view m_title;
};

constexpr bag_page k_pages[] = {{"item", "t_bag_title_01"},
                                {"skill", "bag_skills"},
                                {"create", "t_localization_205"},
                                {"gune", "bag_sets"},
                                {"handbook", "bag_handbook"}};

constexpr int k_crafting_unlock = 7;
constexpr int k_sound_open = 4;
constexpr int k_sound_locked = 79;

std::string tab_name(std::string_view page) { return "tab_" + std::string(page); }

}  // namespace

DW_COMPONENT(ui_player_bag);

void ui_player_bag::fields(field_list& f) {
    f("sheet", m_sheet);
    f("pages", m_pages);
    f("full_pages", m_pages2);
    f("cells", m_item);
    f("skill_page", m_skill_page);
    f("gune_page", m_gune);
}

void ui_player_bag::on_first_enable() {
    bus().add_handle(this);
    for (int index = 0; index < std::ssize(k_pages); ++index) {
        view(this, "menu")[tab_name(k_pages[index].m_name)].on_click([this, index] {
            // A click on the tab already chosen does nothing.
            if (index != m_select_page) select_page(index);
        });
    }
    // A cell for every one that the highest VIP level has.
    for (int index = 0; index < need(config().get_max_t_vip()).m_bag; ++index) {
        const view cell = view(m_item).add_row(view(this, "right/item/gird"));
        cell->set_name(std::to_string(index));
        cell["lock"].on_click([] {
            refuse("100143");
            game().play_sound(k_sound_locked);
        });
    }
}

bool ui_player_bag::show_tab(int index) {
    // The page is chosen before the panel is shown. If it is locked, the player gets the tip and
    // the bag opens on the page chosen before.
    select_page(index);
    ui().show("ui_player_bag");
    game().play_sound(k_sound_open);
    return true;
}

bool ui_player_bag::select_page(int index) {
    // With five pages, -1 and 5 both fall back to 0, the item page.
    if (index < 0 || index >= std::ssize(k_pages)) index = 0;
    const bag_page& page = k_pages[index];
    // The lock is tested before m_select_page changes, so a refusal leaves the present page and
    // its tab as they are.
    if (std::string tip; page.m_name == "create" && !need(config().get_t_unlock(k_crafting_unlock)).is_unlock(tip)) {
        game().show_tip(tip);
        return false;
    }
    m_select_page = index;
    view(this, "heading/title").text(tr(page.m_title));
    select_page(page.m_name);
    return true;
}

void ui_player_bag::select_page(std::string_view name) {
    light_tab(view(this, "menu"), tab_name(name));
    // Pages listed in m_pages share the panel with its left and right halves; for any other page
    // both halves are hidden.
    const bool has_sheet = std::ranges::any_of(m_pages, [&](const ref<node>& page) { return page->name() == name; });
    view(this, "left").show(has_sheet);
    view(this, "right").show(has_sheet);
    show_page(m_pages, name);
    show_page(m_pages2, name);
    refresh_page(name);
}

void ui_player_bag::refresh_page(std::string_view name) {
    // The name is compared first, so the flag of a page that is not being shown is left set and
    // the page is filled when it is chosen.
    if (name == "item" && std::exchange(m_items_stale, false)) show_items();
    if (name == "skill" && std::exchange(m_skills_stale, false)) m_skill_page->init();
    if (name == "gune" && std::exchange(m_gunes_stale, false)) m_gune->init();
}

void ui_player_bag::message(const s_message& message) {
    // A message that comes while the bag is not live is dropped without setting a flag; init makes
    // up for it by marking all three pages stale.
    if (!is_live()) return;
    const std::string& name = message.m_type;
    if (name == "restart_ui_player_bag_item" || name == "restart_ui_player_bag_stone") {
        init();
    } else if (name == "restart_ui_skill") {
        m_skills_stale = true;
        // Refreshes the page in sight, whichever it is. If that is the item page, the skills only
        // stay marked until their tab is chosen.
        refresh_page(k_pages[m_select_page].m_name);
    } else if (name == "restart_ui_player_bag_gune") {
        m_gunes_stale = true;
        refresh_page(k_pages[m_select_page].m_name);
    } else if (name == "select_weapon") {
        if (profile().m_show) profile().m_show->action("look_weapon");
    } else if (name == "update_handbook_rewardtip") {
        update_badges();
    }
}

void ui_player_bag::init() {
    update_badges();
    m_sheet->show_equip(true);
    m_sheet->show_data();
    // Only the page in sight is filled now, so that the bag opens at once; the others when they are chosen.
    m_items_stale = m_skills_stale = m_gunes_stale = true;
    refresh_page(k_pages[m_select_page].m_name);
}

void ui_player_bag::update_badges() const {
    view(this, "menu/tab_create/create").show(profile().can_create());
    view(this, "menu/tab_handbook/reward_tip").show(profile().can_get_handbook_reward());
}

void ui_player_bag::show_items() {
    const int usable = need(profile().get_t_vip(), "the VIP row").m_bag;
    // Only the first slot is looked at, so the notice is right as long as the items are kept
    // without gaps from the start.
    view(this, "right/item/none").show(!profile().get_item(k_bag_start));
    std::vector<std::pair<ref<node>, callback>> fills;
    int index = 0;
    for (node* cell : m_item->children()) {
        const item_ptr citem = profile().get_item(k_bag_start + index);
        // An item beyond the usable cells stays reachable: with 20 usable cells, index 20 is
        // locked when empty but open when it holds something. The index advances here, after its
        // last use for this cell.
        view(*cell, "lock").show(index++ >= usable && !citem);
        view(*cell, "reward_tip").show(citem && is_ripe_level_pack(*citem));
        const view holder = view(*cell, "icon").clear();
        // The item and its holder are captured by value, since the filling is handed to
        // fill_in_sight and does not happen in this loop.
        if (citem) fills.emplace_back(cell, [this, citem, holder] { add_item(citem, holder); });
    }
    fill_in_sight(m_item, fills);
}

void ui_player_bag::add_item(const item_ptr& citem, view cell) {
    const view icon = cell.add_item(citem);
    icon.on_click([this, citem, icon] { item_des(citem, icon); });
}

void ui_player_bag::click(std::string_view value) {
    if (value == "close") return close();
    if (value == "stones") return ui().show("ui_stone");
    // Any value not handled above belongs to the equipment sheet.
    m_sheet->click(value);
}

void ui_player_bag::close() {
    // Keeps a repeated close from hiding another panel and saving again.
    if (!is_live()) return;
    ui().hide();
    game().play_sound(page_sound::k_click);
    bus().add_message("refresh_quick_bar");
    profile().save();
}

}  // namespace dw
