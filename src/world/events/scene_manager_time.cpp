// Running time events, and the rounds of enemies that they make up.

#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/formats/xml.h"
#include "ui/framework/ui_manager.h"
#include "units/hero/unit_survival_mode.h"
#include "world/events/time_commands.h"
#include "world/events/time_event.h"
#include "world/hero_lookup.h"
#include "world/map/scene_mark.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_card_pick_delay = 2;

/// Events that start one another without a wait would never let the frame end.
constexpr size_t k_most_turns_in_a_frame = 1000;

bool is_living_foe(const unit* actor) { return actor->m_camp >= e_camp::Enemy && !actor->is_die(); }

// Narrower than is_living_foe: a living foe with no AI, or with an AI of another type, holds back
// round_event but not round_end.
bool is_wave_enemy(const unit* actor) {
    if (!is_living_foe(actor) || !actor->m_ai) return false;
    const ai_type kind = actor->m_ai->m_ai_type;
    return kind == ai_type::charge || kind == ai_type::hunter || kind == ai_type::attack;
}

bool is_card_pick_due() {
    const ref<unit_player> hero = hero_controller();
    return hero && hero->m_survival && hero->m_survival->pick_waiting();
}

// Several running events may share a name; the one started earliest is found.
auto first_named(std::vector<std::shared_ptr<time_event>>& running, const std::string& name) {
    return std::ranges::find(running, name, &time_event::m_name);
}

}  // namespace

void scene_manager::action_time_ecent(const std::string& name) {
    // An unknown name is passed over. The copy has its own position and wait, so one template can
    // run several times at once.
    const auto found = m_time_ecent_templates.find(name);
    if (found != m_time_ecent_templates.end()) m_time_ecents.push_back(std::make_shared<time_event>(*found->second));
}

void scene_manager::action_time_event_off(const std::string& name) {
    // The mark is told even when no such event is running.
    if (m_scene_mark) m_scene_mark->kill_event(name);
    const auto running = first_named(m_time_ecents, name);
    if (running == m_time_ecents.end()) return log_info("{}事件未启动", name);
    m_time_ecents.erase(running);
}

void scene_manager::event_uptate() {
    if (!game().m_pause) m_time += delta_time();
    // An index survives the vector growing under it: an event started by another is appended and
    // gets its turn in this same frame, up to the limit.
    for (size_t i = 0; i < std::min(m_time_ecents.size(), k_most_turns_in_a_frame) && !game().m_time_event_pause;) {
        // Held here, since an event may stop itself.
        const std::shared_ptr<time_event> running = m_time_ecents[i];
        // A held event stays listed even when exhausted, until round_end lifts the hold. A wait as
        // the last element delays nothing, for the event is removed here without a look at m_time.
        if (!running->m_round_pause && running->is_exhausted()) {
            m_time_ecents.erase(m_time_ecents.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        if (!running->m_round_pause) run_time_event(*running);
        ++i;
    }
}

void scene_manager::run_time_event(time_event& running) {
    // The frame that uses up the wait runs no element. With 0.5 left and frames of 0.2, m_time
    // goes 0.3, 0.1, -0.1, and the fourth frame runs the next element.
    if (running.m_time > 0) {
        running.m_time = is_time_event_skipping ? 0 : running.m_time - delta_time();
        return;
    }
    // One pass at most, so that an event that repeats without a wait goes on in the next frame.
    for (size_t left = running.m_events.size(); left > 0 && !running.is_exhausted() && running.m_time <= 0; --left) {
        const pugi::xml_node element = running.get_event();
        // get_event has already moved on, so a failed element is not tried again. It leaves m_time
        // at or below zero, and the pass goes on with the next one.
        guarded(running.m_name, [&] { running.m_time = action_time_event(element, running.m_name); });
    }
}

/// Runs one element and answers the seconds to wait after it.
float scene_manager::action_time_event(const pugi::xml_node& element, const std::string& time_event_name) {
    const auto type = required_attribute<std::string>(element, "type");
    // Tested before the skip check below, or skipping would swallow the very element that ends it.
    if (type == "end_jump_round") {
        is_time_event_skipping = false;
        bus().add_message({.m_type = "time_event_skip", .m_bools = {false}});
    }
    if (is_time_event_skipping) return 0;
    if (type == "wait") return required_attribute<float>(element, "time");
    if (type == "round_end") {
        const auto running = first_named(m_time_ecents, time_event_name);
        if (running == m_time_ecents.end()) fail("no time event:{}", time_event_name);
        (*running)->m_round_pause = true;
        log_info("round_end:{}", time_event_name);
    }
    // The types "round_end" and "end_jump_round" get here too, but have no entry in the table, so
    // nothing more happens. An unknown type passes in the same way.
    if (const time_command command = find_time_command(type)) command(element);
    return 0;
}

void scene_manager::round_event() {
    if (std::ranges::any_of(game().units(), is_living_foe)) return;
    if (is_card_pick_due()) {
        return bus().add_delay_action(k_card_pick_action, k_card_pick_delay, [] { ui().show_select_card(); });
    }
    // The untimed rounds before the first timed one are a pool to draw from, and a drawn round
    // stays in it. With times 0, 0, 60, 0: at 30 one of the first two starts; at 61 the timed one
    // starts and the first three are erased, which leaves the last as the new pool.
    const auto timed = std::ranges::find_if(m_rounds, [](const auto& round) { return round.m_time > 0; });
    if (timed != m_rounds.end() && m_time > timed->m_time) {
        action_time_ecent(timed->m_event);
        m_rounds.erase(m_rounds.begin(), timed + 1);
    } else if (const std::span untimed(m_rounds.begin(), timed); !untimed.empty()) {
        action_time_ecent(random_pick(untimed).m_event);
    }
}

bool scene_manager::all_enemy_die() const { return std::ranges::none_of(game().units(), is_wave_enemy); }

void scene_manager::round_end() {
    if (!all_enemy_die()) return;
    // Every held event is released, whichever round it belonged to.
    for (const auto& running : m_time_ecents) running->m_round_pause = false;
}

void scene_manager::is_battle() const {
    const auto is_fighting = [](const unit* actor) { return actor->m_ai && actor->m_ai->has_target(); };
    if (std::ranges::any_of(game().units(), is_fighting)) hero_controller()->set_battle();
}

}  // namespace dw
