/*
 * Fills the bag's skill and talent pages from the player's profile and the config tables, and
 * tints the bag's toggles. Each init clears its page before adding rows, so it can be called again
 * whenever the data has changed.
 */
#include "panels/character/bag/bag_pages.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/player.h"
#include "ui/widgets/ui_icon_manager.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_hero_role = 1;

}  // namespace

DW_COMPONENT(ui_player_bag_skill);

void ui_player_bag_skill::init() {
    const view in_use(this, "use_skill");
    for (node* slot : in_use->children()) view(*slot, "root").clear();
    view(this, "skills/root").clear();
    get<skill_slots>()->clear();

    int slot = 0;
    for (const std::shared_ptr<skill>& each : profile().hero().m_skills) {
        if (!each || each->row().m_slot == e_skill_slot::attack) continue;
        // The counter advances only for skills that are in use, so the slots fill from the first
        // without gaps: if the second and fourth skills are in use, they take slots 0 and 1. Once
        // the slots run out, a further skill in use appears in the list only.
        if (each->m_use && slot < in_use->child_count()) get<skill_slots>()->add_slot(in_use[slot++]["root"], each);
        create_skill_sub(each);
    }
}

void ui_player_bag_skill::create_skill_sub(const std::shared_ptr<skill>& cskill) {
    const view row = view(this, "skills/root").add_row(view(this, "skill_sub"));
    row->set_name(std::to_string(cskill->m_id));
    row["back/name"].text(cskill->row().m_name);
    row["back/level"].text(fmt::format("Lv{}", cskill->get_level()));
    row["back/des"].text(cskill->row().m_des);
    row.on_click([cskill] { game().show_skill_detailed(cskill); });
    get<skill_slots>()->add_icon(row["back/icon/root"], cskill);
}

DW_COMPONENT(ui_player_bag_gune);

void ui_player_bag_gune::init() {
    const view root = view(this, "gunes/root").clear();
    for (const s_t_gune& talent : config().m_gunes) {
        if (talent.m_role != k_hero_role) continue;
        const view cell = root.add_row(view(this, "gune_sub"));
        cell->set_name(std::to_string(talent.m_id));
        cell["name"].text(talent.m_name);
        // The handler keeps a reference to the row in the config table, so that table must stay in
        // place as long as the cells can be clicked.
        cell["icon"].add_icon(ui_icons().create_gune_icon(talent, profile().m_unit->m_data)).on_click([&talent] {
            game().show_gune_detailes(talent);
        });
    }
}

DW_COMPONENT(ui_player_bag_menu_toggle);

void ui_player_bag_menu_toggle::fields(field_list& f) {
    f("caption", m_text);
    f("picture", m_image);
    f("select_color", m_select_color);
    f("normal_color", m_normal_color);
}

void ui_player_bag_menu_toggle::on_first_enable() {
    get<toggle>()->m_on_change.add(this, [this](bool on) { show(on); });
    // The handler hears only of later changes, so the colours for the present state are set here.
    show(get<toggle>()->is_on());
}

void ui_player_bag_menu_toggle::show(bool on) const {
    for (const ref<node>& part : {m_text, m_image}) view(part).tint(on ? m_select_color : m_normal_color);
}

}  // namespace dw
