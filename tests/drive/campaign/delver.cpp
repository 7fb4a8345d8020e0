/*
 * Plays a dungeon visit in short ticks. Each tick first clears whatever holds the game up, then
 * offers itself to a chain of actions in order of urgency; an action that returns true has used
 * the tick, and those after it wait for the next one. The actions walk through the pilot and press
 * keys through the driver. The time spent on each goal is kept between ticks, so that the bot
 * turns to something else when a goal leads nowhere.
 */
#include "drive/campaign/delver.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/campaign/cards.h"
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
#include "units/hero/unit_light.h"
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
// Serves twice: as the seconds that the game may stay held before the run fails, and as the budget
// that `has_patience_for` grants each goal.
constexpr double k_patience_for_a_goal = 60;
constexpr double k_seconds_between_pictures = 30;
constexpr double k_time_to_read_cards = 0.6;
constexpr float k_notice_range = 11;
constexpr int k_coins_worth_a_walk = 15;
constexpr float k_longest_sortie = 15;  ///< From the beacon, while it is besieged.
constexpr int k_dim_lamp = 2;
constexpr int k_oil = 3000400;
constexpr int k_beacon_id = 40001003;
constexpr int k_mole_id = 40001004;
constexpr std::array k_skill_keys{e_key::digit_1, e_key::digit_2, e_key::digit_3};

unit& hero() { return *profile().m_unit; }
unit_survival_mode& run() { return need(hero_controller()->m_survival); }
float distance_to(const node& other) { return glm::distance(flat(hero().position()), flat(other.position())); }
float health(const unit& who = hero()) { return ratio(who.m_data->get_hp(), who.m_data->get_att(e_max_hp)); }
ref<unit> beacon() { return game().get_unit(k_beacon_id); }

/// The nearest of some components that passes a test; null when none does.
template <class T, class Test>
T* nearest(std::vector<T*> candidates, Test test) {
    // Sorting by distance first means that the test, which may search for a path, runs on the
    // closest candidates and stops at the first that passes.
    std::ranges::stable_sort(candidates, {}, [](T* each) { return distance_to(each->owner()); });
    const auto found = std::ranges::find_if(candidates, [&](T* each) { return test(*each); });
    return found == candidates.end() ? nullptr : *found;
}

template <class T>
std::vector<T*> on_map() {
    if constexpr (std::is_same_v<T, unit_interact> || std::is_same_v<T, unit_create>) {
        // These are asked for all the time, and stand right under one root.
        std::vector<T*> found;
        // Looks at direct children only, so a thing nested deeper under this root would not be
        // found.
        for (node* each : world().m_obj_root->children()) {
            if (T* part = each->get<T>().get()) found.push_back(part);
        }
        return found;
    } else {
        return world().owner().get_all_below<T>();
    }
}

/// An unused thing is known by the scene commands that it runs.
bool does(const unit_interact& thing, std::initializer_list<std::string_view> wanted) {
    // Either of the thing's two events may run the wanted command. Once `m_activate` is set
    // nothing matches, which takes a used thing out of the searches that rely on this.
    const auto runs_one = [&](const std::string& event_id) {
        const std::vector<std::string> commands = world().action_ineract_event(event_id);
        return std::ranges::find_first_of(commands, wanted) != commands.end();
    };
    return !thing.m_activate && (runs_one(thing.m_activate_event_id) || runs_one(thing.m_start_event_id));
}

bool is_brazier(const unit_interact& thing) { return !thing.m_activate && thing.m_activate_event_id == "brazier_use"; }

/// Chests, casks, plans, cages and waylamps: whatever is used once and for the better.
bool is_worth_a_visit(const unit_interact& thing) {
    return !is_brazier(thing) && !thing.m_activate_event_id.empty() &&
           does(thing, {"drop", "first_drop", "add_item", "unlock", "time_event"});
}

// The siege is on when the beacon stands and no unused brazier is left. With a brazier still to
// light this is false, and the hero stays free to explore.
bool is_defending() { return beacon() && !nearest(on_map<unit_interact>(), is_brazier); }

bool is_foe(const unit& other) { return other.m_camp == e_camp::Enemy && !other.is_die() && !other.is_fixture(); }

bool is_living_boss(const unit* each) { return is_foe(*each) && each->m_data->m_t_unit->m_rank == e_unit_rank::boss; }

// A path counts only when its last point lies within 2 of the goal, measured on the flat, so one
// that ends short of it is refused. Goals behind rock are refused before the path search.
bool can_walk_to(const node& goal) {
    if (pilot::is_behind_rock(goal.position())) return false;
    const std::vector<vec3> path = use<nav_graph>().find_path(hero().position(), goal.position(), hero().m_radius);
    return !path.empty() && glm::distance(flat(path.back()), flat(goal.position())) < 2;
}

// Clicks one path at most; the order of the list is the order of preference.
bool click_first(driver& game, std::initializer_list<const char*> paths) {
    const auto open = std::ranges::find_if(paths, [&](const char* path) { return game.can_click(path); });
    if (open == paths.end()) return false;
    game.click(*open);
    return true;
}

}  // namespace

// Cards come first and are picked by taste, after a pause for reading. When no name can be read on
// them, the general list below gets its turn. One call gives one answer, so callers repeat it
// until it returns false.
bool answer_pop_up(driver& game) {
    if (game.can_click("ui_select_card/cards/0")) {
        game.wait(k_time_to_read_cards);
        const std::vector<std::string> cards = cards_by_taste(game, "ui_select_card/cards", "", false);
        if (!cards.empty()) return click_first(game, {cards.front().c_str()});
    }
    return click_first(
        game, {"choices/1", "ContinueInputUI", "ui_point/square/button", "ui_point/circle/button",
               "ui_inputname/frame/submit", "ui_levelup/button", "ui_add_reward/frame/button", "ui_task/close",
               "ui_stela/frame/activate", "ui_stela/close", "ui_stela_normal/close", "ui_guide/close", "ui_get_tip"});
}

delver::outcome delver::play(std::string_view stop_at) {
    const double deadline = m_game.seconds_played() + m_longest_visit;
    double last_free = m_game.seconds_played();
    double last_look = last_free;
    // The wait is the loop's step, so every `continue` below still lets the game run on by a tick.
    // Without it the clock would stand still.
    for (; m_game.seconds_played() < deadline; m_game.wait(k_tick)) {
        m_game.check_errors();
        if (m_on_tick) m_on_tick();
        if (!stop_at.empty() && m_game.find_shown(stop_at)) break;
        // The game is held while it is paused, while the hero is inactive, or while something
        // keeps the setup button from being clicked.
        const bool held = game().m_game_pause || !hero().m_activate || !m_game.can_click("main_gui/right_top/setup");
        if (!held) last_free = m_game.seconds_played();
        if (m_game.seconds_played() - last_free > k_patience_for_a_goal)
            fail("stuck at:\n{}", m_game.describe_screen());
        if (held) m_pilot.stand();
        // A defeat after the goal was reached still counts as won.
        if (held && m_game.find_shown("ui_defeated")) return m_won ? outcome::won : outcome::lost;
        if (held && m_game.can_click("ui_win/button_root/continue")) m_game.click("ui_win/button_root/continue");
        if (held) {
            answer_pop_up(m_game) || buy_cards() ||
                click_first(m_game,
                            {"ui_light_gui/close", "ui_build_trap/frame/close", "ui_double_select/frame/close"});
            continue;
        }
        // Once set, `m_won` stays set for the rest of the visit. The task decides when there is
        // one, otherwise the flag kept with the last dungeon.
        m_won |= profile().m_task ? profile().m_task->m_complete : profile().m_last_dungeon.second;
        // A level gained means a card to pick. The click opens the choice, and the next held tick
        // answers it.
        if (run().m_pre_level < run().m_level && click_first(m_game, {"main_gui/select_card"})) continue;
        m_lowest_health = std::min(m_lowest_health, health());
        if (const ref<unit> ward = beacon() ? beacon() : game().get_unit(k_mole_id))
            m_lowest_ward_health = std::min(m_lowest_ward_health, health(*ward));
        // Adds the time since the last free tick rather than a fixed step, as actions may wait for
        // seconds on their own.
        if (std::ranges::any_of(game().units(), is_living_boss)) m_boss_seconds += m_game.seconds_played() - last_look;
        last_look = m_game.seconds_played();
        use_belt();
        // Staying alive and clearing the way come before the check for victory, so foes and drops
        // are still dealt with after the win. The visit ends as won only when `explore` finds
        // nothing more to fetch.
        if (dodge() || pull_lever() || fight() || gather() || fill_lamp()) continue;
        if (m_won && !explore()) return outcome::won;
        // After a win `explore` has already used this tick, so `m_won` skips the rest. During a
        // siege exploring is left out, which keeps the hero by the beacon, and `advance` comes
        // last because it leads to the final fight.
        if (m_won || rest() || shop() || build() || (!is_defending() && explore()) || advance()) continue;
        m_pilot.stand();
    }
    // Reached when `stop_at` was shown or the time ran out.
    take_picture();
    return m_won ? outcome::won : outcome::gave_up;
}

/// Steps out of the rings and lanes that announce a heavy blow.
bool delver::dodge() {
    for (unit* each : game().units()) {
        if (!is_foe(*each) || each->m_data->m_t_unit->m_rank == e_unit_rank::ordinary) continue;
        // A warning is an active effect whose name starts with "warn". Foes of ordinary rank are
        // not looked at, nor are blows from further away than 6.
        const bool winding_up = std::ranges::any_of(each->m_effect_objects, [](const ref<node>& effect) {
            return effect && effect->is_active() && effect->name().starts_with("warn");
        });
        if (!winding_up || distance_to(each->owner()) > 6) continue;
        // Turns 40 degrees off the line straight away from the foe, since running straight back
        // would stay inside a lane that points at the hero.
        m_pilot.steer(from_yaw(40) * (hero().position() - each->position()));
        return true;
    }
    return false;
}

// Hunters are taken on at whatever distance, other foes only within 11. While a beacon stands,
// hunters more than 15 from it are left alone, so that the hero isn't drawn away. The path search
// is the costliest test and therefore comes last.
bool delver::fight() {
    const unit* foe = nearest(game().units(), [&](const unit& each) {
        const bool comes_for_us = each.m_ai && each.m_ai->m_ai_type >= ai_type::hunter;
        if (beacon() && comes_for_us && beacon()->unit_dis(each) > k_longest_sortie) return false;
        return is_foe(each) && (comes_for_us || distance_to(each.owner()) < k_notice_range) &&
               can_walk_to(each.owner());
    });
    if (!foe) return false;
    const std::vector<std::shared_ptr<skill>>& skills = hero().m_data->m_skills;
    const vec3 eyes = k_up;
    const bool in_sight = !use<physics>().linecast(hero().position() + eyes, foe->position() + eyes, k_blocks_sight);
    // Closes in to 80% of the basic attack's reach and needs a clear line at eye height. With a
    // reach of 10 it stops at 8, which leaves a margin when the foe shifts.
    if (!in_sight || hero().unit_dis(*foe) > skills.at(0)->row().m_max_dis * 0.8F) {
        m_pilot.go_to(foe->position(), 0);
        return true;
    }
    m_pilot.stand();
    take_picture();
    // No further skill is started while one is being released.
    if (std::ranges::any_of(skills, [](const auto& each) { return each->is_release(); })) return true;
    // Skill 0 is the basic attack and gets no key press here. Skill 1 goes with the first key, so
    // the index is shifted by one, and the bound keeps it inside both lists. One skill at most is
    // used per tick.
    for (size_t i = 1; i < std::min(skills.size(), k_skill_keys.size() + 1); ++i) {
        if (skills[i]->is_cool()) continue;
        m_game.hold(k_skill_keys[i - 1], 0);
        break;
    }
    return true;
}

// The first picture is taken at once, as the next time starts at 0; after that they are at least
// 30 game seconds apart.
void delver::take_picture() {
    if (m_picture_prefix.empty() || m_game.seconds_played() < m_next_picture) return;
    m_next_picture = m_game.seconds_played() + k_seconds_between_pictures;
    use<display>().save_screenshot(fmt::format("{}{:04.0f}.png", m_picture_prefix, m_game.seconds_played()));
}

/// The housekeeper puts bandages into the first place of the quick bar, and tonics into the second.
void delver::use_belt() {
    if (health() > 0.4F || m_game.seconds_played() < m_next_drink) return;
    // The second's pause starts even if the belt turns out to be empty. One remedy is used per
    // call, and the second place only when the first has run out.
    m_next_drink = m_game.seconds_played() + 1;
    for (const auto& [place, key] : {std::pair{0, e_key::digit_4}, {1, e_key::digit_5}}) {
        if (profile().has_item(profile().m_quick_bar.get(place), 1)) return m_game.hold(key, 0);
    }
}

// Returns true even if the button could not be clicked. A lamp page left open holds the game, and
// `play` then closes it.
bool delver::fill_lamp() {
    if (hero().m_light->m_brightness > k_dim_lamp || !profile().has_item(k_oil, 1)) return false;
    m_pilot.stand();
    m_game.hold(e_key::o, 0);
    m_game.wait(0.5);
    click_first(m_game, {"ui_light_gui/frame/ok"});
    return true;
}

// With no lever in reach of these tests the search gives null, which `use_thing` turns into false.
bool delver::pull_lever() {
    return use_thing(nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        return each.is_live() && does(each, {"remove_gune"}) && has_patience_for(each.owner());
    }));
}

bool delver::gather() {
    const item_drop* drop = nearest(on_map<item_drop>(), [&](const item_drop& each) {
        return each.m_item && !each.m_player && distance_to(each.owner()) < k_notice_range &&
               has_patience_for(each.owner()) && !profile().is_bag_full(each.m_item) && can_walk_to(each.owner());
    });
    if (!drop) return false;
    const ref<node> place = drop->owner();  // picking something up may end it
    if (hero_controller()->find_drop()) m_game.hold(e_key::g, 0);
    if (!place) return true;
    // A drop costs 0.5 here and 0.05 in `walk_to` per tick, so the budget of 60 lasts some 110
    // ticks, against about 1,200 for a goal that is only walked to.
    m_time_spent[place.get()] += 10 * k_tick;
    walk_to(*place, 0.6F);
    return true;
}

bool delver::rest() {
    if (health() > 0.5F) return false;
    return use_thing(nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        return does(each, {"recover_hp_per"}) && each.is_live() && has_patience_for(each.owner());
    }));
}

bool delver::shop() {
    // Having left with 8 coins, the hero comes back from 23 on. Without this he would return to
    // the pedlar at once with nothing to spend.
    if (run().m_coins() < m_coins_kept + k_coins_worth_a_walk) return false;
    unit_interact* pedlar = nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        return each.is_live() && distance_to(each.owner()) < 2 * k_notice_range && does(each, {"show_buy_card"}) &&
               has_patience_for(each.owner()) &&
               !use<physics>().linecast(hero().position() + k_up, each.owner().position() + k_up, k_blocks_sight);
    });
    if (!use_thing(pedlar)) return false;
    // Each use costs a quarter of the goal's patience. Clearing the account once the shop has
    // opened keeps the pedlar open to later visits.
    if (m_game.find_shown("ui_buy_card")) m_time_spent.erase(&pedlar->owner());
    return true;
}

// Runs from the held branch of `play`, once `shop` has opened the page. The offers are ranked once
// and each is clicked in turn, with the talk that follows answered before the next. Traps are
// wanted only where there is a beacon.
bool delver::buy_cards() {
    if (!m_game.find_shown("ui_buy_card")) return false;
    const auto listen = [&] {
        for (m_game.wait(k_time_to_read_cards); answer_pop_up(m_game);) m_game.wait(0.2);
    };
    listen();
    for (const std::string& offer : cards_by_taste(m_game, "ui_buy_card/offers", "/card", !!beacon())) {
        click_first(m_game, {offer.c_str()});
        listen();
    }
    click_first(m_game, {"ui_buy_card/close/RawImage"});
    // Sets the mark from which `shop` counts the coins worth another walk.
    m_coins_kept = run().m_coins();
    return true;
}

/// Puts the first trap on offer down somewhere near the beacon.
bool delver::build() {
    const bool has_card = std::ranges::any_of(
        run().m_shop_card, [](const s_t_shop_card* each) { return each->m_type == e_card_type::Trap; });
    if (!is_defending() || !has_card || run().m_gear_num <= 0 || run().m_trap_num >= run().m_trap_limit() ||
        m_game.seconds_played() < m_next_build)
        return false;
    // The spots lie 4.5 from the beacon and turn by 100 degrees with each build: 20, 120, 220,
    // 320, then 60. While the hero is on his way this returns true, so the tick counts as used.
    if (!m_pilot.go_to(beacon()->position() + from_yaw(20 + 100.0F * m_builds) * k_forward * 4.5F, 0.8F)) return true;
    // Counted before the attempt, so that a spot where nothing can be placed is followed by
    // another one, 4 seconds later at the earliest.
    ++m_builds;
    m_next_build = m_game.seconds_played() + 4;
    m_game.hold(e_key::r, 0);
    m_game.wait(0.5);
    if (!click_first(m_game, {"frame/button"})) return click_first(m_game, {"ui_build_trap/frame/close"});
    m_game.wait(0.3);
    m_game.hold(e_key::e, 0);
    m_game.wait(2);
    click_first(m_game, {"openbuild/cancel"});
    return true;
}

/// Makes for the nearest loot or unmet monster that is not behind a gate.
bool delver::explore() {
    // `can_walk_to` refuses what lies behind rock, so such goals are let in separately. What
    // remains shut out is a goal on open ground that no path reaches.
    const auto is_open_to_us = [&](const node& goal) {
        return has_patience_for(goal) && (pilot::is_behind_rock(goal.position()) || can_walk_to(goal));
    };
    unit_interact* loot = nearest(on_map<unit_interact>(), [&](const unit_interact& each) {
        const bool is_guarded = std::ranges::any_of(
            each.m_guards, [](const ref<unit_create>& guard) { return guard->m_unit && is_foe(*guard->m_unit); });
        // A stela is read once per visit; `m_things_used` remembers it.
        const bool unread =
            m_reads_stelae && does(each, {"show_stela_normal", "show_stela"}) && !m_things_used.contains(&each.owner());
        return (is_worth_a_visit(each) || unread) && !is_guarded && is_open_to_us(each.owner());
    });
    // Takes a spawner that has not gone live yet, or one whose monster is still a living foe.
    // After a win monsters are no longer sought, only loot.
    const unit_create* lair = m_won ? nullptr : nearest(on_map<unit_create>(), [&](const unit_create& each) {
        return each.m_camp == e_camp::Enemy && each.m_auto_create &&
               (!each.is_live() || (each.m_unit && is_foe(*each.m_unit))) && is_open_to_us(each.owner());
    });
    // With neither loot nor lair, `use_thing` gets null and returns false. `play` depends on that
    // to end a won visit or to go on to `advance`.
    if (!lair || (loot && distance_to(loot->owner()) < distance_to(lair->owner()))) return use_thing(loot);
    // The time is charged to the spawner, while the walk goes to its monster, which may have moved
    // away from it.
    m_time_spent[&lair->owner()] += k_tick;
    m_pilot.go_to(lair->m_unit ? lair->m_unit->position() : lair->owner().position(), 1);
    return true;
}

/// The steps that lead to a map's last fight.
bool delver::advance() {
    const auto thing = [&](std::string_view what) {
        return nearest(on_map<unit_interact>(), [&](const unit_interact& each) { return does(each, {what}); });
    };
    // A gate that needs beans sets the order: wake the stela, collect the beans, then use the
    // gate. Live beans are the sign that the stela has been woken, and the flag holds after they
    // are gone.
    unit_interact* gate = thing("need_bean");
    if (gate && !m_woke_stela) {
        m_woke_stela = std::ranges::any_of(on_map<unit_bean>(), &component::is_live);
        return m_woke_stela || use_thing(thing("show_stela"));
    }
    if (const unit_bean* bean =
            nearest(on_map<unit_bean>(), [](const unit_bean& each) { return each.is_live() && !each.Get; })) {
        walk_to(bean->owner(), 0.3F);
        return true;
    }
    if (use_thing(gate ? gate : nearest(on_map<unit_interact>(), is_brazier))) return true;
    // Returns false once the hero is within 4 of the beacon, and `play` then makes him stand.
    return beacon() && !m_pilot.go_to(beacon()->position(), 4);
}

bool delver::use_thing(ref<unit_interact> thing) {
    if (!thing) return false;
    // Walks until the controller itself offers this thing, since the key acts on what is offered
    // there and not on `thing`.
    if (hero_controller()->get_interact() != thing) {
        walk_to(thing->owner(), 0);
        return true;
    }
    m_pilot.stand();
    // Charges 15 of the 60, so a thing that stays unused is dropped after four tries at most.
    m_time_spent[&thing->owner()] += k_patience_for_a_goal / 4;
    m_things_used.insert(&thing->owner());
    m_game.wait(0.2);
    m_game.hold(e_key::e, 0);
    m_game.wait(0.8);
    return true;
}

bool delver::walk_to(const node& goal, float near) {
    m_time_spent[&goal] += k_tick;
    return m_pilot.go_to(goal.position(), near);
}

// A goal that was never tried has no entry and is always worth a try.
bool delver::has_patience_for(const node& goal) const {
    const auto spent = m_time_spent.find(&goal);
    return spent == m_time_spent.end() || spent->second < k_patience_for_a_goal;
}

}  // namespace dw
