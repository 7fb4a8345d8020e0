// Making actors, and the list of those that exist.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/assets/assets.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/node_template.h"
#include "player/items/gune.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/info_popups.h"
#include "units/actor/unit.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill_base.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_work.h"
#include "units/layers.h"
#include "world/camera/camera_root.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_hud_delay = 0.1F;
// Ground farther below than this is not found, and get_ground_pos() then returns the position
// unchanged.
constexpr float k_ground_probe_length = 10;
constexpr int k_hero_talent_role = 1;

std::shared_ptr<node_template> template_of(const s_t_unit* row) {
    // A missing row or blank model gives null silently; only a model that is named but cannot be
    // loaded is logged.
    if (!row || is_blank(row->m_model)) return nullptr;
    auto found = use<assets>().load<node_template>(row->m_model);
    if (!found) log_error("the unit {} has no template \"{}\"", row->m_id, row->m_model);
    return found;
}

/// Random equipment, set talents and buffers, as the actor's row has them.
void give_row_gear(unit& actor) {
    unit_data& data = *actor.m_data;
    const s_t_unit& row = *data.m_t_unit;
    // Walks the slots from head to shoes inclusive, so the enumerators between them must stay
    // consecutive. A slot that yields no piece stays as it was.
    for (int slot = e_item_slot_head; slot <= e_item_slot_shoes; ++slot) {
        const item_ptr piece = item_manager::create_random_item(slot, row.m_equip_quality);
        if (!piece) continue;
        piece->m_equip->m_star = row.m_equip_star;
        piece->m_equip->m_real_level = row.m_equip_level;
        piece->m_pos = slot;
        data.m_items[slot] = piece;
    }
    for (const int id : row.m_gunes) {
        if (id != 0) data.m_gunes.push_back(std::make_shared<gune>(actor.m_data, need(config().get_t_gune(id)), true));
    }
    for (const int id : row.m_buffers) {
        if (id != 0) data.add_buffer(actor, id, 0);
    }
}

/// The hero's copy for the character panels, which only stands there.
unit& create_showcase(const node_template& hero, node& parent) {
    // The copy is given no unit_data here and does not join m_units, so clear_unit() and the
    // lookups pass it by.
    node& copy = hero.instantiate(parent);
    copy.set_local_position({});
    copy.set_local_rotation(k_no_rotation);
    unit& show = copy.at<unit>(".");
    show.set_layer(k_layer_preview);
    show.load_xml();
    show.action("show");
    for (const ref<component> part : std::initializer_list<ref<component>>{
             copy.get<unit_move>(), copy.get<unit_player>(), copy.get<unit_work>(), copy.get<unit_light>()}) {
        if (part) part->set_enabled(false);
    }
    return show;
}

}  // namespace

ref<unit> sys::create_unit(int id, ref<unit> master) {
    // There is one hero at a time: asking again returns the one that exists, after a call to the
    // camera's set_player().
    if (id == Constants::PlayerUnitId && m_player->m_unit) {
        m_player_cam->set_player();
        return m_player->m_unit;
    }
    const auto data = std::make_shared<unit_data>();
    data->m_master = master;
    data->m_id = id;
    data->init();
    const std::shared_ptr<node_template> model = template_of(data->m_t_unit);
    if (!model) return nullptr;

    unit& actor = model->instantiate(m_unit_root).at<unit>(".");
    actor.set_layer(k_layer_actor);
    actor.load_xml();
    actor.m_data = data;
    data->m_unit = actor;
    if (data->m_t_unit->m_type == e_unit_type::npc) actor.create_name_tag();
    // Sent before gear, talents and health are set, so a listener must not count on them at that
    // point.
    bus().add_message({.m_type = "create_unit", .m_object = {actor}});

    const bool is_hero = static_cast<bool>(actor.get<unit_player>());
    // The order of the test matters: a hero tries the saved profile first, and only on a first
    // start does he get the row's gear, as every other actor does.
    if (!is_hero || !load_hero_profile(actor)) give_row_gear(actor);
    if (is_hero) set_up_hero(actor);

    // Gear and talents must all be in place by now, because the maxima come from get_att() and the
    // actor starts with both health and mana full.
    data->init_gune();
    data->m_max_hp = data->get_att(e_max_hp);
    data->m_max_mp = data->get_att(e_max_mp);
    data->m_hp = data->m_max_hp;
    data->m_mp = data->m_max_mp;
    m_units.emplace_back(actor);
    return actor;
}

/// False on a first start, when there was no save to load.
bool sys::load_hero_profile(unit& hero) {
    // Set before load() runs; it is also what makes later create_unit() calls return this hero.
    m_player->m_unit = hero;
    if (!m_clock_is_set) start_clock_without_server();
    const bool loaded = m_player->load();
    if (!loaded) m_player->init_first();
    reset_timer();
    every("reset_timer", 0, 1, [this] { reset_timer(); });
    return loaded;
}

void sys::set_up_hero(unit& hero) {
    // The showcase is made once and reused for a later hero. The template is used without a null
    // test because create_unit() has already loaded it.
    if (!m_player->m_show) m_player->m_show = create_showcase(*template_of(hero.m_data->m_t_unit), *m_player_show_root);
    hero.m_unit_show = m_player->m_show;

    m_player_cam->m_cam->owner().set_active(true);
    m_player_cam->m_unit = hero;
    m_player_cam->owner().set_active(true);
    bus().add_delay_action("", k_hud_delay, [] {
        // The camp has usually opened it by now, and it must not be on the stack twice.
        ui().show_main_gui();
        game().m_attr_change->owner().set_active(true);
    });
    // These come on top of the talents from the save or the row, and have to be added before
    // create_unit() calls init_gune().
    for (const s_t_gune& row : config().m_gunes) {
        if (row.m_role == k_hero_talent_role) hero.m_data->m_gunes.push_back(std::make_shared<gune>(hero.m_data, row));
    }
}

void sys::remove_unit(const unit* actor) {
    // Entries whose actor is already gone are swept out along with the one asked for.
    std::erase_if(m_units, [&](const ref<unit>& each) { return !each || each == actor; });
}

void sys::clear_unit(bool keep_player) {
    const ref<unit> hero = m_player->m_unit;
    // The list is emptied before the walk, so a remove_unit() call during destruction cannot
    // disturb the loop.
    for (const ref<unit>& each : std::exchange(m_units, {})) {
        if (each && each != hero) each->owner().destroy();
    }
    // The hero is not destroyed in either case; keep_player decides whether he is switched off and
    // put back on the list.
    if (!keep_player || !hero) return;
    hero->owner().set_active(false);
    m_units.push_back(hero);
}

// The list may change while a caller walks the result, but the pointers do not keep their actors
// alive. Dying actors are included, since only existence is tested.
std::vector<unit*> sys::units() const {
    std::vector<unit*> living;
    living.reserve(m_units.size());
    for (const ref<unit>& each : m_units) {
        if (each) living.push_back(each.get());
    }
    return living;
}

ref<unit> sys::get_unit(std::string_view name) const {
    const auto found =
        std::ranges::find_if(m_units, [&](const ref<unit>& each) { return each && each->owner().name() == name; });
    return found == m_units.end() ? nullptr : *found;
}

ref<unit> sys::get_unit(int id) const {
    const auto found =
        std::ranges::find_if(m_units, [&](const ref<unit>& each) { return each && each->m_data->m_id == id; });
    return found == m_units.end() ? nullptr : *found;
}

bool sys::exist_unit(vec3 position, float distance) const {
    return std::ranges::any_of(m_units, [&](const ref<unit>& each) {
        // Measures to the actor's edge, not its centre: one 5 away with radius 1 counts as 4, so a
        // distance of 4.5 finds it and 4 does not.
        return each && !each->is_die() && glm::distance(each->position(), position) - each->m_radius < distance;
    });
}

vec3 sys::get_ground_pos(vec3 position) const {
    const auto hit = use<physics>().raycast(position, -k_up, k_ground_probe_length, layer_bit(k_layer_actor));
    return hit ? position - k_up * hit->m_distance : position;
}

tile_sub* sys::get_tile_sub(vec3 position) const {
    const ivec2 cell = scene_manager::cell_at(position);
    return m_scene_tile->get_tile_id(cell.x, cell.y);
}

void sys::set_skill(const std::shared_ptr<skill>& cskill, ref<node> effect) const {
    if (!cskill || !effect) return;
    // Every skill component that get_all_below() finds in the effect is given the same skill.
    for (skill_base* each : effect->get_all_below<skill_base>()) each->m_skill = cskill;
}

}  // namespace dw
