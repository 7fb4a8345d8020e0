/*
 * Draws the bars and names of units, both those that float over them and those fixed in the HUD. A
 * floating overlay is made from a template and given its unit; in each late update it destroys
 * itself if the unit has gone, and otherwise follows it on the canvas. The HUD bars read their
 * unit at every update but redraw only when the numbers differ. The boss bar collects bosses from
 * "create_unit" messages, and a timer picks the nearest and hands it to the health bar below it.
 */
#include "ui/hud/actor_bars.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/formats/text.h"
#include "platform/scene/node_template.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/floating_text.h"
#include "platform/widgets/label.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"
#include "units/actor/unit.h"
#include "units/combat/buffer.h"
#include "units/combat/unit_data.h"
#include "world/camera/camera_root.h"

namespace dw {
namespace {

constexpr float k_low_health = 0.4F;
constexpr float k_seconds_shown = 3;
constexpr float k_boss_range = 20;
constexpr std::string_view k_boss_search = "update_show";

// The overlay component has to sit on the template's top node. Its unit is set here, for `start`
// and the updates to read.
template <class Overlay>
node& create_overlay(std::string_view pattern, unit& actor, std::string_view layer = "prg_root") {
    node& made = instantiate(pattern, ui().m_root->at(layer));
    made.at<Overlay>(".").m_unit = actor;
    return made;
}

void pos(rect& root, const unit& actor) {
    root.set_offset(world_to_canvas(*game().m_player_cam->m_cam, actor.position() + k_up * actor.m_name_height));
}

}  // namespace

DW_COMPONENT(hp_prg);
DW_COMPONENT(ui_name_tag);
DW_COMPONENT(ui_hp_prg);
DW_COMPONENT(ui_mp_prg);
DW_COMPONENT(ui_boss_hp);

node& hp_prg::create(unit& actor) {
    node& bar = create_overlay<hp_prg>("ui/prg_0", actor, actor.is_hero() ? "hero_prg_root" : "prg_root");
    bar.move_to_first();
    return bar;
}

void hp_prg::fields(field_list& f) {
    f("root", m_root);
    f("hp", m_hp);
    f("mp", m_mp);
    f("buffer_root", m_buffer_root);
    f("buffer_icon", m_buffer_icon);
    f("level", m_level);
}

void hp_prg::start() {
    if (!m_unit) return;
    const bool hero = m_unit->is_hero();
    const bool watched = m_unit->is_type(e_unit_type::crystal) || m_unit->is_type(e_unit_type::magic);
    // Noting the values now keeps `alpha` from taking the unit's first values for a change and
    // showing the bar for it.
    m_hp_value = m_unit->m_data->get_hp();
    m_mp_value = m_unit->m_data->get_mp();
    m_root->m_alpha = watched ? 1 : 0;
    if (!hero && !watched) {
        m_level->owner().set_active(true);
        m_mp->owner().set_active(false);
    }
    view(m_hp.get(), "player").show(hero);
    view(m_hp.get(), "enemy").show(!hero);
    m_hp->set_bar(m_hp->at<image>(hero ? "player" : "enemy"));
}

void hp_prg::late_update() {
    if (!m_unit) return owner().destroy();
    // This has to come before `show`, which overwrites the remembered health and mana; the other
    // way round, no change would ever be noticed. A crystal skips it and keeps the opacity of 1
    // from `start`.
    if (!m_unit->is_type(e_unit_type::crystal)) alpha();
    show();
    if (m_root->m_alpha > 0) pos(*m_root, *m_unit);
}

// The first case that fits wins: a hero is always shown, an unlit unit is hidden even when badly
// hurt, and low health outranks the countdown. The bar's value is still that of the last `show`.
void hp_prg::alpha() {
    float& shown = m_root->m_alpha;
    const unit_data& data = *m_unit->m_data;
    if (m_unit->is_hero()) {
        shown = m_alpha = 1;
    } else if (!m_unit->is_lighting()) {
        shown = 0;
    } else if (m_hp->value() < k_low_health) {
        if (shown < 1) shown = m_alpha = 1;
    } else if (data.get_hp() != m_hp_value || data.get_mp() != m_mp_value) {
        // `m_alpha` is both countdown and opacity. It starts at 3 and loses a second per second,
        // so it becomes a partial opacity only in the last one.
        shown = m_alpha = k_seconds_shown;
    } else if (m_alpha > 0) {
        // The last step may end a little below 0, which `late_update` takes as hidden.
        shown = m_alpha -= delta_time();
    }
}

void hp_prg::show() {
    unit_data& data = *m_unit->m_data;
    const float max_hp = data.get_att(e_max_hp), max_mp = data.get_att(e_max_mp);
    m_hp_value = data.get_hp();
    m_mp_value = data.get_mp();
    m_hp->set_value(ratio(m_hp_value, max_hp));
    m_mp->set_value(ratio(m_mp_value, max_mp));
    m_level->set_text("Lv." + std::to_string(data.m_level));
}

void hp_prg::update_buffer() {
    if (!m_unit || m_unit->is_hero()) return;
    const view row = view(m_buffer_root).clear();
    const auto& buffers = m_unit->m_data->m_buffers;
    for (size_t i = 0; i < buffers.size(); ++i) {
        if (!buffers[i] || buffers[i]->is_end()) continue;
        // The name is the index in `m_buffers`, not the place in the row: when the second of three
        // has ended, the rows are called "0" and "2".
        row.add_row(m_buffer_icon).picture(need(buffers[i]->m_t_buffer()).m_icon)->set_name(std::to_string(i));
    }
}

node& ui_name_tag::create(unit& actor) { return create_overlay<ui_name_tag>("ui/ui_name_tag", actor); }

void ui_name_tag::start() {
    if (m_unit) view(this, "root/text").text(m_unit->m_data->m_t_unit->m_name);
}

void ui_name_tag::late_update() {
    if (!m_unit) return owner().destroy();
    pos(at<rect>("root"), *m_unit);
}

void ui_value_prg::on_enable() {
    // Taken again at each enabling. Other bars are given their unit from outside, as `ui_boss_hp`
    // does.
    if (m_of_hero) m_unit = profile().m_unit;
}

void ui_value_prg::show(float value, float max) {
    // The exchange stores the new pair and answers the old one. This holds across a change of unit
    // too, since the drawing depends on nothing but these two numbers.
    if (std::exchange(m_drawn, {value, max}) == vec2(value, max)) return;
    view(this, "prg").fill(ratio(value, max));
    view(this, "text").text(number_text(value, "F0") + "/" + number_text(max, "F0"));
}

void ui_hp_prg::update() {
    if (!m_unit) return;
    const float max = m_unit->m_data->get_att(e_max_hp);
    show(m_unit->m_data->get_hp(), max);
}

void ui_mp_prg::update() {
    if (!m_unit) return;
    const float max = m_unit->m_data->get_att(e_max_mp);
    show(m_unit->m_data->get_mp(), max);
}

void ui_boss_hp::on_create() { bus().add_handle(this); }

void ui_boss_hp::message(const s_message& message) {
    const ref<unit> made = message.m_type == "create_unit" ? message.m_object[0].as<unit>() : nullptr;
    if (!made || made->m_data->m_t_unit->m_rank != e_unit_rank::boss) return;
    // The search runs only while there are bosses: `update_show` cancels it when the list is
    // empty, and the next boss starts it again.
    if (!is_scheduled(k_boss_search)) every(k_boss_search, 0, 0.1, [this] { update_show(); });
    m_boss.push_back(made);
}

void ui_boss_hp::pick_nearest() {
    // A fallen boss may lie where it fell for a while; its bar goes with its last breath, not with its body.
    std::erase_if(m_boss, [](const ref<unit>& boss) { return !boss || boss->is_die(); });
    // A target is dropped only when its boss is, not for being far away. One at 30 stays while the
    // other is at 25, and gives way once that one comes within 20.
    if (m_target_boss && !contains(m_boss, m_target_boss)) m_target_boss = nullptr;
    float best = k_boss_range;
    for (const ref<unit>& boss : m_boss) {
        const float distance = profile().m_unit->unit_dis(*boss);
        if (distance >= best) continue;
        best = distance;
        m_target_boss = boss;
    }
}

void ui_boss_hp::update_show() {
    pick_nearest();
    if (m_boss.empty()) cancel(k_boss_search);
    const view bar = view(this, "hp").show(bool(m_target_boss));
    // Hands the target over, even a null one, and goes on only if it is a new boss, so that the
    // name and the pulse do not repeat at every search.
    if (std::exchange(bar.as<ui_hp_prg>().m_unit, m_target_boss) == m_target_boss || !m_target_boss) return;
    bar["name"].text(m_target_boss->m_data->m_t_unit->m_name);
    tween::pulse(*bar);
}

}  // namespace dw
