// The commands of time events (docs/maps.md).

#include "world/events/time_commands.h"

#include "core/sys.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/unit_data.h"
#include "world/camera/camera_root.h"
#include "world/hero_lookup.h"
#include "world/objects/spawners.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

using element = pugi::xml_node;

// Attributes read through text and number are required: when one is missing the command fails, and
// the runner goes on with the next element.
std::string text(element e, const char* name) { return required_attribute<std::string>(e, name); }
int number(element e, const char* name) { return required_attribute<int>(e, name); }

void play_action(ref<unit> actor, element e) {
    // Without such a unit the command does nothing, and the action attribute is not even read.
    if (actor) actor->action(text(e, "action"));
}

void spawn(element e) {
    // These and the path are read before spawn_unit, so that a malformed one fails while there is
    // no unit yet.
    const int id = number(e, "id");
    const int camp = number(e, "camp");
    const vec3 position = sys::Parse(text(e, "position"));
    std::vector<vec3> path;
    // The paths are optional: pugixml gives empty text for an absent attribute, where text() would
    // fail.
    for (const std::string& point : split_list(e.attribute("paths").value())) path.push_back(sys::Parse(point));

    const ref<unit> actor = spawn_unit(id, camp, position);
    if (!actor) return;
    if (e.attribute("name")) actor->owner().set_name(text(e, "name"));
    // A unit without an AI keeps its new name, but its ai_type and paths are dropped.
    if (!actor->m_ai) return;
    if (e.attribute("ai_type")) actor->m_ai->m_ai_type = static_cast<ai_type>(number(e, "ai_type"));
    // Added behind any points that the AI already has.
    std::ranges::copy(path, std::back_inserter(actor->m_ai->m_paths));
}

void follow_player(element e) {
    const ref<unit> actor = game().get_unit(text(e, "name"));
    if (actor && actor->m_ai) actor->m_ai->m_follow = profile().m_unit;
}

void change_ai_type(element e) {
    // Caught under the command's own label, so a failure here does not reach the guard in
    // run_time_event. The attribute is "aitype", where a "unit" element has "ai_type".
    guarded("change_unit_aitype", [&] {
        const ref<unit> actor = game().get_unit(number(e, "id"));
        if (actor && actor->m_ai) actor->m_ai->m_ai_type = static_cast<ai_type>(number(e, "aitype"));
    });
}

void clear_units(element) {
    for (unit* each : game().units()) {
        // Camp plays no part, so allies go as well as foes.
        if (!each->is_hero()) each->die_force();
    }
}

void add_buffer(element e) {
    for (unit* each : game().units()) {
        // Every unit with this id gets the buff. buff_id and buff_level are read on a match, so a
        // missing one goes unnoticed while no such unit is there.
        if (each->m_data->m_id != number(e, "unit_id")) continue;
        each->m_data->add_buffer(each, number(e, "buff_id"), number(e, "buff_level"));
    }
}

// The keys are views of literals, which live as long as the program. The lambdas capture nothing,
// which lets them turn into plain function pointers, so a command reaches its state through the
// global accessors. "wait", "round_end" and "end_jump_round" have no entry because
// action_time_event handles them itself.
const std::map<std::string_view, time_command> k_commands{
    {"start_jump_round", [](element) { bus().add_message({.m_type = "time_event_skip", .m_bools = {true}}); }},
    {"start_round", [](element) {}},
    {"tip", [](element e) { game().show_tip(tr(text(e, "text"))); }},
    {"sound", [](element e) { game().play_sound(text(e, "name")); }},
    {"count_down",
     [](element e) {
         // The text is translated here, while the time goes on as the map's own string, without a
         // check that it is a number.
         bus().add_message({.m_type = "count_down", .m_values = {tr(text(e, "text")), text(e, "time")}});
     }},
    {"time_limit", [](element e) { bus().add_message({.m_type = "time_limit", .m_values = {text(e, "time")}}); }},
    {"game_pause", [](element) { game().m_game_pause = true; }},
    {"game_play", [](element) { game().m_game_pause = false; }},
    {"cam_move",
     [](element e) {
         game().m_player_cam->set_pos(sys::Parse(text(e, "position")), required_attribute<float>(e, "time"));
     }},
    {"cam_unit", [](element e) { game().m_player_cam->set_unit(game().get_unit(number(e, "id"))); }},
    {"cam_player", [](element) { game().m_player_cam->set_player(); }},
    {"unit_action_id", [](element e) { play_action(game().get_unit(number(e, "id")), e); }},
    {"unit_action_name", [](element e) { play_action(game().get_unit(text(e, "name")), e); }},
    {"unit_follow_player", follow_player},
    {"game_defeated",
     [](element e) { hero_controller()->defeated(static_cast<e_defeated_reason>(number(e, "reason"))); }},
    {"unit", spawn},
    {"story", [](element e) { story_manager::_instance->talk(text(e, "id")); }},
    {"start_time_event", [](element e) { world().action_time_ecent(text(e, "name")); }},
    {"stop_time_event", [](element e) { world().action_time_event_off(text(e, "name")); }},
    {"ui_warning", [](element e) { ui().show_warning(number(e, "id")); }},
    {"change_unit_aitype", change_ai_type},
    {"show_buy_card", [](element) { ui().show_buy_card(); }},
    {"clear_unit", clear_units},
    {"round_event", [](element) { world().round_event(); }},
    {"add_buffer", add_buffer},
    // A dungeon's opening posts "ui_show_main_gui": its loading screen closed every panel, the HUD among them.
    {"message", [](element e) { bus().add_message(text(e, "name")); }},
};

}  // namespace

time_command find_time_command(std::string_view type) {
    // The match is exact, capitals included.
    const auto found = k_commands.find(type);
    return found == k_commands.end() ? nullptr : found->second;
}

}  // namespace dw
