#include "drive/campaign/delver.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/nav/nav_graph.h"
#include "platform/physics/physics.h"
#include "platform/render/display.h"
#include "player/items/item.h"
#include "player/items/item_drop.h"
#include "player/items/item_manager.h"
#include "player/missions/task_manager.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_bean.h"
#include "units/hero/unit_survival_mode.h"
#include "units/hero/unit_work.h"
#include "units/layers.h"
#include "world/hero_lookup.h"
#include "world/objects/spawners.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr double k_tick = 0.05;
constexpr double k_longest_visit = 1500;
constexpr double k_patience_for_a_goal = 60;
constexpr double k_seconds_between_pictures = 9;
constexpr float k_notice_range = 11;
constexpr int k_coins_worth_a_walk = 15;
constexpr int k_beacon_id = 40001003;
constexpr std::array k_skill_keys{e_key::digit_1, e_key::digit_2, e_key::digit_3};

unit& hero() { return *profile().m_unit; }
unit_survival_mode& run() { return need(hero_controller()->m_survival); }
float distance_to(const node& other) { return glm::distance(flat(hero().position()), flat(other.position())); }
float health() { return ratio(hero().m_data->get_hp(), hero().m_data->get_att(e_max_hp)); }
bool is_defending() { return static_cast<bool>(game().get_unit(k_beacon_id)); }

/// The nearest of some components that passes a test; null when none does.
template <class T, class Test>
T* nearest(std::vector<T*> candidates, Test test) {
    std::ranges::stable_sort(candidates, {}, [](T* each) { return distance_to(each->owner()); });
    const auto found = std::ranges::find_if(candidates, [&](T* each) { return test(*each); });
    return found == candidates.end() ? nullptr : *found;
}

template <class T>
std::vector<T*> on_map() {
    return world().owner().get_all_below<T>();
}

/// A thing is known by the scene events that it fires.
bool does(const unit_interact& thing, std::string_view what) {
    return !thing.m_activate && (thing.m_activate_event_id.starts_with(what) || thing.m_start_event_id == what);
}

bool is_foe(const unit& other) { return other.m_camp == e_camp::Enemy && !other.is_die() && !other.is_fixture(); }

bool can_walk_to(const node& goal) {
    if (pilot::is_behind_rock(goal.position())) return false;
    const std::vector<vec3> path = use<nav_graph>().find_path(hero().position(), goal.position(), hero().m_radius);
    return !path.empty() && glm::distance(flat(path.back()), flat(goal.position())) < 2;
}

bool click_first(driver& game, std::initializer_list<const char*> paths) {
    const auto open = std::ranges::find_if(paths, [&](const char* path) { return game.can_click(path); });
    if (open == paths.end()) return false;
    game.click(*open);
    return true;
}

}  // namespace

bool answer_pop_up(driver& game) {
    return click_first(game, {"choices/1", "ContinueInputUI", "ui_point/square/button", "ui_point/circle/button",
                              "ui_inputname/frame/submit", "ui_levelup/button", "ui_add_reward/button", "ui_task/close",
                              "ui_select_card/cards/0", "ui_stela/frame/activate", "ui_stela/close",
                              "ui_stela_normal/close", "ui_guide/close", "ui_get_tip"});
}

delver::outcome delver::play(std::string_view stop_at) {
    const double deadline = m_game.seconds_played() + k_longest_visit;
    double last_free = m_game.seconds_played();
    for (; m_game.seconds_played() < deadline; m_game.wait(k_tick)) {
        m_game.check_errors();
        if (!stop_at.empty() && m_game.find_shown(stop_at)) break;
        const bool held = game().m_game_pause || !hero().m_activate || !m_game.can_click("main_gui/right_top/setup");
        if (!held) last_free = m_game.seconds_played();
        if (m_game.seconds_played() - last_free > k_patience_for_a_goal)
            fail("stuck at:\n{}", m_game.describe_screen());
        if (held) m_pilot.stand();
        if (held && m_game.find_shown("ui_defeated")) return m_won ? outcome::won : outcome::lost;
        if (held && m_game.can_click("ui_win/button_root/continue")) m_game.click("ui_win/button_root/continue");
        if (held) {
            answer_pop_up(m_game) || click_first(m_game, {"ui_buy_card/close/RawImage"});
            continue;
        }
        m_won |= profile().m_task ? profile().m_task->m_complete : profile().m_last_dungeon.second;
        if (run().m_pre_level < run().m_level && click_first(m_game, {"main_gui/select_card"})) continue;
        m_lowest_health = std::min(m_lowest_health, health());
        use_belt();
        if (dodge() || fight() || gather()) continue;
        if (m_won && !explore()) return outcome::won;
        if (m_won || rest() || shop() || build() || (!is_defending() && explore()) || advance()) continue;
        m_pilot.stand();
    }
    return m_won ? outcome::won : outcome::gave_up;
}

/// Steps out of the rings and lanes that announce a heavy blow.
bool delver::dodge() {
    for (unit* each : game().units()) {
        if (!is_foe(*each) || each->m_data->m_t_unit->m_rank == e_unit_rank::ordinary) continue;
        const bool winding_up = std::ranges::any_of(each->m_effect_objects, [](const ref<node>& effect) {
            return effect && effect->is_active() && effect->name().starts_with("warn");
        });
        if (!winding_up || distance_to(each->owner()) > 6) continue;
        m_pilot.steer(from_yaw(40) * (hero().position() - each->position()));
        return true;
    }
    return false;
}

bool delver::fight() {
    const unit* foe = nearest(game().units(), [&](const unit& each) {
        const bool comes_for_us = each.m_ai && each.m_ai->m_ai_type >= ai_type::hunter;
        return is_foe(each) && (comes_for_us || distance_to(each.owner()) < k_notice_range) &&
               can_walk_to(each.owner());
    });
    if (!foe) return false;
    const std::vector<std::shared_ptr<skill>>& skills = hero().m_data->m_skills;
    const vec3 eyes = k_up;
    const bool in_sight = !use<physics>().linecast(hero().position() + eyes, foe->position() + eyes, k_blocks_sight);
    if (!in_sight || hero().unit_dis(*foe) > skills.at(0)->row().m_max_dis * 0.8F) {
        m_pilot.go_to(foe->position(), 0);
        return true;
    }
    m_pilot.stand();
    take_picture();
    if (std::ranges::any_of(skills, [](const auto& each) { return each->is_release(); })) return true;
    for (size_t i = 1; i < std::min(skills.size(), k_skill_keys.size() + 1); ++i) {
        if (skills[i]->is_cool()) continue;
        m_game.hold(k_skill_keys[i - 1], 0);
        break;
    }
    return true;
}

void delver::take_picture() {
    if (m_picture_prefix.empty() || m_game.seconds_played() < m_next_picture) return;
    m_next_picture = m_game.seconds_played() + k_seconds_between_pictures;
    use<display>().save_screenshot(fmt::format("{}{:04.0f}.png", m_picture_prefix, m_game.seconds_played()));
}

/// The housekeeper puts something that heals into the first place of the quick bar.
void delver::use_belt() {
    if (health() < 0.4F && profile().has_item(profile().m_quick_bar.get(0), 1)) m_game.hold(e_key::digit_4, 0);
}

bool delver::gather() {
    const item_drop* drop = nearest(on_map<item_drop>(), [&](const item_drop& each) {
        return each.m_item && !each.m_player && distance_to(each.owner()) < k_notice_range &&
               has_patience_for(each.owner()) && !profile().is_bag_full(each.m_item) && can_walk_to(each.owner());
    });
    if (!drop) return false;
    if (hero_controller()->find_drop()) m_game.hold(e_key::g, 0);
    m_time_spent[&drop->owner()] += 10 * k_tick;
    walk_to(drop->owner(), 0.6F);
    return true;
}

bool delver::rest() {
    if (health() > 0.5F) return false;
    return use_thing(nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        return does(each, "spring") && each.is_live() && has_patience_for(each.owner());
    }));
}

bool delver::shop() {
    if (run().m_coins() < m_coins_kept + k_coins_worth_a_walk) return false;
    unit_interact* pedlar = nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        return does(each, "pedlar") && each.is_live() && distance_to(each.owner()) < 2 * k_notice_range;
    });
    if (!use_thing(pedlar)) return false;
    if (!m_game.find_shown("ui_buy_card")) return true;
    for (const char* offer : {"ui_buy_card/offers/2/card", "ui_buy_card/offers/1/card", "ui_buy_card/offers/0/card"}) {
        for (m_game.wait(0.6); answer_pop_up(m_game);) m_game.wait(0.2);
        click_first(m_game, {offer});
    }
    m_coins_kept = run().m_coins();
    m_time_spent.erase(&pedlar->owner());
    return true;
}

/// Puts the first trap on offer down somewhere near the beacon.
bool delver::build() {
    const ref<unit> beacon = game().get_unit(k_beacon_id);
    if (!beacon || run().m_gear_num <= 0 || m_game.seconds_played() < m_next_build) return false;
    if (!m_pilot.go_to(beacon->position() + from_yaw(30 + 40.0F * run().m_trap_num) * k_forward * 3.0F, 0.8F))
        return true;
    m_next_build = m_game.seconds_played() + 4;
    m_game.hold(e_key::r, 0);
    m_game.wait(0.5);
    if (!click_first(m_game, {"ui_build_trap/frame/traps/trap_sub/frame/button"}))
        return click_first(m_game, {"ui_build_trap/close"});
    m_game.wait(0.3);
    m_game.hold(e_key::e, 0);
    m_game.wait(2);
    click_first(m_game, {"openbuild/cancel"});
    return true;
}

/// Makes for the nearest loot or unmet monster that is not behind a gate.
bool delver::explore() {
    const auto is_open_to_us = [&](const node& goal) {
        return has_patience_for(goal) && (pilot::is_behind_rock(goal.position()) || can_walk_to(goal));
    };
    unit_interact* loot = nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        return (does(each, "chest") || does(each, "supplies") || does(each, "unlock")) && is_open_to_us(each.owner());
    });
    const unit_create* lair = m_won ? nullptr : nearest(on_map<unit_create>(), [&](const unit_create& each) {
        return each.m_camp == e_camp::Enemy && each.m_auto_create &&
               (!each.is_live() || (each.m_unit && is_foe(*each.m_unit))) && is_open_to_us(each.owner());
    });
    if (!lair || (loot && distance_to(loot->owner()) < distance_to(lair->owner()))) return use_thing(loot);
    walk_to(lair->owner(), 1);
    return true;
}

/// The steps that lead to a map's last fight.
bool delver::advance() {
    const auto thing = [&](std::string_view what) {
        return nearest(on_map<unit_interact>(), [&](const unit_interact& each) { return does(each, what); });
    };
    unit_interact* gate = thing("seal");
    if (gate && !m_woke_stela) {
        m_woke_stela = std::ranges::any_of(on_map<unit_bean>(), &component::is_live);
        return m_woke_stela || use_thing(thing("sparks"));
    }
    if (const unit_bean* bean =
            nearest(on_map<unit_bean>(), [](const unit_bean& each) { return each.is_live() && !each.Get; })) {
        walk_to(bean->owner(), 0.3F);
        return true;
    }
    if (gate || thing("brazier")) return use_thing(gate ? gate : thing("brazier"));
    const ref<unit> beacon = game().get_unit(k_beacon_id);
    return beacon && !m_pilot.go_to(beacon->position(), 4);
}

bool delver::use_thing(ref<unit_interact> thing) {
    if (!thing) return false;
    if (hero_controller()->get_interact() != thing) {
        walk_to(thing->owner(), 0);
        return true;
    }
    m_pilot.stand();
    m_time_spent[&thing->owner()] += k_patience_for_a_goal / 4;
    m_game.wait(0.2);
    m_game.hold(e_key::e, 0);
    m_game.wait(0.8);
    return true;
}

bool delver::walk_to(const node& goal, float near) {
    m_time_spent[&goal] += k_tick;
    return m_pilot.go_to(goal.position(), near);
}

bool delver::has_patience_for(const node& goal) const {
    const auto spent = m_time_spent.find(&goal);
    return spent == m_time_spent.end() || spent->second < k_patience_for_a_goal;
}

}  // namespace dw
