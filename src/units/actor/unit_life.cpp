// Friend and foe, light, death and revival.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/node_template.h"
#include "player/items/gune.h"
#include "player/items/item_manager.h"
#include "player/local_flags.h"
#include "player/map_reports.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/hud/actor_bars.h"
#include "units/actor/actor_components.h"
#include "units/actor/unit.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "world/hero_lookup.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr float k_overlapping_gap = 0.1F;
/// How near an unlit actor has to come to be noticed.
constexpr float k_sight_in_the_dark = 2;
constexpr float k_talent_revive_delay = 3;
constexpr float k_defeat_delay = 1;
constexpr int k_revive_invisibility = 1300;

// Overlapping bodies get a small positive gap instead of a negative one: centres 1 apart with
// radii 0.8 and 0.7 give -0.5, which becomes 0.1. A gap of exactly 0 stays 0.
float gap_of(float gap) { return gap < 0 ? k_overlapping_gap : gap; }

void tell_first_kill(int unit_id) {
    const s_t_guidestory* const story = config().get_t_guidestory(e_story_type::Kill, unit_id);
    if (story && first_time(fmt::format("first_kill_{}", unit_id)))
        story_manager::_instance->talk(story->m_script_name);
}

void clear_chapter(const s_t_map& chapter) {
    player& me = profile();
    // Only a chapter beyond the player's progress advances it, and by one step at a time. Winning
    // an earlier chapter again still completes the missions below, but isn't reported.
    if (me.m_main_chapter_id < chapter.m_id) {
        ++me.m_main_chapter_id;
        report_map_won(chapter);
    }
    me.complete_mission(e_mission_type::clear_map, {1});
    // The mission gets the number before the current one: progress raised from 4 to 5 reports 4.
    me.complete_mission(e_mission_type::main_chapter, {me.m_main_chapter_id - 1});
    me.m_last_dungeon.second = true;
    if (const ref<unit_player> hero = hero_controller()) hero->m_ui_win = true;
    // Saved after the progress and missions have been changed, so that one save covers them all.
    me.save();
    bus().add_message(s_message{.m_type = "time_limit", .m_values = {"-1"}});
    bus().add_message("clear_map");
}

}  // namespace

bool unit::is_enemy(const unit& obj, bool light) const {
    // An actor without data can't be an enemy, which also lets the next line use obj.m_data
    // unchecked.
    if (obj.m_camp == m_camp || !obj.m_activate || !obj.m_data || obj.is_die() || obj.is_fixture()) return false;
    if (obj.m_data->has_buffer_type(e_type_buffer::e_invisible)) return false;
    // Darkness matters only if the caller asks for it and this actor has an AI of a type other
    // than attack. For such an actor an unlit target at a gap of 2 is still noticed, one at 2.5
    // isn't.
    const bool needs_light = light && m_ai && m_ai->m_ai_type != ai_type::attack;
    return !needs_light || obj.is_lighting() || unit_dis(obj) <= k_sight_in_the_dark;
}

bool unit::is_friend(const unit& obj) const {
    return obj.m_camp == m_camp && obj.m_activate && &obj != this && !obj.is_die() && !obj.is_fixture();
}

// Zero health counts as death even before die() has run. An actor without data is dead only
// through m_die.
bool unit::is_die() const { return m_die || (m_data && m_data->get_hp() <= 0); }

float unit::unit_dis(const unit& cunit) const {
    return gap_of(glm::distance(position(), cunit.position()) - m_radius - cunit.m_radius);
}

float unit::unit_dis(vec3 pos) const { return gap_of(glm::distance(position(), pos) - m_radius); }

float unit::unit_dis(const node& unit_0, const node& unit_1) {
    // A node that carries no unit counts as a point.
    const auto radius_of = [](const node& body) { return body.get<unit>() ? body.get<unit>()->m_radius : 0; };
    return gap_of(glm::distance(unit_0.position(), unit_1.position()) - radius_of(unit_0) - radius_of(unit_1));
}

bool unit::is_lighting() const {
    return std::ranges::any_of(m_light_range, [this](const auto& each) { return each || is_die(); });
}

void unit::add_light_range(ref<component> clight) {
    // Lights that have gone null are swept out at each addition. Until then is_lighting passes
    // over them while the actor lives.
    std::erase(m_light_range, nullptr);
    add_once(m_light_range, clight);
}

void unit::remove_light_range(ref<component> clight) { std::erase(m_light_range, clight); }

void unit::discover_in_handbook() {
    player& me = profile();
    // The map remembers the handbook row of each unit id, so the table is searched only the first
    // time a unit is met.
    const auto [known, is_new] = me.m_unit_handbook.try_emplace(m_data->m_id, 0);
    if (is_new) {
        const auto& rows = config().m_handbook;
        const auto row = std::ranges::find(rows, m_data->m_t_unit->m_handbook, &s_t_handbook::m_handbook);
        if (row != rows.end()) known->second = row->m_id;
    }
    add_once(me.m_handbook, known->second);
}

/// What every death begins with.
void unit::fall() {
    cancel_timers();
    if (m_data) m_data->remove_all_buffer();
    // Dropped before the death action starts, so that no extra action goes on playing over it. The
    // sets themselves belong to m_actions.
    m_action_ex_sets.clear();
    remove_all_copy_effect();
    end_invisible();
    action("die");
}

void unit::set_mobile(bool mobile) {
    if (m_unit_controller) m_unit_controller->set_enabled(mobile);
    if (const ref<unit_move> mover = get<unit_move>()) {
        mover->m_can_move = mobile;
        // Cleared in both directions, so that a push from before neither slides the body along nor
        // resumes at revival.
        mover->m_blast = {};
    }
}

void unit::die() {
    if (is_hero()) profile().save();
    fall();
    // A talent revival ends the death here: no drop, no kill reward and no defeat, and movement
    // isn't switched off.
    if (rise_again()) return;

    set_mobile(false);
    announce_death();
    if (m_mini_hp_pro) m_mini_hp_pro->set_active(false);
    remove_all_copy_effect();
    if (const int id = m_data->m_t_unit->m_die_skill; id > 0) {
        const std::shared_ptr<skill> last_act = skill_manager::create_skill(id, 0, this);
        // Released only if the id led to a skill row.
        if (last_act->m_t_skill()) last_act->release_start();
    }

    if (is_hero()) {
        game().m_game_pause = true;
        bus().add_delay_action(this, "revive", k_defeat_delay,
                               [this] { m_unit_player->defeated(e_defeated_reason::PlayerDied); });
        // The hero gets no unit_die component and counts for no reward, since revive() may bring
        // the same actor back.
        return;
    }
    owner().get_or_add<unit_die>();
    const bool was_built = is_type(e_unit_type::defend) || is_type(e_unit_type::trap);
    // A fallen structure of the player's own camp gives its place in the run's trap count back.
    if (was_built && current_run() && m_camp == profile().m_unit->m_camp) --current_run()->m_trap_num;
    if (m_camp == e_camp::Enemy) reward_kill();
}

/// Spends the talent that undoes one death, if the actor has it.
bool unit::rise_again() {
    if (!m_data->has_revive()) return false;
    gune& talent = *m_data->get_gune(e_fu_su);
    // The revival takes two steps. After the delay the revive action starts, and an event_action
    // entry in its script then calls the callback registered below, which restores the actor.
    bus().add_delay_action(this, "revive", k_talent_revive_delay, [this] { action("revive"); });
    m_activate = false;
    log_info("复苏 ");
    talent.m_fu_su = true;
    // The share of health is read now and kept in the callback, so it doesn't depend on the talent
    // later.
    set_event_action("revive", [this, share = talent.get_float(0)] {
        m_activate = true;
        revive(share, true);
    });
    return true;
}

void unit::announce_death() {
    const std::string id = std::to_string(m_data->m_id);
    game().m_item_manager->create_drop(*this);
    game().m_task_manager->task(e_task_type_1::e_die, id);
    // Scenes can wait for a death by id or by node name: a unit with id 12 sends die_id_12 as well
    // as the event with its name.
    world().action_scene_event(position(), owner(), "die_id_" + id);
    world().action_scene_event(position(), owner(), "die_name_" + owner().name());
    tell_first_kill(m_data->m_id);
}

void unit::reward_kill() {
    // Experience is given only during a survival run; the steps below apply outside one as well.
    if (unit_survival_mode* const run = current_run()) run->add_exp(m_data->m_t_unit->m_exp);
    world().mark_unit(*this);
    profile().complete_mission(e_mission_type::kill_unit, {m_data->m_id, 1});
    const std::shared_ptr<map_detail> map = world().m_map_datail;
    // clear_main decides from the killed unit's id whether the chapter is won, and is asked only
    // on a map that has a main chapter.
    if (map && map->m_main_chapter() && map->clear_main(m_data->m_id)) clear_chapter(*map->m_main_chapter());
    world().round_end();
}

void unit::die_force() {
    fall();
    set_mobile(false);
    if (m_mini_hp_pro) m_mini_hp_pro->set_active(false);
    if (!is_hero()) owner().get_or_add<unit_die>();
    // Needed because health may still be above zero here, and is_die would then answer false.
    // Unlike die(), this path gives no drops or rewards and doesn't try the talent.
    m_die = true;
}

void unit::revive(float recover, bool invisible) {
    m_die = false;
    m_data->recover(recover);
    // Has to come before the invisibility is added, or that would be removed with the rest.
    m_data->remove_all_buffer();
    if (is_hero()) {
        m_unit_player->revive();
        if (invisible) m_data->add_buffer(this, k_revive_invisibility, 0);
        m_data->refresh_skill();
    }
    // Undoes the set_mobile(false) of die() and die_force().
    set_mobile(true);
    create_hp_prg();
}

void unit::create_hp_prg() {
    // A bar that was hidden at death is used again, and a new one is made only if there is none.
    if (!m_mini_hp_pro) m_mini_hp_pro = hp_prg::create(*this);
    m_mini_hp_pro->set_active(true);
}

void unit::create_name_tag() { ui_name_tag::create(*this); }

}  // namespace dw
