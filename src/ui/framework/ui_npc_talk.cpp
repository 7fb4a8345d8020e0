/*
 * Fills the conversation panel from a character's row and turns each of its options into a
 * clickable tab. Init must run first, since it sets the m_npc that the rows and the close handler
 * read later. A click on a tab either shows why it is locked or opens its service, and the panel
 * hides once that service reports success.
 */
#include "ui/framework/ui_npc_talk.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/input/key.h"
#include "platform/widgets/controls/button.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "world/story/story_manager.h"

namespace dw {

DW_COMPONENT(ui_npc_talk);

void ui_npc_talk::on_first_enable() {
    view(this, "close").on_click([this] {
        view(this).hide();
        play_sound_off(need(m_npc).m_unit_id);
    });
}

void ui_npc_talk::Init(int id) {
    // Keeps the address of the table row, not a copy, so the row must stay in place while the
    // handlers can still run.
    m_npc = &need(config().get_t_npc(id), "the character's row");
    view(this, "frame/icon/icon").picture(m_npc->m_unit_avatar);
    view(this, "frame/icon/name").text(m_npc->m_npc_name);
    view(this, "frame/des/des").text(m_npc->m_talk());
    // Tabs of the previous character go before the new ones are added.
    view(this, "frame/root").clear();
    for (int i = 0; i < std::ssize(m_npc->m_option); ++i) add_option(i);
    view(this).show();
    play_sound_on(id);
}

void ui_npc_talk::add_option(int index) {
    std::string tip;
    const auto& locks = m_npc->m_unlock_id;
    // An empty lock list leaves every option open; otherwise it needs an entry for each option.
    // The result is captured by the click handler, so a lock that opens meanwhile shows only after
    // the next Init.
    const bool locked =
        !locks.empty() && !need(config().get_t_unlock(locks.at(index)), "the option's lock").is_unlock(tip);

    const view row = view(this, "frame/root").add_row(at("tab_sub"));
    row->set_name(std::to_string(index));
    row["name"].text(m_npc->m_option[index]);
    row["mask"].show(locked);
    // Only nine tabs get a digit: index 0 shows and answers to 1, index 8 to 9, and index 9 has
    // neither hint nor hotkey.
    const bool numbered = index < 9;
    row["hint"].show(numbered).text(std::to_string(index + 1));
    if (numbered) row.as<button>().m_hotkeys.push_back(e_key(int(e_key::digit_1) + index));
    row.on_click([this, index, locked, tip] {
        if (locked) {
            game().show_tip(tip);
        } else if (ui().show(m_npc->m_ui, index)) {
            view(this).hide();
        }
        game().play_sound(ui_sound::k_talk);
    });
}

void ui_npc_talk::show_story(const s_t_npc& npc) { story_manager::_instance->talk(npc.m_story_id()); }

// The smith and the trader have a greeting of their own, played in addition to the common talk
// sound.
void ui_npc_talk::play_sound_on(int npc_id) {
    if (npc_id == Constants::SmithNpcId) game().play_sound(ui_sound::k_smith_greets);
    if (npc_id == Constants::ShopNpcId) game().play_sound(ui_sound::k_trader_greets);
    game().play_sound(ui_sound::k_talk);
}

void ui_npc_talk::play_sound_off(int npc_id) {
    if (npc_id == Constants::SmithNpcId) game().play_sound(ui_sound::k_smith_parts);
    if (npc_id == Constants::ShopNpcId) game().play_sound(ui_sound::k_trader_parts);
    game().play_sound(ui_sound::k_talk);
}

}  // namespace dw
