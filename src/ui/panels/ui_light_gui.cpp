/*
 * Shows the lamp's remaining time, brightness and effects, and spends oil to refill it. The panel
 * subscribes once to the lamp: one signal redraws only the time and brightness figure, the other
 * the whole level. Enabling it redraws everything as well.
 */
#include "ui/panels/ui_light_gui.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "units/hero/unit_light.h"
#include "world/hero_lookup.h"

namespace dw {
namespace {

constexpr float k_full_glow_scale = 16;

}  // namespace

DW_COMPONENT(ui_light_gui);

void show_lamp_effects(view rows, const s_t_light& level) {
    // Hides the rows first, since the level shown before may have had more attributes. Each
    // attribute needs a value at the same index, or at() throws.
    for (node* each : rows->children()) each->set_active(false);
    for (int i = 0; i < std::ssize(level.m_atts); ++i) {
        const float factor = level.m_values.at(i);
        // A bright lamp may give more than the whole, which is no penalty.
        rows[i].show().text(number_text(factor, "P0")).tint(good_or_bad(factor >= 1));
        rows[i]["attr"].text(attribute_name(level.m_atts[i]));
    }
}

void ui_light_gui::on_first_enable() {
    // Must be set before anything is drawn, as the drawing methods read the lamp through it.
    m_light = hero_controller()->m_light;
    m_light->m_action_update.add(this, [this] { show_time(); });
    m_light->m_action_change.add(this, [this] { show_level(); });
    view(this, "frame/oil/icon").picture(need(config().get_t_item(m_item_id), "the oil").m_icon);
    view(this, "close").on_click([] { ui().hide(); });
    view(this, "frame/ok").on_click([this] { pour_oil(); });
}

void ui_light_gui::on_enable() {
    show_level();
    view(this, "frame/oil/num").text(profile().get_item_num(m_item_id));
    game().play_sound(ui_sound::k_lamp_panel);
}

void ui_light_gui::show_time() {
    view(this, "frame/time").text(m_light->m_time_text());
    // The lamp may have no level; the time is written even then.
    if (const s_t_light* level = m_light->get_t_Light())
        view(this, "frame/per").text(number_text(level->m_brightness, "P0"));
}

void ui_light_gui::show_level() {
    const s_t_light* level = m_light->get_t_Light();
    if (!level) return;
    show_time();
    const view frame = view(this, "frame");
    show_lamp_effects(frame["att"], *level);
    // With a brightness of 2, fires 0 and 1 burn and the others are hidden.
    for (int i = 0; i < unit_light::m_max_light; ++i) frame["brightness"][i]["fire"].show(i < m_light->m_brightness);
    frame["light/0"].tint({1, 1, 1, level->m_brightness});
    // The level's brightness sets both the opacity of one glow and the size of the other: 0.5
    // gives a scale of 8.
    frame["light/1"]->set_local_scale(level->m_brightness * k_full_glow_scale);
}

void ui_light_gui::pour_oil() {
    // The oil pulses before the stock is checked, so a click is answered even when there is none.
    for (const char* part : {"frame/oil/num", "frame/oil/icon"}) tween::pulse(at(part));
    // The item is consumed first and the lamp filled only if that worked, so no oil is added for
    // free.
    if (!profile().consume_item(m_item_id, 1)) {
        refuse("100029");
        return game().play_sound(ui_sound::k_no_oil);
    }
    m_light->add_oil();
    // Read again because one has just been used.
    view(this, "frame/oil/num").text(profile().get_item_num(m_item_id));
    game().play_sound(ui_sound::k_pour_oil);
}

}  // namespace dw
