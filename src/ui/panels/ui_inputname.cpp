/*
 * Proposes a name from two random parts and accepts what the player submits once it passes the
 * checks. A refused name shows a tip and changes nothing, so the panel stays open for another try.
 * An accepted one is stored, announced and saved before the panel closes.
 */
#include "ui/panels/ui_inputname.h"

#include "core/data/game_data.h"
#include "core/data/word_filter.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/widgets/controls/text_input.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"

namespace dw {
namespace {

constexpr int k_widest_name = 16;

/// A character outside ASCII counts twice, and so does a question mark.
int width_of(std::string_view name) {
    int width = 0;
    for (const unsigned char byte : name) {
        // UTF-8 bytes of the form 10xxxxxx belong to a character already counted. "Zoë?" gives 1 +
        // 1 + 2 + 2 = 6, so the limit of 16 allows sixteen plain letters or eight Chinese
        // characters.
        const bool continues_a_character = (byte & 0xc0) == 0x80;
        if (!continues_a_character) width += byte >= 0x80 || byte == '?' ? 2 : 1;
    }
    return width;
}

std::string random_part(int type) {
    std::vector<const s_t_name*> parts;
    for (const s_t_name& each : config().m_name) {
        if (each.type == type) parts.push_back(&each);
    }
    // A type without rows gives an empty part.
    return parts.empty() ? "" : random_pick(parts)->name;
}

}  // namespace

DW_COMPONENT(ui_inputname);

void ui_inputname::fields(field_list& f) {
    f("input", m_input);
    f("random", m_random);
    f("submit", m_submit);
}

void ui_inputname::on_first_enable() {
    game().play_sound(ui_sound::k_click);
    view(m_random).on_click([this] { propose(); });
    view(m_submit).on_click([this] { submit(); });
}

void ui_inputname::propose() {
    // Drawn in a statement of its own because the operands of + have no fixed order of evaluation.
    const std::string first = random_part(1);
    m_input->set_text(first + random_part(2));
}

std::string ui_inputname::refusal(const std::string& name) {
    if (name.empty()) return "100272";
    if (width_of(name) > k_widest_name) return "100271";
    // The word filter runs last, on names that are neither empty nor too wide.
    return DFA::get_dfa().fei_fa(name) ? "100273" : "";
}

void ui_inputname::submit() {
    game().play_sound(ui_sound::k_button);
    if (const std::string key = refusal(m_input->text()); !key.empty()) return refuse(key);
    profile().m_playername = m_input->text();
    // Sent after the name is stored, so that listeners can read the new one.
    bus().add_message("update_playername");
    config().custon_event("game_name");
    profile().save();
    view(this).hide();
    ui().m_wait_ui = false;
}

}  // namespace dw
