/*
 * Implements small components that templates attach to nodes: a label text looked up by key, a
 * click sound, a note for empty lists and a pop-in effect. Each works from its own node and its
 * template fields when the scene enables or updates it.
 */
#include "ui/framework/template_parts.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/button.h"

namespace dw {
namespace {

constexpr float k_pop_seconds = 0.2F;
constexpr float k_pop_start_scale = 0.9F;

}  // namespace

DW_COMPONENT(ui_language);
DW_COMPONENT(click_sound);
DW_COMPONENT(close_panel);
DW_COMPONENT(empty_note);
DW_COMPONENT(ui_show_effect);

void ui_language::on_first_enable() {
    // Without a key the label keeps its text.
    const ref<label> text = m_id.empty() ? nullptr : get<label>();
    if (!text) return;
    // The title screen is up before the tables are, so its texts are in the update table.
    text->set_text(config().m_languages_s.contains(m_id) ? tr(m_id) : config().get_t_language_update(m_id));
    // The new text may need another size, so a box that fits its content is laid out again.
    if (rect& box = *get<rect>(); box.m_fit != rect::e_fit::none) box.rebuild();
}

void click_sound::on_first_enable() {
    owner().get_or_add<button>().m_on_click.add(this, [this] { Click(); });
}

void click_sound::Click() const { game().play_sound(m_sound_id); }

void empty_note::late_update() {
    // An empty list also has no active row, so the note shows then too.
    get<label>()->set_enabled(std::ranges::none_of(m_list->children(), &node::is_active));
}

void ui_show_effect::on_enable() {
    // A tween left from the last showing would work against the start values set below.
    tween::kill(owner());
    get<rect>()->m_alpha = 0;
    owner().set_local_scale(k_pop_start_scale);
    tween::fade(owner(), 1, k_pop_seconds).unscaled();
    tween::scale(owner(), 1, k_pop_seconds).unscaled();
}

}  // namespace dw
