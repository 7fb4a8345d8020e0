/*
 * Passes notices, numbers and buffer changes on to the floating text display and an actor's small
 * health bar, and quietly does nothing where that display or bar is missing.
 */
#include "units/overlays.h"

#include "core/sys.h"
#include "platform/widgets/floating_text.h"
#include "ui/hud/actor_bars.h"
#include "units/actor/unit.h"

namespace dw {
namespace {

// Without a name height object the text goes by the actor's own node.
const node& head_of(const unit& over) { return over.m_name_height_obj ? *over.m_name_height_obj : over.owner(); }

}  // namespace

void float_notice(const unit& over, std::string_view text, std::string_view style) {
    if (const ref<floating_text> display = game().m_damage_text_manager)
        display->add(std::string(text), head_of(over), style);
}

void float_notice_once(const unit& over, std::string_view text, std::string_view style) {
    if (const ref<floating_text> display = game().m_damage_text_manager)
        display->add_once(std::string(text), head_of(over), style);
}

// Made an int first, since std::to_string on a float would write six decimals.
void float_number(const unit& over, float amount, std::string_view style) {
    float_notice(over, std::to_string(to_int(amount)), style);
}

void refresh_buffer_icons(const unit& actor) {
    if (const ref<hp_prg> bar = actor.m_mini_hp_pro ? actor.m_mini_hp_pro->get<hp_prg>() : nullptr)
        bar->update_buffer();
}

}  // namespace dw
