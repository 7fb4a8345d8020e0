// The commands of scene events (docs/maps.md).

#include "world/events/scene_commands.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_survival_mode.h"
#include "world/hero_lookup.h"
#include "world/map/scene_mark.h"
#include "world/objects/markers.h"
#include "world/objects/spawners.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"
#include "world/story/story_triggers.h"

namespace dw {
namespace {

using call = const scene_call&;

constexpr int k_sound_ask_home = 40;
constexpr int k_sound_go_home = 2;

const s_t_map& current_map() { return need(world().m_t_map, "the map's record"); }

ref<unit_interact> interact_of(call c) { return c.m_object ? c.m_object->get<unit_interact>() : nullptr; }

// The condition is stored and runs later, so it must hold copies of the arguments it needs, not a
// reference to the call. Without a unit_interact on the object it is dropped.
void add_condition(call c, std::function<bool()> condition) {
    if (const auto interact = interact_of(c)) interact->CanActivate.push_back(std::move(condition));
}

/// A new `T` on the firing object; null when it has one already.
template <class T>
T* add_first(call c) {
    // The firing object must exist here, unlike in interact_of(). A null result makes the caller
    // skip its set-up, so an event that fires again leaves the first one's settings alone.
    return c.m_object->get<T>() ? nullptr : &c.m_object->add<T>();
}

template <class Change>
void for_units_of(int id, Change change) {
    for (unit* each : game().units()) {
        if (each->m_data->m_id == id) change(*each->m_data);
    }
}

// Loot

void drop_equip(call c) {
    const auto kind = static_cast<BoxType>(c.integer(1));
    const std::string& map_id = current_map().m_map_id;
    const std::string& key = c.m_object->name();
    // The chest's mark is what follows the last underscore: box_a_07 gives 07. With no underscore
    // rfind() returns npos, adding 1 wraps round to 0, and the whole name is used.
    const std::string chest = key.substr(key.rfind('_') + 1);

    game().m_item_manager->create_drop_equip(c.m_position, kind);
    ++profile().m_map_unlock_box_all[map_id];
    if (kind == BoxType::Gold) ++profile().m_map_unlock_box[map_id];
    log_info("开启宝箱：{}", chest);
    profile().m_map_box_mark[map_id].push_back(chest);
    profile().save();
    bus().add_message("first_unlock");
}

void first_drop(call c) {
    if (contains(profile().m_first_drop_record, c.integer(1))) return;
    // From argument 2 on, the arguments are pairs of item id and count: 5, 101, 2, 102, 1 drops
    // two of 101 and one of 102 under record 5. An id without its count fails in text().
    for (size_t i = 2; c.has(i); i += 2) {
        for (int left = c.integer(i + 1); left > 0; --left) {
            game().m_item_manager->create_drop(c.m_position, create_item(c.integer(i)), true);
        }
    }
    // Recorded after the drops, so a call that fails on an argument is not marked as done.
    profile().m_first_drop_record.push_back(c.integer(1));
}

void add_item(call c) { profile().add_item(create_item(c.integer(1), c.has(2) ? c.integer(2) : 1), false, false); }

// Progress

void unlock(call c) {
    const s_t_first_unlock& row = need(config().get_t_first_unlock(c.integer(1)), "the first unlock's row");
    if (add_once(profile().m_first_unlock, c.integer(1))) {
        game().show_get_tip(row);
        profile().m_last_unlock_id = c.integer(1);
        profile().save();
    }
    bus().add_message("first_unlock");
}

void complete_chapter(call) {
    player& hero = profile();
    // The main chapter may catch up with m_dungeons_id but not pass it: with 2 and 3 the mission
    // gets 2 and the chapter becomes 3, and the next call returns here.
    if (hero.m_main_chapter_id >= hero.m_dungeons_id) return;
    const int previous = hero.m_main_chapter_id++;
    hero.complete_mission(e_mission_type::main_chapter, {previous});
    hero.m_last_dungeon.second = true;
}

// Ways in and out

void go_home(call) {
    game().play_sound(k_sound_ask_home);
    ui().show_confirm_normal(tr("t_shop_tips_02"), tr("t_back_desc_01"), [] {
        game().play_sound(k_sound_go_home);
        world().go_home();
    });
}

void teleport(call c) {
    // Argument 1 is only checked against the list that clear_map fills. The map that is built is
    // the current one, with arguments 2 and 3 passed on.
    if (contains(profile().m_clear_maps, c.text(1))) return game().show_tip(tr("100208"));
    world().create_map(current_map(), c.text(2), c.text(3));
}

void reset_map(call) {
    const int tickets = profile().get_item_num(Constants::AbyssTicket);
    // The count is only for the question; whether a ticket is left is decided by consume_item()
    // once the player agrees.
    ui().show_confirm_normal(tr("t_shop_tips_02"), config().get_t_language("t_localization_288", tickets), [] {
        // The ticket goes first, so that a refusal leaves the map as it is. The state is cleared
        // before create_map() so that the new map does not start from the old state.
        if (!profile().consume_item(Constants::AbyssTicket, 1)) return game().show_tip(tr("100204"));
        need(world().m_scene_mark, "the map's state").clear();
        world().create_map(current_map(), "reset", "common_int");
        profile().complete_mission(e_mission_type::reset_map, {1});
    });
}

void unlock_teleport(call) {
    if (add_once(profile().m_teleport_points, current_map().m_map_id)) game().show_tip(tr("100203"));
}

void check_teleport(call c) {
    if (interact_of(c) && contains(profile().m_teleport_points, current_map().m_map_id)) interact_of(c)->already();
}

void set_tag(call c) {
    const auto interact = interact_of(c);
    if (!interact) return log_error("没有挂interact");
    if (!interact->m_unit) log_info("设置回家标记没有填unit");
    const vec3 at = interact->m_unit ? interact->m_unit->position() : c.m_object->position();
    // Word 0 becomes the message's type, which is how three commands can share this function and
    // still be told apart. The place is the unit's when one is set, otherwise the firing object's.
    bus().add_message({.m_type = c.text(0), .m_floats = {at.x, at.y, at.z}});
}

// What using a thing asks for

void need_item(call c) {
    // Both numbers are read before anything is added, so a missing one leaves m_items untouched.
    // The list is flat: after 5, 1 and then 6, 2 it ends in 5, 1, 6, 2.
    const std::array pair{c.integer(1), c.integer(2)};
    if (const auto interact = interact_of(c)) std::ranges::copy(pair, std::back_inserter(interact->m_items));
}

void need_bean(call c) {
    if (const auto interact = interact_of(c)) interact->m_need_beans = true;
}

void need_level(call c) {
    // The level asked for is copied now, the player's is read at each check.
    add_condition(c, [level = c.integer(1)] { return profile().level() >= level; });
}

void need_coins(call c) {
    add_condition(c, [amount = c.integer(1)] {
        // Outside a survival run the sum counts as 0, so a demand above 0 is refused.
        const auto& run = hero_controller()->m_survival;
        return (run ? run->m_cost_coins : 0) >= amount;
    });
}

void init_water(call c) {
    add_condition(c, [] {
        unit_data& hero = profile().hero();
        return hero.get_hp() < hero.get_att(e_max_hp) || hero.get_mp() < hero.get_att(e_max_mp);
    });
}

// Behaviours that a thing is given

void teleport2(call c) {
    // Read before add_first(), so a missing name fails without leaving a half-made component
    // behind, which would block later calls.
    const std::string& name = c.text(1);
    if (auto* point = add_first<unit_teleport>(c)) point->m_point = name;
}

void init_area(call c) {
    const std::string& code = c.text(1);
    if (auto* area = add_first<unit_area>(c)) area->Init(code);
}

void add_story(call c) {
    if (auto* story = add_first<unit_story>(c)) story->Init(c.text(1), c.text(2), c.text(3));
}

void tip_effect(call c) {
    if (auto* hint = add_first<unit_tipeffect>(c)) hint->Init(c.integer(1), c.has(2) ? c.text(2) : "");
}

void starup_trigger(call c) {
    hero_controller()->starup_trigger(static_cast<e_trigger_type>(c.integer(1)));
    bus().add_message({.m_type = "starup_trigger", .m_ints = {c.integer(1)}});
}

// The keys are views of string literals, which last as long as the program. Should a name appear
// twice, std::map keeps the first entry.
const std::map<std::string_view, scene_command> k_commands{
    {"drop", [](call c) { game().m_item_manager->create_drop(c.m_position, c.integer(1), c.decimal(2)); }},
    {"drop_equip", drop_equip},
    {"first_drop", first_drop},
    {"add_item", add_item},
    {"unlock", unlock},
    {"complete_chapter", complete_chapter},
    {"clear_map", [](call c) { add_once(profile().m_clear_maps, c.text(1)); }},

    {"go_home", go_home},
    {"teleport", teleport},
    {"reset_map", reset_map},
    {"unlock_teleport", unlock_teleport},
    {"check_teleport", check_teleport},
    {"set_home_tag", set_tag},
    {"set_born_tag", set_tag},
    {"set_shop_tag", set_tag},

    {"need_item", need_item},
    {"need_bean", need_bean},
    {"need_level", need_level},
    {"need_coins", need_coins},
    {"init_water", init_water},

    {"teleport2", teleport2},
    {"init_area", init_area},
    {"add_story", add_story},
    {"tip_effect", tip_effect},
    {"starup_trigger", starup_trigger},

    {"time_event", [](call c) { world().action_time_ecent(c.text(1)); }},
    {"stop_time_event", [](call c) { world().action_time_event_off(c.text(1)); }},
    {"add_unit", [](call c) { spawn_unit(c.integer(1), c.integer(2), c.m_position); }},
    {"remove_gune",
     [](call c) { for_units_of(c.integer(1), [&](unit_data& each) { each.remove_gune(c.integer(2)); }); }},
    {"remove_buffer",
     [](call c) { for_units_of(c.integer(1), [&](unit_data& each) { each.remove_buffer(c.integer(2)); }); }},
    {"recover_hp_per", [](call c) { profile().hero().add_hp_per(c.decimal(1)); }},
    {"recover_mp_per", [](call c) { profile().hero().add_mp_per(c.decimal(1)); }},

    {"tip", [](call c) { game().show_tip(tr(c.text(1))); }},
    {"show_ui", [](call c) { ui().show(c.text(1)); }},
    {"show_ui_index", [](call c) { ui().show(c.text(1), c.integer(2)); }},
    {"open_stone", [](call) { ui().show("ui_stone"); }},
    {"open_blacksmith", [](call) { ui().show("ui_blacksmith"); }},
    {"open_warehouse", [](call) { ui().show("ui_warehouse"); }},
    {"open_door", [](call) { ui().show("ui_hangup"); }},
    {"open_challenge",
     [](call c) { ui().show_challenge(need(config().get_t_chapter(c.integer(1)), "the challenge")); }},
    {"open_map", [](call) { ui().show_map(true); }},
    {"show_stela", [](call c) { ui().show_stela(static_cast<e_trigger_type>(c.integer(1)), c.text(2)); }},
    {"show_stela_normal", [](call c) { ui().show_stela_normal(c.text(1)); }},
    {"show_buy_card", [](call) { ui().show_buy_card(); }},
};

}  // namespace

const std::string& scene_call::text(size_t index) const {
    // integer() and decimal() come through here too, so a missing argument is reported by its
    // index whichever form is asked for.
    if (!has(index)) fail("argument {} is missing", index);
    return m_words[index];
}

int scene_call::integer(size_t index) const { return to_int(text(index)); }
float scene_call::decimal(size_t index) const { return to_float(text(index)); }

// Null for an unknown name, so the caller has to check before it calls the result.
scene_command find_scene_command(std::string_view name) {
    const auto found = k_commands.find(name);
    return found == k_commands.end() ? nullptr : found->second;
}

}  // namespace dw
